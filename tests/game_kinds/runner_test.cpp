// The suicide runner: its warning from the start, its blast on the vehicle (paid like a kill, off the
// count and the wave, no kill), and its death when shot first.
#include "kinds_fixture.h"

#include "enemies/Enemy_New14_Animation.h"
#include "player/effects/CollisionEffect.h"
#include "player/effects/Explode.h"
#include "player/effects/WinNode.h"

using namespace kestrel;

using SuicideRunner = KindsFixture;

namespace {
int sparks(MainCar& car) {
    int n = 0;
    for (const auto& c : car.getChildren())
        n += dynamic_cast<CollisionEffect*>(c.get()) ? 1 : 0;
    return n;
}
} // namespace

TEST_F(SuicideRunner, ItRunsThroughWithItsWarningUpAndBlowsUpOnTheVehicle) {
    MainScene& scene = parkedBattle();
    MainCar& car = vehicle();
    Ptr<Enemy_New14_Animation> r = spawn<Enemy_New14_Animation>(-100, 1000, 160);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->warnSprite); // from the start
    EXPECT_TRUE(r->hasTimer(Enemy_New14_Animation::kContactKey));
    ASSERT_EQ(scene.waveRemaining, 1);
    scene.enemiesLeft = 5;
    const int killsBefore = scene.killCount, moneyBefore = scene.earnedMoney;

    int frames = 0;
    while (r->state != enemy_dead && frames < 400) {
        ticks(1);
        ++frames;
        if (r->state != enemy_dead) {
            EXPECT_EQ(r->state, enemy_entering);
        }
    }
    ASSERT_EQ(r->state, enemy_dead);
    EXPECT_TRUE(r->getBoundingRect().intersects(car.getRealyBoundingRect()));
    // 50 of damage, 30 after the vehicle's armour.
    EXPECT_EQ(car.nowBlood, kVehicleHealth - 30);
    EXPECT_FALSE(scene.enemies.contains(r.get()));
    EXPECT_FALSE(r->hasTimer(Enemy_New14_Animation::kContactKey));
    EXPECT_FALSE(r->hasTimer(Enemy_HumanArmature::kMoveKey));
    EXPECT_FALSE(r->bloodBar->isVisible());
    EXPECT_EQ(sparks(car), 1);
    EXPECT_GE(car.actionCount(), 2u); // the bob and the shake
    EXPECT_EQ(countInScene<Explode>(), 1);
    // Off the stage's count and the wave, but no kill for the player.
    EXPECT_EQ(scene.enemiesLeft, 4);
    EXPECT_EQ(scene.battleHud.enemiesLeftAtlas->getString(), "4");
    EXPECT_EQ(scene.killCount, killsBefore);
    EXPECT_EQ(scene.waveRemaining, 0);
    // Its coins are paid as a kill's: one coin of 4 for a health below 100.
    ticks(180);
    EXPECT_EQ(scene.earnedMoney, moneyBefore + 4);
    EXPECT_EQ(car.nowBlood, kVehicleHealth - 30); // once only
}

TEST_F(SuicideRunner, ItsBlastEndsTheStageWhenItWasTheLastOfTheLastWaveAlsoInTheTutorial) {
    Global::instance()->guiding1 = true;
    MainScene& scene = parkedBattle();
    Ptr<Enemy_New14_Animation> r = spawn<Enemy_New14_Animation>(-100, 1000, 160);
    scene.lastWave = true;
    for (int f = 0; f < 400 && r->state != enemy_dead; ++f)
        ticks(1);
    ASSERT_EQ(r->state, enemy_dead);
    EXPECT_EQ(scene.waveRemaining, 0);
    EXPECT_NE(scene.winNode.get(), nullptr);
}

TEST_F(SuicideRunner, ShotFirstItDiesLikeInfantryAndNeverBlowsUpOnTheVehicle) {
    MainScene& scene = parkedBattle();
    MainCar& car = vehicle();
    Ptr<Enemy_New14_Animation> r = spawn<Enemy_New14_Animation>(-100, 1000, 160);
    scene.enemiesLeft = 5;
    ticks(20);
    kill(*r);
    EXPECT_EQ(scene.killCount, 1);
    EXPECT_EQ(scene.enemiesLeft, 4);
    EXPECT_EQ(scene.waveRemaining, 0);
    EXPECT_FALSE(r->hasTimer(Enemy_New14_Animation::kContactKey));
    EXPECT_FALSE(r->warnSprite);
    EXPECT_FALSE(r->isPaused()); // its node keeps running under the explosion
    EXPECT_EQ(countInScene<Explode>(), 1);
    // Dragged onto the vehicle, the dead runner does nothing to it.
    r->setPosition(car.getPosition());
    ticks(30);
    EXPECT_EQ(car.nowBlood, kVehicleHealth);
    EXPECT_EQ(sparks(car), 0);
    EXPECT_EQ(scene.enemiesLeft, 4);
}

TEST_F(SuicideRunner, ItsWeakSpotIsTheBombOnItsBack) {
    parkedBattle();
    Ptr<Enemy_New14_Animation> r = spawn<Enemy_New14_Animation>(-100, 1000, 160);
    const Rect bomb = r->getDeadlyBoundingBox();
    EXPECT_EQ(r->hitAt({bomb.midX(), bomb.midY()}), EnemyHitPart::weakSpot);
    // The bomb rides at the back: left of the middle.
    EXPECT_LT(bomb.maxX(), r->getPosition().x + r->bodyWidth / 2);
}
