// The chain-truck boss: its truck, the throw two seconds after it stops, the chain that holds and
// drains, its attacks with their counts, the release when the chain is shot down, and deaths at every
// point of the throw.
#include "boss_fixture.h"

#include "player/projectiles/Boss24_DaoDan.h"
#include "player/projectiles/Boss3_DaoDan.h"
#include "player/projectiles/LianZi.h"

using namespace kestrel;

class ChainTruckBoss : public BossFixture {
protected:
    Ptr<Enemy_New24_Animation> boss;

    void SetUp() override {
        BossFixture::SetUp();
        battle(2, 3);
        toughVehicle();
        boss = spawnBoss<Enemy_New24_Animation>("Enemy_New24_Animation");
        ASSERT_TRUE(boss);
    }
    void TearDown() override {
        boss.reset();
        BossFixture::TearDown();
    }
    int untilArrived() {
        return framesUntil([&] { return !boss->hasTimer(Enemy_HumanArmature::kMoveKey); });
    }
    int untilThrown() {
        return framesUntil([&] { return boss->chain.get() != nullptr; });
    }
    int untilHeld() {
        return framesUntil([&] { return boss->chain.get() && boss->chain.get()->holding; });
    }
    LianZi* chain() { return boss->chain.get(); }
    bool draining() const { return scene_->hasTimer("mainCarHurt"); }
};

TEST_F(ChainTruckBoss, RidesItsTruckWhichFollowsIt) {
    Armature* car = boss->rideCar.get();
    ASSERT_TRUE(car);
    EXPECT_EQ(car->getParent(), scene_.get());
    EXPECT_EQ(car->getTag(), Enemy_New24_Animation::kCarTag);
    EXPECT_EQ(car->zOrder(), 480 - 150);
    EXPECT_FLOAT_EQ(car->getScaleX(), 1.1f);
    for (int i = 0; i < 3; ++i) {
        ticks(20);
        EXPECT_EQ(car->getPosition(), boss->getPosition() + Vec2(35, -30));
    }
    EXPECT_TRUE(car->movements()->isPlaying());
}

TEST_F(ChainTruckBoss, ThrowsTwoSecondsAfterStoppingAndStartsAttackingWhenTheChainHolds) {
    ASSERT_GT(untilArrived(), 0);
    EXPECT_EQ(boss->attackPhase(), 0);
    // The warning shows over the boss while the throw is pending.
    ASSERT_TRUE(boss->throwWarning.get());
    EXPECT_EQ(boss->throwWarning.get()->getPosition(), boss->getPosition() + Vec2(100, 120));
    const int thrown = untilThrown();
    EXPECT_NEAR(thrown, 120, 1);
    EXPECT_FALSE(boss->throwWarning.get());
    ASSERT_TRUE(chain());
    EXPECT_EQ(chain()->getPosition(),
              boss->getPosition() + Vec2(boss->bodyWidth / 2 + 170, boss->bodyHeight / 2 - 95));
    // The chain's four frames of 0.2 s, then it holds: the drain and the slow-down start, and the
    // boss attacks with the missile or the spray, never the flame while chained.
    EXPECT_FALSE(draining());
    const int held = untilHeld();
    EXPECT_NEAR(held, 48, 1);
    EXPECT_TRUE(draining());
    EXPECT_TRUE(scene_->hasTimer("updateSlow"));
    EXPECT_TRUE(boss->attackPhase() == Enemy_New24_Animation::missilePhase ||
                boss->attackPhase() == Enemy_New24_Animation::sprayPhase);
    EXPECT_TRUE(boss->warnSprite.get());
    EXPECT_EQ(boss->attackChoices, 2);
}

TEST_F(ChainTruckBoss, PhasesFireOnTheirCountsAndLastFourHundredAndOneFrames) {
    ASSERT_GT(untilHeld(), 0);
    // Three phases in a row: the missile phase's six on counts 50, 100, ..., 300, or the spray's
    // nineteen on counts 5, 10, ..., 95; each phase's count runs 1..401 and on 401 the next begins.
    std::vector<Weak<DaoDan>> seen;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const int p = boss->attackPhase();
        ASSERT_TRUE(p == Enemy_New24_Animation::missilePhase || p == Enemy_New24_Animation::sprayPhase);
        const bool missiles = p == Enemy_New24_Animation::missilePhase;
        // The phase's first frame is the one its count became 1 on (the hold's frame for the first).
        int frame = boss->attackCount;
        std::vector<int> at;
        while (boss->attackCount != 0 || frame == 0) {
            const int n = missiles ? newMissilesOverAFrame<Boss24_DaoDan>(seen)
                                   : newMissilesOverAFrame<Boss3_DaoDan>(seen);
            ++frame;
            for (int i = 0; i < n; ++i)
                at.push_back(frame);
            ASSERT_LE(frame, 402);
        }
        EXPECT_EQ(frame, 401);
        std::vector<int> expected;
        for (int c = missiles ? 50 : 5; c <= (missiles ? 300 : 95); c += missiles ? 50 : 5)
            expected.push_back(c);
        EXPECT_EQ(at, expected);
    }
}

TEST_F(ChainTruckBoss, ShootingTheChainDownReleasesTheVehicleAndTheBossDrivesOffAndBack) {
    ASSERT_GT(untilHeld(), 0);
    const Vec2 before = boss->getPosition();
    LianZi* c = chain();
    EXPECT_FALSE(c->collisionWithBullet(149));
    EXPECT_TRUE(c->collisionWithBullet(1));
    ticks(1);
    // The boss lets go of the chain it threw; the drain and the slow-down end.
    EXPECT_FALSE(boss->chain.get());
    EXPECT_FALSE(draining());
    EXPECT_FALSE(scene_->hasTimer("updateSlow"));
    EXPECT_TRUE(scene_->hasTimer("updateFast"));
    EXPECT_EQ(boss->attackChoices, 3);
    // 3 s to the left by 1000, then 2.5 s to (200, 250), then the wander.
    ticks(180);
    EXPECT_NEAR(boss->getPosition().x, before.x - 1000, 40);
    ticks(150);
    EXPECT_NEAR(boss->getPosition().x, 200, 30);
    EXPECT_NEAR(boss->getPosition().y, 250, 30);
    ticks(5);
    EXPECT_TRUE(boss->wandering);
    EXPECT_TRUE(boss->wanderAction.get() || boss->rushAction.get());
    // Once free it keeps fighting through its phases for a while without trouble.
    ticks(2400);
    EXPECT_EQ(boss->state, enemy_entering);
}

TEST_F(ChainTruckBoss, KilledWhileTheThrowIsPendingNoChainEverComes) {
    ASSERT_GT(untilArrived(), 0);
    ticks(60);
    Sprite* warning = boss->throwWarning.get();
    ASSERT_TRUE(warning);
    const Weak<Sprite> warned(warning);
    const int health = vehicle().nowBlood;
    kill(*boss);
    EXPECT_FALSE(warned.get() && warned.get()->getParent());
    ticks(400);
    EXPECT_EQ(countInScene<LianZi>(), 0);
    EXPECT_TRUE(scene_->bossMissiles.empty());
    EXPECT_FALSE(draining());
    EXPECT_FALSE(scene_->hasTimer("updateSlow"));
    EXPECT_EQ(vehicle().nowBlood, health);
}

TEST_F(ChainTruckBoss, KilledWithTheChainOnItsWayTheChainBreaksAndNeverHolds) {
    ASSERT_GT(untilThrown(), 0);
    ticks(10);
    const Weak<LianZi> c(chain());
    ASSERT_TRUE(c.get());
    ASSERT_FALSE(c.get()->holding);
    const int health = vehicle().nowBlood;
    kill(*boss);
    EXPECT_TRUE(!c.get() || c.get()->hasLeft());
    ticks(400);
    EXPECT_FALSE(draining());
    EXPECT_FALSE(scene_->hasTimer("updateSlow"));
    EXPECT_EQ(vehicle().nowBlood, health);
}

TEST_F(ChainTruckBoss, AChainWhoseBossDiedNeverTakesHold) {
    ASSERT_GT(untilThrown(), 0);
    Ptr<LianZi> c(chain());
    // Even a chain that stays in the battle past its thrower's death lets the vehicle be.
    boss->state = enemy_dead;
    ticks(60);
    EXPECT_FALSE(c->holding);
    EXPECT_FALSE(draining());
    boss->state = enemy_entering;
}

TEST_F(ChainTruckBoss, KilledWhileChainedTheChainBreaksAndTheDrainEnds) {
    ASSERT_GT(untilHeld(), 0);
    ticks(30);
    ASSERT_TRUE(draining());
    const Weak<LianZi> c(chain());
    kill(*boss);
    EXPECT_TRUE(!c.get() || c.get()->hasLeft());
    EXPECT_FALSE(draining());
    EXPECT_FALSE(scene_->hasTimer("updateSlow"));
    EXPECT_TRUE(scene_->hasTimer("updateFast"));
    // The truck stops and fades with the boss; the blasts take them both away.
    Armature* car = boss->rideCar.get();
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->movements()->isPaused());
    const Weak<Armature> truck(car);
    const int health = vehicle().nowBlood;
    ticks(600);
    EXPECT_FALSE(truck.get() && truck.get()->getParent());
    EXPECT_FALSE(boss->getParent());
    // Missiles still in the air strike or fly on; nothing calls back into the boss.
    EXPECT_LE(health - vehicle().nowBlood, 400);
}

TEST_F(ChainTruckBoss, OnceFreeItFliesToItsFlamePlaceAndBurnsTheVehicleForTwoHundredFrames) {
    ASSERT_GT(untilHeld(), 0);
    EXPECT_TRUE(chain()->collisionWithBullet(LianZi::kHitPoints));
    ASSERT_GT(framesUntil([&] { return boss->wandering; }, 400), 0);
    srand48(24);
    const int found = framesUntil(
        [&] { return boss->attackPhase() == Enemy_New24_Animation::flamePhase && boss->attackCount == 1; },
        9000);
    ASSERT_GT(found, 0);
    // In place beside the vehicle; the flame's damage runs from the first count to count 200, the
    // fire from count 4 (placed at count 3) to count 200, and the phase ends on count 401.
    EXPECT_NEAR(boss->getPosition().x, 250, 1);
    EXPECT_NEAR(boss->getPosition().y, 180, 1);
    std::vector<int> burning, fire;
    MainCar& car = vehicle();
    int count = 1;
    while (boss->attackCount != 0) {
        if (boss->hasTimer(Enemy_New24_Animation::kFlameHurtKey)) burning.push_back(count);
        if (boss->fireEffect.get()) fire.push_back(count);
        const int before = car.nowBlood;
        ticks(1);
        ++count;
        // At least the flame's one a frame while it burns.
        if (count <= 200) {
            EXPECT_GE(before - car.nowBlood, 1) << count;
        }
        ASSERT_LE(count, 402);
    }
    EXPECT_EQ(count, 401);
    ASSERT_FALSE(burning.empty());
    EXPECT_EQ(burning.front(), 1);
    EXPECT_EQ(burning.back(), 200);
    EXPECT_EQ(burning.size(), 200u);
    ASSERT_FALSE(fire.empty());
    EXPECT_EQ(fire.front(), 4);
    EXPECT_EQ(fire.back(), 200);
    // Afterwards it wanders and bobs again.
    EXPECT_TRUE(boss->wanderAction.get() || boss->rushAction.get() || boss->flightAction.get());
}
