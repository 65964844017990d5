// Earning and counting at the top of int: a kill's coins landing, the battle's money and consumable
// counts, and the kill tallies stop at the ends of the range, and a damaged save's negative money
// counts as none.
#include "enemy_fixture.h"

#include "app/SaveKeys.h"

#include <climits>
#include <string>

using namespace kestrel;

namespace {
constexpr Vec2 kAt{100, 150};
// A coin must scatter, fly and fade within this many ticks; the case below asserts that none is
// left afterwards, so a slower coin would need a larger number.
constexpr int kCoinFrames = 200;
} // namespace

using MoneyEdges = EnemyFixture;

// The saved balance and the battle's own earnings stop at the top separately. From INT_MAX - 1 the
// balance can take just 1 of the coin's 4, yet the earnings still grow by the full 4.
TEST_F(MoneyEdges, ACoinLandingAtTheTopOfTheRangeStopsThere) {
    // A rifleman of 100 health at stage 1 drops one coin worth 4.
    struct Case {
        int saved, earnedBefore, money, earned;
    } cases[] = {
        {1000, 0, 1004, 4}, {INT_MAX - 1, 0, INT_MAX, 4}, {INT_MAX, INT_MAX - 2, INT_MAX, INT_MAX},
        {-50, 0, 4, 4}, // a damaged save: the negative balance counts as none
        {INT_MIN, 0, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("saved " + std::to_string(c.saved));
        // Written before the battle is built, because the battle reads its starting money from the
        // settings.
        settings().setInt(save::kMoney, c.saved);
        MainScene& scene = battle();
        scene.earnedMoney = c.earnedBefore;
        Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
        ASSERT_TRUE(e->collisionWithCarBullet(100));
        ticks(kCoinFrames);
        EXPECT_TRUE(inScene<FlyingCoin>().empty());
        EXPECT_EQ(savedMoney(), c.money);
        EXPECT_EQ(scene.money, c.money);
        EXPECT_EQ(scene.earnedMoney, c.earned);
        // Both the root and the fixture hold the battle, so both must let go before the next case
        // builds its own.
        root_->removeChild(scene_);
        scene_.reset();
    }
}

// A negative balance is raised to 0 before the amount is added, not after: -50 and 20 give 20,
// while clamping the plain sum of -30 would give 0.
TEST_F(MoneyEdges, AddingMoneyStopsAtZeroAndAtTheTop) {
    struct Case {
        int saved, amount, after;
    } cases[] = {
        {100, 25, 125},
        {INT_MAX - 1, 5, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {100, -30, 70},
        {10, -30, 0},
        {10, INT_MIN, 0},
        {INT_MAX, INT_MIN, 0},
        {-50, 20, 20},
        {INT_MIN, INT_MAX, INT_MAX},
    };
    // One battle serves all the cases, so the total it holds from the previous case is stale each
    // time; the results come out right because the saved value is the base of the sum.
    MainScene& scene = battle();
    for (const Case& c : cases) {
        settings().setInt(save::kMoney, c.saved);
        scene.addMoney(c.amount);
        EXPECT_EQ(savedMoney(), c.after) << c.saved << " + " << c.amount;
        EXPECT_EQ(scene.money, c.after) << c.saved << " + " << c.amount;
    }
}

TEST_F(MoneyEdges, APurchaseMadeDuringTheBattleIsNotUndoneByTheNextCoin) {
    MainScene& scene = battle();
    settings().setInt(save::kMoney, 300); // spent elsewhere after the battle read 1000
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
    ASSERT_TRUE(e->collisionWithCarBullet(100));
    ticks(kCoinFrames);
    // The coin's 4 goes on top of the saved 300. Adding it to the 1000 the battle started with
    // would give 1004 and hand the spent money back.
    EXPECT_EQ(savedMoney(), 304);
    EXPECT_EQ(scene.money, 304);
}

// Unlike money, these counts have no floor at zero: INT_MIN + 1 less 5 stops at INT_MIN.
TEST_F(MoneyEdges, ConsumableCountsStopAtTheEndsOfInt) {
    struct Case {
        int kind;
        const char* key;
        int saved, amount, after;
    } cases[] = {
        {1, save::kBloodNum, 3, 2, 5},
        {1, save::kBloodNum, INT_MAX - 1, 5, INT_MAX},
        {2, save::kBoomNum, INT_MAX, 1, INT_MAX},
        {2, save::kBoomNum, INT_MIN + 1, -5, INT_MIN},
        {1, save::kBloodNum, 3, -1, 2},
    };
    MainScene& scene = battle();
    for (const Case& c : cases) {
        settings().setInt(c.key, c.saved);
        scene.addPropNum(c.kind, c.amount);
        EXPECT_EQ(settings().getInt(c.key), c.after) << c.key << " " << c.saved << " + " << c.amount;
    }
}

TEST_F(MoneyEdges, KillTalliesStopAtTheTop) {
    MainScene& scene = battle();
    // A kill raises one count and lowers the other, so each starts at the end it is moving
    // towards.
    scene.killCount = INT_MAX;
    scene.enemiesLeft = INT_MIN;
    scene.reportKill();
    EXPECT_EQ(scene.killCount, INT_MAX);
    EXPECT_EQ(scene.enemiesLeft, INT_MIN);

    scene.battleHud.killTypeCounts[0] = INT_MAX;
    scene.killIconLanded(killIcon_body, 0);
    EXPECT_EQ(scene.battleHud.killTypeCounts[0], INT_MAX);

    scene.killChain = INT_MAX;
    scene.battleFrames = scene.lastKillFrame = INT_MAX;
    EXPECT_EQ(scene.nextKillChain(), INT_MAX) << "a quick kill after the top stays there";
    // The gap from INT_MIN to INT_MAX does not fit an int; wrapped, it would be -1 and pass for a
    // quick kill.
    scene.lastKillFrame = INT_MIN; // a very long gap starts a new chain
    EXPECT_EQ(scene.nextKillChain(), 1);
}

TEST_F(MoneyEdges, DamageAddsUpWithoutWrapping) {
    battle();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, INT_MAX);
    // Ten short of the top, so 100 more would wrap to a negative sum and leave the enemy alive.
    e->hurtBlood = INT_MAX - 10;
    EXPECT_TRUE(e->collisionWithCarBullet(100)) << "the sum stops at the top, which is the health";
    EXPECT_EQ(e->hurtBlood, INT_MAX);
}
