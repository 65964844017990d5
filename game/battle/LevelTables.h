#pragma once
// The level script's fixed tables. They are never written: a battle takes its own copy of what it
// changes (the wave-timer limits), so one battle's slow-down cannot leak into the next.
#include <array>

namespace LevelTables {

// Enemies of each stage, at (chapter - 1) * 6 + (stage - 1).
inline constexpr std::array<int, 24> enemyNum = {43, 49, 43, 50, 49, 50, 45, 55, 51, 49, 49, 51,
                                                 46, 51, 47, 50, 47, 48, 47, 50, 47, 47, 48, 50};

// Wave-timer limit in frames for waves 3..21, at (chapter - 1) * 19 + (wave - 3): per chapter nine
// long waves, then ten short ones.
inline constexpr int kWavesPerChapter = 19;
constexpr std::array<int, 76> makeAddEnemyAllFrame() {
    constexpr int longWave[4] = {1200, 960, 840, 720};
    constexpr int shortWave[4] = {600, 480, 360, 300};
    std::array<int, 76> t{};
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < kWavesPerChapter; ++i)
            t[p * kWavesPerChapter + i] = i < 9 ? longWave[p] : shortWave[p];
    return t;
}
inline constexpr std::array<int, 76> addEnemyAllFrame = makeAddEnemyAllFrame();

} // namespace LevelTables
