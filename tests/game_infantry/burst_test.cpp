// The bursts at the vehicle: their timing, their damage, and the tutorial's silent soldiers.
#include "infantry_fixture.h"

#include "player/effects/BulletEffect.h"
#include "player/effects/MainCarHurtEffect.h"

using namespace kestrel;

using InfantryBurst = InfantryFixture;

namespace {
// A soldier who spawns past his line and so is attacking after one frame; his first burst call
// comes on the frame after.
Ptr<Enemy_New1_Animation> standingSoldier() { return Enemy_New1_Animation::create(300, 200, 150); }
} // namespace

TEST_F(InfantryBurst, TwoCyclesFireTwentyTwoShotsFromTheFifthCount) {
    battle();
    MainCar& car = vehicle();
    Ptr<Enemy_New1_Animation> e = standingSoldier();
    ticks(1);
    ASSERT_EQ(e->state, enemy_attacking);
    ASSERT_EQ(e->attackCount, 0);

    std::vector<int> shots, tracerOn;
    int health = car.nowBlood;
    for (int call = 1; call <= 602; ++call) {
        ticks(1);
        if (car.nowBlood != health) shots.push_back(call);
        if (e->bulletLine->isVisible()) tracerOn.push_back(call);
        health = car.nowBlood;
    }
    std::vector<int> expectedShots, expectedTracer;
    for (int cycle : {0, 301}) {
        for (int k = 5; k <= 55; k += 5)
            expectedShots.push_back(cycle + k);
        for (int k = 1; k <= 59; ++k)
            expectedTracer.push_back(cycle + k);
    }
    EXPECT_EQ(shots, expectedShots);
    EXPECT_EQ(tracerOn, expectedTracer);
    EXPECT_EQ(car.nowBlood, kVehicleHealth - 22);
    // The 602nd count closed the second cycle: the next frame starts a third.
    EXPECT_EQ(e->attackCount, 0);
    EXPECT_EQ(scene_->waveIndex, 1); // no wave of the script took part
}

TEST_F(InfantryBurst, TracerBlinksAndPulsesOnlyWhileTheBurstLasts) {
    battle();
    Ptr<Enemy_New1_Animation> e = standingSoldier();
    ticks(2); // the first call of the burst
    Sprite* line = e->bulletLine.get();
    ASSERT_TRUE(line->isVisible());
    EXPECT_EQ(line->actionCount(), 2u);
    // Pulse: 1.5 wide at once, back to 1.0 after 0.3 s; the height stays halved.
    ticks(2);
    EXPECT_EQ(line->getScaleX(), 1.5f);
    ticks(18);
    EXPECT_EQ(line->getScaleX(), 1.0f);
    EXPECT_EQ(line->getScaleY(), 0.5f);
    EXPECT_LT(line->getOpacity(), 255);
    ticks(61 - 22); // through the 60th call, which hides it
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(line->actionCount(), 0u);
}

TEST_F(InfantryBurst, EveryShotMarksTheVehicleAndFlashesAtTheMuzzle) {
    battle();
    Ptr<Enemy_New1_Animation> e = standingSoldier();
    ticks(1 + 4);
    EXPECT_EQ(countInScene<BulletEffect>(), 0);
    EXPECT_EQ(countInScene<MainCarHurtEffect>(), 0);
    ticks(1); // the fifth count: the first shot
    ASSERT_EQ(countInScene<BulletEffect>(), 1);
    EXPECT_EQ(countInScene<MainCarHurtEffect>(), 1);
    for (const auto& c : scene_->getChildren()) {
        auto* flash = dynamic_cast<BulletEffect*>(c.get());
        if (!flash) continue;
        EXPECT_EQ(flash->getPosition(), e->getPosition() + Vec2(e->firePointX, e->firePointY));
        EXPECT_EQ(flash->zOrder(), e->zOrder());
    }
}

TEST_F(InfantryBurst, EachShotCostsSixTenthsOfItsDamageTruncated) {
    const struct {
        int attackPower;
        int healthAfterOneBurst;
    } cases[] = {
        {1, 89}, // 100 - 0.6 truncates to 99: every shot costs one point
        {3, 78}, // 1.8 costs two
        {10, 34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attackPower);
        battle();
        MainCar& car = vehicle();
        Ptr<Enemy_New1_Animation> e = standingSoldier();
        e->attackPower = c.attackPower;
        ticks(1 + 301);
        EXPECT_EQ(car.nowBlood, c.healthAfterOneBurst);
        scene_->removeFromParent();
    }
}

TEST_F(InfantryBurst, InTheTutorialSoldiersStandAndNeverFire) {
    Global::instance()->guiding1 = true;
    battle();
    MainCar& car = vehicle();
    Ptr<Enemy_New1_Animation> e = Enemy_New1_Animation::create(-100, 300, 150);
    // The tutorial battle uses the base health.
    EXPECT_EQ(e->maxBlood, 70);
    ticks(101);
    ASSERT_EQ(e->state, enemy_attacking);
    EXPECT_FALSE(e->hasTimer("attack"));
    EXPECT_FALSE(e->hasTimer("move"));
    EXPECT_NE(e->warnSprite.get(), nullptr);
    ticks(700);
    EXPECT_EQ(car.nowBlood, kVehicleHealth);
    EXPECT_FALSE(e->bulletLine->isVisible());
    EXPECT_EQ(countInScene<BulletEffect>(), 0);
    EXPECT_FLOAT_EQ(e->getPosition().x, 264);
}
