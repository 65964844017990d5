// The kill reward: multi-kill sounds, and coins that pay into the battle when they land.
#include "enemy_fixture.h"
#include "fake_battle.h"

using namespace kestrel;

namespace {
constexpr Vec2 kAt{100, 150};
// The sound's asset name, also when the back end was handed its full path.
std::string assetName(const std::string& played) {
    // The last match is taken and everything before it dropped, so a full path and a bare asset
    // name compare equal; a name without that folder is returned unchanged.
    const std::size_t at = played.rfind("sound1/sound/");
    return at == std::string::npos ? played : played.substr(at);
}
// Long enough for any coin to scatter, fly to the counter and fade.
constexpr int kCoinFrames = 200;

// Keeps the order of play and skips the other sounds of a kill, so the result can be compared as a
// whole sequence.
std::vector<std::string> multiKillSounds(const RecordingAudio& audio) {
    std::vector<std::string> out;
    for (const std::string& name : audio.playedSounds())
        if (name.find("MultiKill_") != std::string::npos) out.push_back(assetName(name));
    return out;
}
std::string multiKill(int n) { return "sound1/sound/MultiKill_" + std::to_string(n) + "_BL.ogg"; }
} // namespace

using KillRewards = EnemyFixture;

// The table fits a health held to 100..500, with v / 100 coins worth v / 25 each in whole numbers:
// 499 gives 4 coins of 19, while 0 and 70 count as 100. Stage 5 doubles the worth and not the
// number of coins; stage 6 does not double.
TEST(KillRewardRule, CoinsAndWorthFollowHealth) {
    struct Case {
        int maxBlood, stage, coins, worth;
    } cases[] = {{70, 1, 1, 4},   {70, 5, 1, 8},   {0, 1, 1, 4},    {100, 3, 1, 4},  {199, 1, 1, 7},
                 {250, 2, 2, 10}, {499, 6, 4, 19}, {500, 1, 5, 20}, {800, 1, 5, 20}, {800, 5, 5, 40}};
    for (const Case& c : cases) {
        KillReward r = KillReward::of(c.maxBlood, c.stage);
        EXPECT_EQ(r.coins, c.coins) << c.maxBlood << " stage " << c.stage;
        EXPECT_EQ(r.worth, c.worth) << c.maxBlood << " stage " << c.stage;
    }
}

TEST_F(KillRewards, CoinsFlyFromTheEnemyAndPayOnlyWhenTheyLand) {
    struct Case {
        int maxBlood, stage, coins, worth;
    } cases[] = {{70, 1, 1, 4}, {70, 5, 1, 8}, {250, 3, 2, 10}, {800, 1, 5, 20}, {800, 5, 5, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE("maxBlood " + std::to_string(c.maxBlood) + " stage " + std::to_string(c.stage));
        MainScene& scene = battle(c.stage);
        // Read after the battle is built and before the kill, as the saved money carries over from
        // one case to the next.
        const int saved = savedMoney();
        Ptr<TestEnemy> e = TestEnemy::create(kAt, c.maxBlood);
        ASSERT_TRUE(e->collisionWithCarBullet(c.maxBlood));
        std::vector<FlyingCoin*> coins = inScene<FlyingCoin>();
        ASSERT_EQ(static_cast<int>(coins.size()), c.coins);
        for (FlyingCoin* coin : coins) {
            EXPECT_EQ(coin->getWorth(), c.worth);
            // Half of the 60 x 100 box, measured from its bottom-left corner.
            EXPECT_EQ(coin->getPosition(), kAt + Vec2(30, 50)); // the enemy's centre
            EXPECT_EQ(coin->zOrder(), 10003);
            EXPECT_FLOAT_EQ(coin->getScale(), 0.7f);
            EXPECT_EQ(coin->getPictureName(), "cash.png");
        }
        ticks(5);
        EXPECT_EQ(savedMoney(), saved);
        EXPECT_EQ(scene.earnedMoney, 0);
        // Five ticks in, the coins are still scattering near the enemy, so the unchanged balance
        // above is that of coins in the air.
        for (FlyingCoin* coin : inScene<FlyingCoin>())
            EXPECT_LE(coin->getPosition().distance(kAt + Vec2(30, 50)), 85);
        ticks(kCoinFrames);
        EXPECT_TRUE(inScene<FlyingCoin>().empty());
        // For 250 health that is 2 coins of 10, so 20 more than before.
        EXPECT_EQ(savedMoney(), saved + c.coins * c.worth);
        EXPECT_EQ(scene.earnedMoney, c.coins * c.worth);
        EXPECT_EQ(scene.money, saved + c.coins * c.worth); // the HUD's total starts from the saved money
        root_->removeChild(scene_);
        scene_.reset();
    }
}

TEST_F(KillRewards, CoinsHeadForTheCounterAsTheBattleIsDrawn) {
    for (int stage : {1, 2}) {
        battle(stage);
        Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
        e->collisionWithCarBullet(100);
        Ptr<FlyingCoin> coin = inScene<FlyingCoin>().at(0);
        // Stops on the very tick the coin pays, when it stands at the counter.
        for (int i = 0; i < kCoinFrames && !coin->hasPaid(); ++i)
            ticks(1);
        ASSERT_TRUE(coin->hasPaid());
        // Stage 2 is drawn mirrored across a width of 800, so the counter at 334 is reached at 800
        // - 334 = 466.
        EXPECT_EQ(coin->getPosition(), stage == 2 ? Vec2(466, 410) : Vec2(334, 410));
        root_->removeChild(scene_);
        scene_.reset();
    }
}

TEST_F(KillRewards, MultiKillSoundsCountQuickKillsUpToTheEighth) {
    MainScene& scene = battle();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
    struct Kill {
        // A kill less than 100 frames after the last one extends the chain. From 50 to 149 is 99
        // and gives sound 2; from 149 to 249 is exactly 100 and starts again at 1.
        int frame, sound;
    } kills[] = {{50, 1},  {149, 2}, {249, 1}, {250, 2}, {251, 3}, {252, 4}, {253, 5},
                 {254, 6}, {255, 7}, {256, 8}, {257, 8}, {300, 8}, {400, 1}};
    std::vector<std::string> expected;
    for (const Kill& k : kills) {
        // The frame is set by hand and no tick runs, so the gaps are exact.
        scene.battleFrames = k.frame;
        e->playKillEffect();
        expected.push_back(multiKill(k.sound));
        EXPECT_EQ(scene.lastKillFrame, k.frame);
    }
    EXPECT_EQ(multiKillSounds(*audio_), expected);
}

TEST_F(KillRewards, MissingMultiKillSoundsAreSkippedHarmlessly) {
    // The real sound folder: only the first six multi-kill sounds exist.
    audio_->setAllExist(false);
    MainScene& scene = battle();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
    // All nine kills share one frame, so the gap is 0 and the chain cannot break.
    scene.battleFrames = 500;
    for (int i = 0; i < 9; ++i)
        e->playKillEffect();
    // The chain counts on through the kills whose sound is missing; just the playing is skipped.
    EXPECT_EQ(scene.killChain, 9);
    EXPECT_EQ(multiKillSounds(*audio_), (std::vector<std::string>{multiKill(1), multiKill(2), multiKill(3),
                                                                  multiKill(4), multiKill(5), multiKill(6)}));
}

TEST_F(KillRewards, CoinsStillPayWhenTheirEnemyIsAlreadyGone) {
    MainScene& scene = battle();
    const int saved = savedMoney();
    // Weak, so that the enemy can really be destroyed while its coins are in the air.
    Weak<TestEnemy> gone;
    {
        Ptr<TestEnemy> e = TestEnemy::create(kAt, 800);
        gone = e;
        ASSERT_TRUE(e->collisionWithCarBullet(800));
        scene.enemies.erase(e); // as the battle does with a kill
        e->removeSelf();
    }
    ticks(2);
    EXPECT_FALSE(gone);
    ticks(kCoinFrames);
    // 800 health counts as 500: 5 coins of 20.
    EXPECT_EQ(savedMoney(), saved + 100);
    EXPECT_EQ(scene.earnedMoney, 100);
}

TEST_F(KillRewards, LeavingTheBattleMidFlightPaysNothingMore) {
    battle();
    const int saved = savedMoney();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 800);
    e->collisionWithCarBullet(800);
    // Few enough ticks that no coin has landed yet.
    ticks(3);
    root_->removeChild(scene_);
    scene_.reset();
    e.reset();
    // The stage runs on without the battle for longer than a flight takes, so a coin that outlived
    // its battle would show up in the balance.
    ticks(kCoinFrames);
    EXPECT_EQ(savedMoney(), saved);
}

TEST_F(KillRewards, CoinsPayTheBattleTheyFlyInThroughItsLink) {
    Ptr<FakeBattle> fake = FakeBattle::create();
    fake->stage = 5; // double pay
    root_->addChild(fake);
    // Must be set before the enemy is created, because the enemy joins the battle found through
    // this link.
    Global::instance()->mainScene = fake.get();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 300);
    ASSERT_EQ(e->getParent(), fake.get());
    e->collisionWithCarBullet(300);
    EXPECT_EQ(fake->chain, 1);
    EXPECT_TRUE(fake->coins.empty());
    ticks(kCoinFrames);
    // 300 health gives 3 coins of 12, doubled to 24 on stage 5; each coin reports its own landing.
    EXPECT_EQ(fake->coins, (std::vector<int>{24, 24, 24}));
    EXPECT_EQ(savedMoney(), kSavedMoney); // the battle keeps the books, not the coins
}
