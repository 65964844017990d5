// The leaping boss: the drop from above, the leap that always comes first, the barrage's volleys, the
// three-hundred-frame phases that cut an unfinished leap short, and a death with missiles in the air.
#include "boss_fixture.h"

#include "player/effects/CollisionEffect.h"
#include "player/projectiles/Boss29_DaoDan.h"

using namespace kestrel;

class LeapingBoss : public BossFixture {
protected:
    Ptr<Enemy_New29_Animation> boss;

    void SetUp() override {
        BossFixture::SetUp();
        battle(3, 3);
        toughVehicle();
        boss = spawnBoss<Enemy_New29_Animation>("Enemy_New29_Animation");
        ASSERT_TRUE(boss);
    }
    void TearDown() override {
        boss.reset();
        BossFixture::TearDown();
    }
    // Phases until the boss is in one of phase p, at most tries of them; false if none came.
    bool untilPhase(int p, int tries = 600) {
        for (int i = 0; i < tries; ++i) {
            if (boss->attackPhase() == p && boss->attackCount <= 1) return true;
            framesUntil([&] { return boss->attackCount == 0; }, 400);
            ticks(1);
        }
        return false;
    }
};

TEST_F(LeapingBoss, DropsFromAboveInOneSecondShakesTheFieldAndLeapsFirst) {
    // Placed at its stop line, 500 above its height, still, and never walking.
    EXPECT_EQ(boss->getPosition(), Vec2(300, 650));
    EXPECT_FALSE(boss->hasTimer(Enemy_HumanArmature::kMoveKey));
    EXPECT_TRUE(boss->animation->isPaused());
    ticks(30);
    EXPECT_NEAR(boss->getPosition().y, 400, 10);
    EXPECT_FALSE(boss->landed);
    const int landed = framesUntil([&] { return boss->landed; });
    EXPECT_NEAR(30 + landed, 60, 1);
    EXPECT_FALSE(boss->animation->isPaused());
    EXPECT_EQ(boss->animation->getCurrentMovementName(), "run");
    EXPECT_EQ(boss->attackPhase(), Enemy_New29_Animation::leapPhase);
    EXPECT_GT(scene_->actionCount(), 0u); // the field's shake
}

TEST_F(LeapingBoss, TheLeapRisesFallsOnTheVehicleForAHundredAndJumpsAway) {
    ASSERT_GT(framesUntil([&] { return boss->landed; }), 0);
    MainCar& car = vehicle();
    car.setWudi(false);
    // The shadow stays where it was while the boss rises, then only its height follows.
    const int rising = framesUntil([&] { return boss->shadowMode == 1; }, 300);
    ASSERT_GT(rising, 0);
    const Vec2 anchor = boss->shadowAnchor;
    ticks(10);
    Sprite* shadow = boss->shadow.get();
    ASSERT_TRUE(shadow);
    const Vec2 shadowWorld = boss->toParentTransform().apply(shadow->getPosition());
    // It follows a frame behind the rise (at 1000 points a second).
    EXPECT_NEAR(shadowWorld.x, anchor.x, 0.5f);
    EXPECT_NEAR(shadowWorld.y, anchor.y, 20);
    ASSERT_GT(framesUntil([&] { return boss->shadowMode == 2; }, 120), 0);
    // Placed over the vehicle, and a frame into the fall.
    EXPECT_NEAR(boss->getPosition().x, 400, 2);
    EXPECT_NEAR(boss->getPosition().y, 1000, 15);
    // One second down onto the vehicle: two sparks and 100 before the armour.
    const int before = car.nowBlood;
    const int impact = framesUntil([&] { return car.nowBlood != before; }, 120);
    EXPECT_NEAR(impact, 60, 2);
    EXPECT_NEAR(boss->getPosition().x, 500, 6);
    EXPECT_NEAR(boss->getPosition().y, 180, 6);
    EXPECT_EQ(before - car.nowBlood, 60); // the vehicle's armour keeps 40 % off
    // A jump of one second to (200, 150); then the shadow is home and the wander runs.
    ASSERT_GT(framesUntil([&] { return boss->shadowMode == 0; }, 80), 55);
    EXPECT_EQ(boss->getPosition(), Vec2(200, 150));
    EXPECT_EQ(shadow->getPosition(), Enemy_New29_Animation::kShadowAt);
    EXPECT_FALSE(boss->hasTimer(Enemy_New29_Animation::kShadowKey));
    EXPECT_TRUE(boss->wanderAction.get());
}

TEST_F(LeapingBoss, ALeapStillUnderWayAtThreeHundredFramesIsCutShort) {
    ASSERT_GT(framesUntil([&] { return boss->landed; }), 0);
    // Far off the field, the flight to the leap's start takes most of the phase: the leap is in the
    // air when the phase ends on its 301st frame.
    boss->setPosition({-950, 180});
    const int airborne = framesUntil([&] { return boss->shadowMode != 0; }, 300);
    ASSERT_GT(airborne, 0);
    const int cut = framesUntil([&] { return boss->attackCount == 0; }, 300);
    ASSERT_GT(cut, 0);
    ticks(1);
    // The next phase's first frame stops the leap where it is and puts the shadow back.
    EXPECT_NE(boss->attackPhase(), 0);
    EXPECT_EQ(boss->shadowMode, 0);
    EXPECT_FALSE(boss->hasTimer(Enemy_New29_Animation::kShadowKey));
    EXPECT_EQ(boss->shadow.get()->getPosition(), Enemy_New29_Animation::kShadowAt);
    // The leap never lands: no sparks and no hit for the next second.
    MainCar& car = vehicle();
    const int health = car.nowBlood;
    EXPECT_TRUE(arrivalsOver<CollisionEffect>(60).empty());
    EXPECT_EQ(car.nowBlood, health);
    EXPECT_NE(boss->getPosition(), Vec2(500, 180));
}

TEST_F(LeapingBoss, TheBarrageFiresSixVolleysOfFiveFannedAcrossTheVehicle) {
    ASSERT_GT(framesUntil([&] { return boss->landed; }), 0);
    srand48(29);
    ASSERT_TRUE(untilPhase(Enemy_New29_Animation::barragePhase));
    // The barrage counts only once the boss is in place.
    std::vector<Weak<DaoDan>> seen;
    std::vector<int> volleys;
    int frame = 0, missiles = 0;
    while (boss->attackPhase() == Enemy_New29_Animation::barragePhase && frame < 700) {
        const int n = newMissilesOverAFrame<Boss29_DaoDan>(seen);
        ++frame;
        if (n == 0) continue;
        EXPECT_EQ(n, 5);
        missiles += n;
        volleys.push_back(boss->attackCount);
    }
    EXPECT_EQ(volleys, (std::vector<int>{30, 60, 90, 120, 150, 180}));
    EXPECT_EQ(missiles, 30);
}

TEST_F(LeapingBoss, DiesWithMissilesInTheAirAndLeavesAfterItsBlasts) {
    ASSERT_GT(framesUntil([&] { return boss->landed; }), 0);
    srand48(29);
    ASSERT_TRUE(untilPhase(Enemy_New29_Animation::barragePhase));
    ASSERT_GT(framesUntil([&] { return !scene_->bossMissiles.empty(); }, 400), 0);
    ticks(5);
    kill(*boss);
    EXPECT_EQ(boss->attackPhase(), 0);
    EXPECT_EQ(boss->animation->getCurrentMovementName(), "dead");
    // The missiles fly on and strike; the five blasts come half a second apart, then the boss goes.
    ticks(200);
    EXPECT_FALSE(boss->getParent());
    ticks(400);
    EXPECT_EQ(boss->state, enemy_dead);
}

TEST_F(LeapingBoss, TheFlameBreathBurnsTwoAFrameWhileItsTwelveFramesPlay) {
    ASSERT_GT(framesUntil([&] { return boss->landed; }), 0);
    srand48(2929);
    ASSERT_TRUE(untilPhase(Enemy_New29_Animation::flamePhase));
    MainCar& car = vehicle();
    int burning = 0;
    bool flameSeen = false;
    for (int f = 0; f < 300 && boss->attackPhase() == Enemy_New29_Animation::flamePhase; ++f) {
        const int before = car.nowBlood;
        ticks(1);
        flameSeen = flameSeen || boss->flameSprite.get();
        const int loss = before - car.nowBlood;
        // 2 less the armour's 40 %, rounded against the vehicle; nothing else hurts it meanwhile.
        EXPECT_TRUE(loss == 0 || loss == 2) << loss;
        burning += loss == 2 ? 1 : 0;
    }
    // 12 frames of 0.08 s: 0.96 s.
    EXPECT_NEAR(burning, 58, 1);
    EXPECT_TRUE(flameSeen);
    EXPECT_FALSE(boss->flameSprite.get());
}

TEST_F(LeapingBoss, TheGroundSlamHitsOnceForFiveHundred) {
    ASSERT_GT(framesUntil([&] { return boss->landed; }), 0);
    srand48(2930);
    ASSERT_TRUE(untilPhase(Enemy_New29_Animation::slamPhase));
    const std::vector<Hit> hits = hitsOver(299);
    // 500 less the armour's 40 %.
    int slams = 0;
    for (const Hit& h : hits)
        slams += h.loss == 300 ? 1 : 0;
    EXPECT_EQ(slams, 1);
}
