// Runs a harness over saved inputs without libFuzzer: each argument is a file or a folder of files
// (hidden files skipped, a missing folder is empty). Exits 0 when every input ran; a fault aborts.
// The inputs run on a thread with a 1 MiB stack, as under ./dev fuzz, so a reproducer of unbounded
// recursion found there fails here too.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pthread.h>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

struct Run {
    int argc;
    char** argv;
    int status = 1;
};

int replayAll(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        fs::path p = argv[i];
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            for (const auto& e : fs::recursive_directory_iterator(p, ec))
                if (e.is_regular_file() && e.path().filename().string()[0] != '.') inputs.push_back(e.path());
        } else if (fs::is_regular_file(p, ec)) {
            inputs.push_back(p);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.eof() && in.fail()) {
            std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
            return 1;
        }
        std::fprintf(stderr, "replay: %s\n", path.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replayed %zu input(s)\n", inputs.size());
    return 0;
}

void* runOnThread(void* arg) {
    auto* run = static_cast<Run*>(arg);
    run->status = replayAll(run->argc, run->argv);
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    Run run{argc, argv};
    pthread_attr_t attr;
    pthread_t thread;
    if (pthread_attr_init(&attr) != 0 || pthread_attr_setstacksize(&attr, 1u << 20) != 0 ||
        pthread_create(&thread, &attr, runOnThread, &run) != 0) {
        std::fprintf(stderr, "replay: cannot start the replay thread\n");
        return 1;
    }
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    return run.status;
}
