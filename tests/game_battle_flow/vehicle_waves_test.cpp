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
    EXPECT_EQ(w.laneFrames2, 600);
    w.laneFrames2 = 0;
    for (int f = 0; f < 601; ++f)
        EXPECT_FALSE(w.spawnDue(2)) << f;
    EXPECT_TRUE(w.spawnDue(2));
    EXPECT_EQ(w.laneFrames1, 0);
    EXPECT_EQ(w.carFrames, 600);
    EXPECT_FALSE(w.spawnDue(3));
    EXPECT_FALSE(w.spawnDue(-1));
}

TEST(VehicleWaves, TheSecondSurvivalLaneStartsLikeTheFirst) {
    // Both survival lanes: counter and interval 600, so each sends its first vehicle on the second
    // frame and, with nothing created since, again 602 frames later.
    for (int lane : {1, 2}) {
        SCOPED_TRACE(lane);
        VehicleWaves w;
        EXPECT_EQ(w.laneCooldown[static_cast<std::size_t>(lane)], 600);
        EXPECT_EQ(spawnFrames(w, lane, 1300, 600), (std::vector<int>{2, 604, 1206}));
    }
}

} // namespace
