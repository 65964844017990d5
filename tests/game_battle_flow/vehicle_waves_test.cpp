// The vehicle lanes' timers: when each lane spawns, from its counter and the interval it waits.
#include "battle/VehicleWaves.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The frames (1 = the first frame the timer runs) on which the lane spawns within `frames` frames,
// with `cooldown` written into the lane at every spawn, as the vehicles created there do.
std::vector<int> spawnFrames(VehicleWaves& w, int lane, int frames, int cooldown) {
    std::vector<int> at;
    for (int f = 1; f <= frames; ++f)
        if (w.spawnDue(lane)) {
            at.push_back(f);
            w.laneCooldown[static_cast<std::size_t>(lane)] = cooldown;
        }
    return at;
}

TEST(VehicleWaves, TheFirstSpawnComesOnTheSecondFrameThenEveryIntervalPlusTwo) {
    struct Case {
        const char* what;
        int cooldown;
        std::vector<int> frames;
    } const cases[] = {
        {"a column of eight", 900, {2, 904, 1806}},
        {"a convoy, long cooldown", 1100, {2, 1104}},
        {"a convoy, short cooldown", 750, {2, 754, 1506}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VehicleWaves w;
        EXPECT_EQ(spawnFrames(w, 0, 2000, c.cooldown), c.frames);
    }
}

TEST(VehicleWaves, EachLaneCountsOnItsOwn) {
    VehicleWaves w;
    EXPECT_FALSE(w.spawnDue(1)); // lane 1 starts like lane 0: 600 and 600
    EXPECT_TRUE(w.spawnDue(1));
    EXPECT_EQ(w.laneFrames1, 0);
    EXPECT_EQ(w.carFrames, 600);
    w.laneCooldown[2] = 600;
    for (int f = 0; f < 601; ++f)
        EXPECT_FALSE(w.spawnDue(2));
    EXPECT_TRUE(w.spawnDue(2));
    EXPECT_FALSE(w.spawnDue(3));
    EXPECT_FALSE(w.spawnDue(-1));
}

} // namespace
