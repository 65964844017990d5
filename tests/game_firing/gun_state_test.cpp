// The gun in hand's own rules: the reload's steps, filling the magazine from the reserve, and the
// spread recovering between shots.
#include "battle/GunState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The frame of a reload (counted from 1) on which each step is first reached.
std::vector<int> firstFrameOfEachStep(float reloadTime) {
    GunState g;
    g.reloadTime = reloadTime;
    std::vector<int> first(10, 0);
    for (int frame = 1; frame <= 1000; ++frame) {
        const int step = g.reloadStep();
        if (step > 0 && first[static_cast<std::size_t>(step)] == 0)
            first[static_cast<std::size_t>(step)] = frame;
        if (step == 9) break;
    }
    return first;
}

TEST(GunState, ReloadLightsEightSegmentsThenFillsAtAnEighthPastTheReloadTime) {
    // 1 s: a segment every 7.5 frames (the frame count must exceed it), the fill after 67.5.
    EXPECT_EQ(firstFrameOfEachStep(1.0f), (std::vector<int>{0, 8, 16, 23, 31, 38, 46, 53, 61, 68}));
    // 2 s: every 15 frames, the fill after 135.
    EXPECT_EQ(firstFrameOfEachStep(2.0f), (std::vector<int>{0, 16, 31, 46, 61, 76, 91, 106, 121, 136}));
}

TEST(GunState, RefillTakesWhatTheReserveHas) {
    struct Case {
        const char* what;
        bool unlimited;
        int clipSize, clipAmmo, reserve;
        int clipAfter, reserveAfter;
    } const cases[] = {
        {"enough in reserve", false, 30, 4, 100, 30, 74},
        {"exactly enough", false, 30, 10, 20, 30, 0},
        {"reserve runs short", false, 30, 4, 10, 14, 0},
        {"both empty: nothing comes", false, 30, 0, 0, 0, 0},
        {"unlimited: always full, reserve untouched", true, 7, 0, 9999999, 7, 9999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GunState g;
        g.unlimitedAmmo = c.unlimited;
        g.clipSize = c.clipSize;
        g.clipAmmo = c.clipAmmo;
        g.reserveAmmo = c.reserve;
        g.refill();
        EXPECT_EQ(g.clipAmmo, c.clipAfter);
        EXPECT_EQ(g.reserveAmmo, c.reserveAfter);
    }
}

TEST(GunState, SpreadShrinksBackToRestAndNoFurther) {
    GunState g;
    EXPECT_FALSE(g.recoverSpread());
    EXPECT_FLOAT_EQ(g.spreadFactor, 1.0f);
    g.spreadFactor = 1.3f;
    EXPECT_TRUE(g.recoverSpread());
    EXPECT_FLOAT_EQ(g.spreadFactor, 1.295f);
    int frames = 1;
    while (g.recoverSpread())
        ++frames;
    EXPECT_NEAR(frames, 60, 1); // 0.3 at 0.005 a frame
    EXPECT_LE(g.spreadFactor, 1.0f);
}

} // namespace
