/*
 * Checks how the saved H, W and L levels turn into maximum health, firepower, part displays and
 * upgrade prices. The tests write levels into the save and then call the stat functions, which
 * pick up the new levels at the next call, so the rows of a loop need no reset between them. The
 * reading calls leave the save alone; storeMaxHealth is the one that writes its result back, under
 * the key blood.
 */
#include "stats_fixture.h"

#include "player/stats/CarStats.h"
#include "player/stats/StatTables.h"

namespace {

using namespace stats;

class CarStatsTest : public StatsFixture {};

// Shipped steps: H +500/+700/+1000, W +50/+60/+70, L +600/+900/+1300 on base health 1000, firepower 20.
TEST_F(CarStatsTest, MaxHealthAndFirepowerFollowThePartLevels) {
    struct Case {
        int h, w, l, health, firepower;
        float healthBar, firepowerBar;
    };
    // Steps add up over the levels: H 3 gives 1000 + 500 + 700 = 2200 health and W 2 gives 20 + 50
    // = 70 firepower. The bars are percentages of the level 4 totals, 6000 and 200, so 70 shows as
    // 35.
    for (Case c : std::vector<Case>{{1, 1, 1, 1000, 20, 1000 * 100.0f / 6000, 10.0f},
                                    {3, 2, 1, 1000 + 500 + 700, 70, 2200 * 100.0f / 6000, 35.0f},
                                    {1, 3, 2, 1600, 130, 1600 * 100.0f / 6000, 65.0f},
                                    {4, 4, 4, 6000, 200, 100.0f, 100.0f}}) {
        setInt("H_level", c.h);
        setInt("W_level", c.w);
        setInt("L_level", c.l);
        EXPECT_EQ(maxHealth(), c.health) << c.h << c.w << c.l;
        EXPECT_EQ(firepower(), c.firepower) << c.h << c.w << c.l;
        EXPECT_EQ(partDisplay(kPartH, false).value, c.health);
        EXPECT_EQ(partDisplay(kPartL, false).value, c.health);
        EXPECT_FLOAT_EQ(partDisplay(kPartL, false).barPercent, c.healthBar);
        EXPECT_FLOAT_EQ(partDisplay(kPartW, false).barPercent, c.firepowerBar);
    }
    EXPECT_EQ(getInt("blood"), 1000) << "reading never stores";
    setInt("H_level", 2);
    setInt("L_level", 3);
    // W_level is still 4 from the last row, and health ignores it.
    EXPECT_EQ(storeMaxHealth(), 1000 + 500 + 600 + 900);
    EXPECT_EQ(getInt("blood"), 3000);
}

TEST_F(CarStatsTest, PreviewShowsTheNextLevelAndPricesStopAtTheMaximum) {
    setInt("H_level", 2);
    PartDisplay h = partDisplay(kPartH, true);
    EXPECT_EQ(h.level, 3);
    EXPECT_EQ(h.value, 2200);
    PartDisplay w = partDisplay(kPartW, false);
    // Without a preview the label already gives the step to the next level.
    EXPECT_EQ(w.stepLabel, 50);
    EXPECT_EQ(partDisplay(kPartW, true).value, 70);

    struct Case {
        int part, level, price;
    };
    for (Case c : std::vector<Case>{
             {kPartH, 1, 1500}, {kPartH, 3, 5000}, {kPartW, 2, 4000}, {kPartL, 3, 6000}, {kPartL, 4, 0}}) {
        setInt(c.part == kPartH ? "H_level" : c.part == kPartW ? "W_level" : "L_level", c.level);
        EXPECT_EQ(partUpgradePrice(c.part), c.price) << c.part << " " << c.level;
    }
}

TEST_F(CarStatsTest, MissingGrowthFileLeavesTheBaseValues) {
    // The text cannot be parsed, so even level 4 adds no step and upgrades are priced at 0.
    writeData(kCarGrowthFile, "not json");
    setInt("H_level", 4);
    setInt("W_level", 4);
    EXPECT_EQ(maxHealth(), 1000);
    EXPECT_EQ(firepower(), 20);
    EXPECT_EQ(partUpgradePrice(kPartL), 0);
    EXPECT_EQ(partDisplay(7, false).value, 0);
}

} // namespace
