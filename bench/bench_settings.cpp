// Cost of one settings write on the frame thread: the record is encoded and handed to the kernel
// (no fsync); background compaction runs as the journal grows, as it would in the game. Also the cost
// of opening a folder whose journal is nothing but damage.
#include "kestrel/settings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// A journal of one 11-byte unit repeated: every unit starts with a record's magic and claims a string
// record of half the file, so each is a candidate a resynchronising reader has to check.
std::string repeatedUnitJournal(std::size_t size) {
    std::size_t claimed = size / 2;
    const char unit[11] = {'\xC5',
                           '\x7A',
                           static_cast<char>(claimed & 0xFF),
                           static_cast<char>((claimed >> 8) & 0xFF),
                           static_cast<char>((claimed >> 16) & 0xFF),
                           0,
                           1,
                           2,
                           3,
                           4,
                           3};
    std::string bytes;
    bytes.reserve(size);
    while (bytes.size() < size)
        bytes.append(unit, std::min(sizeof unit, size - bytes.size()));
    return bytes;
}

void BM_OpenDamagedJournal(benchmark::State& state) {
    StoreFolder dir;
    auto& s = kestrel::Settings::shared();
    const std::string junk = repeatedUnitJournal(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        std::ofstream(dir.path() + "/journal-0000000000000001.log", std::ios::binary) << junk;
        state.ResumeTiming();
        s.open(dir.path());
        state.PauseTiming();
        s.close();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_OpenDamagedJournal)->Arg(64 << 10)->Arg(512 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
