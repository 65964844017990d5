// Cost of one settings write on the frame thread: the record is encoded and handed to the kernel
// (no fsync); background compaction runs as the journal grows, as it would in the game.
#include "kestrel/settings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class StoreFolder {
public:
    StoreFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrel-bench-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~StoreFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A store holding a game's worth of keys (a few hundred), so map lookups are realistic.
void fillLikeAGame(kestrel::Settings& s) {
    for (int n = 0; n < 300; ++n)
        s.setInt("key" + std::to_string(n), n);
}

void BM_SetInt(benchmark::State& state) {
    StoreFolder dir;
    auto& s = kestrel::Settings::shared();
    s.open(dir.path());
    fillLikeAGame(s);
    const std::string key = "money";
    int v = 0;
    for (auto _ : state)
        s.setInt(key, ++v);
    s.close();
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    StoreFolder dir;
    auto& s = kestrel::Settings::shared();
    s.open(dir.path());
    fillLikeAGame(s);
    const std::string key = "playerName";
    const std::string a = "Commander Alpha", b = "Commander Bravo";
    bool flip = false;
    for (auto _ : state)
        s.setString(key, (flip = !flip) ? a : b);
    s.close();
}
BENCHMARK(BM_SetString);

void BM_GetInt(benchmark::State& state) {
    StoreFolder dir;
    auto& s = kestrel::Settings::shared();
    s.open(dir.path());
    fillLikeAGame(s);
    const std::string key = "key150";
    for (auto _ : state)
        benchmark::DoNotOptimize(s.getInt(key));
    s.close();
}
BENCHMARK(BM_GetInt);

} // namespace

BENCHMARK_MAIN();
