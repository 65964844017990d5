/*
 * Checks the numbers worked out for a gun from its saved base values, its three unit levels and
 * the growth file: battle values, unit displays, combat power, display number, picture names and
 * upgrade prices. Tests set levels with setLevels in the order magazine, attack, interval, and
 * some replace the growth file, which later calls in the same test then use. Battle values and
 * combat power share the same base numbers but treat the interval step with opposite signs, so a
 * change to one must not be copied blindly to the other.
 */
#include "stats_fixture.h"

#include "player/stats/GunStats.h"
#include "player/stats/StatTables.h"

namespace {

using namespace stats;

class GunStatsTest : public StatsFixture {};

// The asset numbers come from the data files' notes, worked out independently of this code.
TEST_F(GunStatsTest, EffectiveNumbersAtFirstRunLevels) {
    struct Case {
        int gun;
        int magazine, attack, interval;
        float accuracy, reload;
        int reserve, display;
    };
    // First-run levels differ by gun: gun 7 starts at level 2 and gun 8 at level 3, so these rows
    // already include growth steps and their display numbers are 20 and 24.
    for (Case c : std::vector<Case>{{1, 30, 10, 9, 1.6f, 1.5f, 180, 1},
                                    {7, 80, 23, 6, 1.6f, 2.2f, 360, 20},
                                    {8, 100, 28, 5, 1.8f, 2.2f, 400, 24},
                                    {9, 120, 32, 5, 1.3f, 2.6f, 600, 25},
                                    {10, 7, 8, 12, 1.5f, 1.2f, 999, 0}}) {
        GunNumbers n = effectiveNumbers(c.gun);
        EXPECT_EQ(n.magazine, c.magazine) << c.gun;
        EXPECT_EQ(n.attack, c.attack) << c.gun;
        EXPECT_EQ(n.interval, c.interval) << c.gun;
        EXPECT_FLOAT_EQ(n.accuracy, c.accuracy) << c.gun;
        EXPECT_FLOAT_EQ(n.reloadTime, c.reload) << c.gun;
        EXPECT_EQ(n.reserve, c.reserve) << c.gun;
        EXPECT_EQ(n.displayNumber, c.display) << c.gun;
    }
    // Levels are read afresh on every call.
    setLevels(1, 3, 3, 3);
    // Both steps count at level 3: 30 + 5 + 10 rounds, 10 + 2 + 3 attack, and 9 - 1 - 1 for the
    // interval.
    GunNumbers top = effectiveNumbers(1);
    EXPECT_EQ(top.magazine, 45);
    EXPECT_EQ(top.attack, 15);
    EXPECT_EQ(top.interval, 7);
}

TEST_F(GunStatsTest, UnitDisplayOfGun1AtLevelOneShowsBaseValuesAndZeroSteps) {
    struct Case {
        int unit;
        bool preview;
        int level, value;
        float bar;
        int valueLabel, stepLabel;
    };
    // Magazine and attack bars are percentages of 160 and 50, so 30 rounds give 18.75. A shorter
    // interval is better, so its bar is (10 - interval) * 10: 9 gives 10 and 8 gives 20. The
    // interval labels use that scale too, which turns a step of 1 into 10. The step label is the
    // step that led to the shown level, hence 0 at level 1.
    for (Case c : std::vector<Case>{{kMagazine, false, 1, 30, 18.75f, 30, 0},
                                    {kAttack, false, 1, 10, 20.0f, 10, 0},
                                    {kInterval, false, 1, 9, 10.0f, 10, 0},
                                    {kMagazine, true, 2, 35, 21.875f, 35, 5},
                                    {kAttack, true, 2, 12, 24.0f, 12, 2},
                                    {kInterval, true, 2, 8, 20.0f, 20, 10}}) {
        UnitDisplay d = unitDisplay(1, c.unit, c.preview);
        EXPECT_EQ(d.level, c.level) << c.unit << c.preview;
        EXPECT_EQ(d.value, c.value) << c.unit << c.preview;
        EXPECT_FLOAT_EQ(d.barPercent, c.bar) << c.unit << c.preview;
        EXPECT_EQ(d.valueLabel, c.valueLabel) << c.unit << c.preview;
        EXPECT_EQ(d.stepLabel, c.stepLabel) << c.unit << c.preview;
    }
}

// A small growth file where each rule's sign and arithmetic shows: the interval step of 2 is taken
// off in battle and on the bar but added in the combat power.
TEST_F(GunStatsTest, IntervalStepSubtractsInValuesButAddsInCombatPower) {
    writeData(kGunGrowthFile,
              R"([{"2_L_P": 3, "2_C_P": 1, "2_R_P": 2, "3_L_P": 4, "3_C_P": 2, "3_R_P": 1}])");
    // The save counts guns from 0, so gun 1 has the keys ending in 0 and the first object of the
    // growth file.
    setInt("bulletNum0", 10);
    setInt("gongjili0", 5);
    setInt("gongsu0", 8);
    setLevels(1, 1, 1, 2);
    GunNumbers n = effectiveNumbers(1);
    // Base 8 less the level 2 step of 2. The bar below is then (10 - 6) * 10 = 40.
    EXPECT_EQ(n.interval, 6);
    UnitDisplay r = unitDisplay(1, kInterval, false);
    EXPECT_EQ(r.value, 6);
    EXPECT_FLOAT_EQ(r.barPercent, 40.0f);
    EXPECT_EQ(r.valueLabel, 40);
    EXPECT_EQ(r.stepLabel, 20);

    struct Case {
        int l, c, r, preview, power;
    };
    // Power is magazine squared + 20 * attack squared + 100 * interval squared. At level 2 the
    // interval counts as 8 + 2 = 10, giving 169 + 720 + 10000 = 10889. A preview raises just the
    // named unit by one level, and -1 previews none: in the last row the magazine goes from 13 to
    // 17 while attack and interval stay at level 2.
    for (Case c : std::vector<Case>{
             {1, 1, 1, -1, 10 * 10 + 20 * 5 * 5 + 100 * 8 * 8},
             {2, 2, 2, -1, 13 * 13 + 20 * 6 * 6 + 100 * 10 * 10},
             {3, 3, 3, -1, 17 * 17 + 20 * 8 * 8 + 100 * 11 * 11},
             {1, 1, 1, kInterval, 10 * 10 + 20 * 5 * 5 + 100 * 10 * 10},
             {2, 2, 2, kMagazine, 17 * 17 + 20 * 6 * 6 + 100 * 10 * 10},
         }) {
        setLevels(1, c.l, c.c, c.r);
        EXPECT_EQ(combatPower(1, c.preview), c.power) << c.l << c.c << c.r << " preview " << c.preview;
    }
}

TEST_F(GunStatsTest, CombatPowerOfTheShippedGuns) {
    struct Case {
        int gun, l, c, r, power;
    };
    // Gun 7 shows the sign rule on shipped data: its base interval is 7, so battle uses 6 but
    // power uses 8, and 80 * 80 + 20 * 23 * 23 + 100 * 8 * 8 = 23380.
    for (Case c : std::vector<Case>{{1, 1, 1, 1, 11000},
                                    {1, 3, 3, 3, 18625},
                                    {4, 1, 1, 1, 13000},
                                    {7, 2, 2, 2, 23380},
                                    {8, 3, 3, 3, 33780},
                                    {9, 1, 1, 1, 37380},
                                    {10, 0, 0, 0, 15729}}) {
        // The zeros in the gun 10 row are placeholders and are not saved as levels.
        if (c.gun != 10) setLevels(c.gun, c.l, c.c, c.r);
        EXPECT_EQ(combatPower(c.gun), c.power) << c.gun;
    }
}

TEST_F(GunStatsTest, DisplayNumbers) {
    struct Case {
        int gun, l, c, r, display;
    };
    // The rows fit three numbers per gun: (gun - 1) * 3 plus the level that all three units have
    // reached, so gun 8 at 3, 3, 2 gives 21 + 2 = 23. Gun 9 stays at 25 even with its levels set
    // to 3, and gun 10 and numbers outside 1 to 10 give 0.
    for (Case c : std::vector<Case>{{1, 1, 1, 1, 1},
                                    {1, 2, 2, 1, 1},
                                    {1, 2, 2, 2, 2},
                                    {1, 3, 3, 3, 3},
                                    {8, 3, 3, 2, 23},
                                    {8, 3, 3, 3, 24},
                                    {9, 3, 3, 3, 25},
                                    {10, 3, 3, 3, 0},
                                    {0, 1, 1, 1, 0},
                                    {11, 1, 1, 1, 0}}) {
        setLevels(c.gun, c.l, c.c, c.r);
        EXPECT_EQ(displayNumber(c.gun), c.display) << c.gun << " " << c.l << c.c << c.r;
    }
}

TEST_F(GunStatsTest, UnitPictureNames) {
    setLevels(8, 3, 3, 3);
    setLevels(4, 1, 2, 1);
    EXPECT_EQ(unitPicture(4, kMagazine, false), "allGun/allGun_4_L_1.png");
    EXPECT_EQ(unitPicture(4, kMagazine, true), "allGun/allGun_4_L_2.png");
    EXPECT_EQ(unitPicture(4, kAttack, false), "allGun/allGun_4_C_2.png");
    EXPECT_EQ(unitTeaser(4, kMagazine), "allGun/allGun_4_L_G_2.png");
    EXPECT_EQ(unitTeaser(4, kAttack), "allGun/allGun_4_C_G_3.png");
    // The teaser names the next level, but at level 3 it stays at 3, as there is no fourth picture
    // to name.
    EXPECT_EQ(unitTeaser(8, kInterval), "allGun/allGun_8_R_G_3.png");
    EXPECT_EQ(unitPicture(4, 3, false), "");
}

TEST_F(GunStatsTest, UpgradeOrderAndPrices) {
    struct Case {
        int l, c, r, unit;
        UnitUpgrade check;
        int price;
    };
    // A unit may rise only while no other unit of the gun is at a lower level: attack at 2 has to
    // wait until magazine and interval are both at 2. The price does not depend on this check, so
    // a blocked unit still reports 3500. At level 3 the price is 0.
    for (Case c : std::vector<Case>{{1, 1, 1, kAttack, UnitUpgrade::Allowed, 1500},
                                    {1, 2, 1, kAttack, UnitUpgrade::UpgradeOrder, 3500},
                                    {2, 2, 1, kAttack, UnitUpgrade::UpgradeOrder, 3500},
                                    {2, 2, 1, kInterval, UnitUpgrade::Allowed, 1500},
                                    {2, 2, 2, kAttack, UnitUpgrade::Allowed, 3500},
                                    {3, 3, 2, kInterval, UnitUpgrade::Allowed, 3500},
                                    {3, 3, 3, kMagazine, UnitUpgrade::MaxLevel, 0}}) {
        setLevels(1, c.l, c.c, c.r);
        EXPECT_EQ(checkUnitUpgrade(1, c.unit), c.check) << c.l << c.c << c.r << " unit " << c.unit;
        EXPECT_EQ(unitUpgradePrice(1, c.unit), c.price) << c.l << c.c << c.r << " unit " << c.unit;
    }
    // Guns without units, and unknown units, are never offered an upgrade.
    for (int gun : {9, 10, 2})
        EXPECT_EQ(checkUnitUpgrade(gun, kMagazine), UnitUpgrade::NotOffered) << gun;
    EXPECT_EQ(checkUnitUpgrade(1, -1), UnitUpgrade::NotOffered);
}

// A broken growth file adds nothing and costs nothing; a corrupted saved level neither spins nor
// overflows.
TEST_F(GunStatsTest, BadDataReadsAsZero) {
    writeData(kGunGrowthFile, "[{\"2_L_P\": ");
    setLevels(1, 3, 3, 3);
    GunNumbers n = effectiveNumbers(1);
    EXPECT_EQ(n.magazine, 30);
    EXPECT_EQ(n.interval, 9);
    // Level 2 is needed here, because at level 3 the price would be 0 even with a good file.
    setLevels(1, 2, 2, 2);
    EXPECT_EQ(unitUpgradePrice(1, kMagazine), 0);

    writeData(kGunGrowthFile, R"([{"2_L_P": 2147483647, "3_L_P": 2147483647}])");
    setLevels(1, 2147483647, 2147483647, 2147483647);
    // 30 plus two steps of 2147483647 is held at the int maximum instead of wrapping to a negative
    // number. The square in the combat power is held there too.
    EXPECT_EQ(effectiveNumbers(1).magazine, 2147483647);
    EXPECT_EQ(combatPower(1, kMagazine), 2147483647);
    EXPECT_EQ(displayNumber(1), 2147483647);
    // The preview level is also held, since adding 1 to this level would overflow.
    EXPECT_EQ(unitDisplay(1, kMagazine, true).level, 2147483647);
}

} // namespace
