// The prize wheel's rules without the screen: which roll wins what, what each prize writes, the
// pointer's travel from every sector to every prize, and the draws against the save.
#include "app_fixture.h"

#include "kestrel/settings.h"
#include "rewards/PrizeDraw.h"
#include "rewards/PrizeTable.h"
#include "rewards/WheelPointer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>

namespace {

using kestrel::Settings;

TEST(PrizeRolls, QuartersGiveOneThreeFiveSevenAndTheSevenGapsKeepThePreviousPrize) {
    struct Case {
        int roll, type;
    };
    // The rolls sit on both sides of each gap and at both ends of the range: 9 and 11 around gap
    // 10, 2499 and 2501 around gap 2500.
    const Case cases[] = {{0, 1},    {9, 1},    {11, 1},   {2499, 1}, {2501, 3}, {2509, 3},
                          {2511, 3}, {4999, 3}, {5001, 5}, {5009, 5}, {5011, 5}, {7499, 5},
                          {7501, 7}, {7509, 7}, {7511, 7}, {9999, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(PrizeTable::typeForRoll(c.roll), c.type) << c.roll;
        // The previous prize of 5 must not show through here: roll 2501 wins 3 whatever came
        // before.
        EXPECT_EQ(PrizeTable::prizeForRoll(c.roll, 5), c.type) << c.roll;
    }
    // Three gaps lie on the borders between the quarters (2500, 5000, 7500), the other four ten
    // above the start of each quarter.
    for (int gap : {10, 2500, 2510, 5000, 5010, 7500, 7510}) {
        EXPECT_EQ(PrizeTable::typeForRoll(gap), PrizeTable::kNoPrize) << gap;
        for (int previous : {1, 3, 5, 7})
            EXPECT_EQ(PrizeTable::prizeForRoll(gap, previous), previous) << gap;
    }
    // Counts the wins by type over the whole range. The value for no prize is negative, so the
    // gaps are skipped and 10000 - 7 = 9993 wins remain.
    int won[8] = {};
    for (int r = 0; r < 10000; ++r)
        if (int t = PrizeTable::typeForRoll(r); t >= 0) ++won[t];
    EXPECT_EQ(won[1] + won[3] + won[5] + won[7], 9993);
    EXPECT_EQ(won[0] + won[2] + won[4] + won[6], 0) << "a gun sector is never won by a spin";
    for (int bad : {-1, 10000, INT_MIN, INT_MAX})
        EXPECT_EQ(PrizeTable::typeForRoll(bad), PrizeTable::kNoPrize);
}

class Prizes : public AppFixture {};

TEST_F(Prizes, EachSectorWritesItsOwnKeyAndMoneyStartsFromNoLessThanZero) {
    struct Case {
        int type;
        const char* key;
        int before, after; // ints; -1 marks a bool key set true
    };
    // The last three money cases cover the limits: -40 counts as 0 before 3000 is added, and
    // INT_MAX - 5 plus 1000 stops at INT_MAX instead of overflowing.
    const Case cases[] = {
        {0, "gunCanUse7", 0, -1}, {1, "BloodNum", 2, 3},    {2, "gunCanUse5", 0, -1},
        {3, "money", 250, 1250},  {4, "gunCanUse8", 0, -1}, {5, "money", -40, 3000},
        {6, "gunCanUse6", 0, -1}, {7, "BoomNum", 1, 3},     {3, "money", INT_MAX - 5, INT_MAX}};
    for (const Case& c : cases) {
        Settings& st = settings();
        // The gun rows write no starting value, since their keys hold a bool.
        if (c.after >= 0) st.setInt(c.key, c.before);
        PrizeTable::grant(st, c.type);
        if (c.after < 0)
            EXPECT_TRUE(st.getBool(c.key)) << c.type;
        else
            EXPECT_EQ(st.getInt(c.key), c.after) << c.type;
    }
    EXPECT_FALSE(settings().getBool("gunCanUse9")) << "the meter's gun is index 8, never 9";
    // The picture's number is the type plus one; type 8 lies past the last sector and has no
    // picture.
    EXPECT_EQ(PrizeTable::picture(0), "award/aword_1.png");
    EXPECT_EQ(PrizeTable::picture(7), "award/aword_8.png");
    EXPECT_EQ(PrizeTable::picture(8), "");
}

struct Travel {
    int steps = 0, frames = 0, stopsOn = -1;
};
// Runs the pointer as the screen would, one updateRotation per frame, which returns true on the
// frames where the pointer moves on a sector. The guard ends a run that never stops, so that the
// test fails instead of hanging.
Travel travel(int sector, int prize) {
    WheelPointer w;
    w.start(sector, prize);
    Travel t;
    for (int guard = 0; w.isRunning() && guard < 1000; ++guard)
        t.steps += w.updateRotation() ? 1 : 0;
    t.frames = w.frames();
    t.stopsOn = w.sector();
    return t;
}

// 32 steps are four full turns of eight sectors; taking off the start and adding the prize lands
// on it. From 7 to 1 that is 26 steps, and 7 + 26 = 33 is sector 1 again.
TEST(WheelPointerTravel, StopsOnThePrizeAfterThirtyTwoMinusTheSectorPlusThePrizeSteps) {
    const Travel a = travel(0, 1);
    EXPECT_EQ(a.steps, 33);
    // The gaps between steps add up to this: 14 + 12 + 10 + 8 + 6 = 50 while speeding up, twenty
    // steps of 4 = 80, and 6 to 20 in twos = 104 while braking.
    EXPECT_EQ(a.frames, 234);
    const Travel b = travel(7, 7);
    EXPECT_EQ(b.steps, 32);
    EXPECT_EQ(b.frames, 230);
    for (int s = 0; s < 8; ++s)
        for (int prize : {1, 3, 5, 7}) {
            const Travel t = travel(s, prize);
            EXPECT_EQ(t.steps, 32 - s + prize) << s << "->" << prize;
            EXPECT_EQ(t.stopsOn, prize) << s << "->" << prize;
            // The limits are the shortest and longest ways: 7 to 1 has 26 steps, seven fewer than
            // the 234 frames above, so 234 - 28 = 206; 0 to 7 has 39 steps, so 234 + 24 = 258.
            EXPECT_GE(t.frames, 206);
            EXPECT_LE(t.frames, 258);
        }
}

TEST(WheelPointerTravel, SpeedsUpToAStepEveryFourFramesThenBrakes) {
    WheelPointer w;
    w.start(0, 1);
    std::vector<int> gaps;
    int last = 0;
    while (w.isRunning())
        if (w.updateRotation()) {
            // Frames since the step before; the first gap is counted from the start of the run.
            gaps.push_back(w.frames() - last);
            last = w.frames();
        }
    ASSERT_EQ(gaps.size(), 33u);
    const std::vector<int> start = {14, 12, 10, 8, 6, 4};
    EXPECT_EQ(std::vector<int>(gaps.begin(), gaps.begin() + 6), start);
    EXPECT_EQ(gaps[20], 4);
    // The brake covers the last eight steps, one full turn, each two frames slower than the one
    // before.
    const std::vector<int> brake = {6, 8, 10, 12, 14, 16, 18, 20};
    EXPECT_EQ(std::vector<int>(gaps.end() - 8, gaps.end()), brake);
    EXPECT_FALSE(w.updateRotation()) << "a stopped pointer stays";
}

class Draws : public AppFixture {};

TEST_F(Draws, NoSpinNoDrawAndNineSpinsNoTenDraw) {
    PrizeDraw d(settings());
    settings().setInt("awardNum", 0);
    EXPECT_FALSE(d.drawOne());
    settings().setInt("awardNum", -3); // a damaged save
    EXPECT_EQ(d.spins(), 0);
    EXPECT_FALSE(d.drawOne());
    settings().setInt("awardNum", 9);
    EXPECT_FALSE(d.drawTen());
    // A refused ten-draw takes nothing: it does not use up the nine spins one by one, and it adds
    // no points.
    EXPECT_EQ(settings().getInt("awardNum"), 9);
    EXPECT_EQ(settings().getInt("shaluzhi"), 0);
    EXPECT_EQ(settings().getInt("money"), 0);
}

TEST_F(Draws, ASeededSingleDrawWinsItsRollsPrizeAtOnce) {
    Settings& st = settings();
    st.setInt("awardNum", 3);
    st.setInt("money", 100);
    PrizeDraw d(st);
    for (long seed : {1L, 7L, 4242L}) {
        // The same seed is set twice: the first roll is the test's forecast, the second is the one
        // drawOne takes. This holds only while drawOne's first random number after the seed is its
        // roll.
        srand48(seed);
        const int roll = static_cast<int>(lrand48() % 10000);
        // Read before the draw, because a roll in a gap repeats the prize that was last at that
        // moment.
        const int expected = PrizeTable::prizeForRoll(roll, d.lastPrize());
        // The three draws share one save, so each is measured against the balances just before it.
        const int money = st.getInt("money"), packs = st.getInt("BloodNum"), bombs = st.getInt("BoomNum");
        const int spins = st.getInt("awardNum"), points = st.getInt("shaluzhi");
        srand48(seed);
        ASSERT_EQ(d.drawOne(), expected) << seed;
        EXPECT_EQ(st.getInt("awardNum"), spins - 1);
        EXPECT_EQ(st.getInt("shaluzhi"), points + 2);
        EXPECT_EQ(st.getInt("money") - money, expected == 3 ? 1000 : expected == 5 ? 3000 : 0);
        EXPECT_EQ(st.getInt("BloodNum") - packs, expected == 1 ? 1 : 0);
        EXPECT_EQ(st.getInt("BoomNum") - bombs, expected == 7 ? 2 : 0);
    }
}

TEST_F(Draws, TenDrawGrantsTenPrizesOfTheFourKindsAndTwentyPoints) {
    Settings& st = settings();
    st.setInt("awardNum", 12);
    srand48(99);
    PrizeDraw d(st);
    const auto won = d.drawTen();
    ASSERT_TRUE(won);
    // The totals are worked out again from the returned prizes, so the save must have received
    // exactly those ten.
    int packs = 0, bombs = 0, money = 0;
    for (int p : *won) {
        EXPECT_TRUE(p == 1 || p == 3 || p == 5 || p == 7) << p;
        packs += p == 1;
        bombs += p == 7 ? 2 : 0;
        money += p == 3 ? 1000 : p == 5 ? 3000 : 0;
    }
    EXPECT_EQ(st.getInt("BloodNum"), packs);
    EXPECT_EQ(st.getInt("BoomNum"), bombs);
    EXPECT_EQ(st.getInt("money"), money);
    EXPECT_EQ(st.getInt("awardNum"), 2);
    EXPECT_EQ(st.getInt("shaluzhi"), 20);
    srand48(99);
    // A ten-draw does not use the roll of 10000: a remainder of 0 to 3 maps to 1, 3, 5 or 7, so 2
    // gives prize 5, and there are no gaps.
    for (int p : *won)
        EXPECT_EQ(p, 2 * static_cast<int>(lrand48() % 4) + 1) << "one draw per slot, in order";
}

TEST_F(Draws, TheMeterReaches100From98AndItsGunIsGrantedOnce) {
    Settings& st = settings();
    st.setInt("awardNum", 1);
    st.setInt("shaluzhi", 98);
    PrizeDraw d(st);
    EXPECT_FALSE(d.gunOffered());
    ASSERT_TRUE(d.drawOne());
    // A draw adds two points, so 98 becomes exactly 100 and the offer opens.
    EXPECT_EQ(d.points(), 100);
    EXPECT_TRUE(d.gunOffered());
    EXPECT_TRUE(d.claimGun());
    EXPECT_TRUE(st.getBool("gunCanUse8"));
    EXPECT_FALSE(st.getBool("gunCanUse9"));
    EXPECT_FALSE(st.getBool("gunCanUse7"));
    // The points remain at 100, so it is the unlocked gun that ends the offer and makes the second
    // claim fail.
    EXPECT_FALSE(d.gunOffered());
    EXPECT_FALSE(d.claimGun());
    EXPECT_EQ(st.getInt("shaluzhi"), 100) << "the points stay";
}

} // namespace
