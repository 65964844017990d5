#include "fuzz_support.h"

#include "kestrel/armature_library.h"
#include "kestrel/files.h"
#include "kestrel/log.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"
#include "kestrel/ui_layout.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {
namespace {

std::string makeScratch() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/travun-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) fail("cannot make a scratch folder under " + pattern);
    return pattern;
}

void removeScratch() {
    std::error_code ec;
    std::filesystem::remove_all(scratchDir(), ec);
}

} // namespace

const std::string& scratchDir() {
    // Never destroyed: the exit handler that removes the folder runs after static destructors.
    static const std::string* dir = [] {
        auto* d = new std::string(makeScratch());
        std::atexit(removeScratch);
        return d;
    }();
    return *dir;
}

void beginInput() {
    using namespace kestrel;
    // A log line per input would drown the fuzzer's own output and slow it down; TRAVUN_FUZZ_LOG=1
    // keeps it, for looking into one input.
    static const bool keepLog = std::getenv("TRAVUN_FUZZ_LOG") != nullptr;
    if (keepLog)
        log::setSink(nullptr);
    else
        log::setSink([](log::Level, const std::string&, const std::string&) {});
    log::forgetWarnings();
    PictureCache::shared().waitUntilIdle();
    Stage::shared().reset();
    ui::LayoutReader::shared().releaseAll();
    ArmatureLibrary::shared().removeAll();
    FrameSheets::shared().removeAll();
    PictureCache::shared().removeAll();
    Settings::shared().reset();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratchDir(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    files::setSearchRoots({scratchDir()});
}

std::string writeScratch(const std::string& name, std::string_view bytes) {
    std::string path = scratchDir() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) fail("cannot write " + path);
    return path;
}

std::string freshFolder(const std::string& name) {
    std::string path = scratchDir() + "/" + name;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path, ec);
    if (ec) fail("cannot make " + path);
    return path;
}

// Clang's UBSan flags rapidjson's parse stack adding to a null pointer on every parse (its header,
// not our code); that one report is suppressed, everything else still stops the run.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1:suppressions=" TRAVUN_FUZZ_DIR "/ubsan.supp";
}

void fail(const std::string& why) {
    std::fprintf(stderr, "fuzz: %s\n", why.c_str());
    std::abort();
}

} // namespace fuzz
