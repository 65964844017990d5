// The rammer: bursts and rushes by turns from his line, the ram's push, and nothing after his death.
#include "kinds_fixture.h"

#include "enemies/Enemy_New3_Animation.h"
#include "player/effects/BulletEffect.h"
#include "player/effects/CollisionEffect.h"

using namespace kestrel;

using Rammer = KindsFixture;

namespace {
// A rammer who spawns past his line, at the lane height of the vehicle.
Ptr<Enemy_New3_Animation> atHisLine(int stopLine = 300) {
    const EnemyKindRow& row = enemyKindRow(EnemyKind::New3);
    Ptr<Enemy_Armature> e = row.spawn(SpawnDef{stopLine + 10, stopLine, 160});
    return Ptr<Enemy_New3_Animation>(dynamic_cast<Enemy_New3_Animation*>(e.get()));
}
int collisionSparks(MainCar& car) {
    int n = 0;
    for (const auto& c : car.getChildren())
        n += dynamic_cast<CollisionEffect*>(c.get()) ? 1 : 0;
    return n;
}
} // namespace

TEST_F(Rammer, AtHisLineHeBurstsWhileStillEntering) {
    parkedBattle();
    toughenVehicle(10000);
    Ptr<Enemy_New3_Animation> e = atHisLine();
    ASSERT_TRUE(e);
    ticks(1); // past his line on the first step
    EXPECT_EQ(e->state, enemy_entering);
    EXPECT_EQ(e->attackPhase(), 1);
    EXPECT_FALSE(e->hasTimer(Enemy_HumanArmature::kMoveKey));
    EXPECT_TRUE(e->warnSprite);
    EXPECT_EQ(e->homePoint, Vec2(300 - e->bodyWidth, 160));
    const float x = e->getPosition().x;
    // Eleven shots of 2 in the first 60 frames, each with its muzzle flash; then quiet.
    std::vector<int> shots;
    int health = vehicle().nowBlood;
    for (int f = 1; f <= 301; ++f) {
        ticks(1);
        if (vehicle().nowBlood != health) shots.push_back(f);
        health = vehicle().nowBlood;
        if (f == 2) {
            EXPECT_TRUE(e->bulletLine->isVisible());
            // The tracer blinks but does not pulse.
            EXPECT_EQ(e->bulletLine->actionCount(), 1u);
        }
    }
    std::vector<int> expected;
    for (int k = 5; k <= 55; k += 5)
        expected.push_back(k);
    EXPECT_EQ(shots, expected);
    // A hit of 2 leaves truncate(h - 1.2), two less.
    EXPECT_EQ(vehicle().nowBlood, 10000 - 11 * 2);
    EXPECT_FALSE(e->bulletLine->isVisible());
    EXPECT_EQ(e->getPosition().x, x); // he stood still through the bursts
    EXPECT_EQ(e->attackPhase(), 2);
}

TEST_F(Rammer, InTheTutorialHeStillFires) {
    Global::instance()->guiding1 = true;
    parkedBattle();
    toughenVehicle(10000);
    Ptr<Enemy_New3_Animation> e = atHisLine();
    ticks(1);
    EXPECT_EQ(vehicleDamageEvents(60), 11);
}

TEST_F(Rammer, TheRushRamsTheVehicleWhichIsPushedAndSettlesWhileHeBacksOff) {
    parkedBattle();
    toughenVehicle(10000);
    MainCar& car = vehicle();
    const Vec2 carSpot = car.getPosition();
    Ptr<Enemy_New3_Animation> e = atHisLine();
    ticks(1 + 301); // the whole burst phase
    ASSERT_EQ(e->attackPhase(), 2);
    const float x0 = e->getPosition().x;
    ticks(1); // the first frame of the rush phase schedules the rush
    ASSERT_TRUE(e->hasTimer(Enemy_New3_Animation::kRushKey));
    int frames = 0, health = car.nowBlood;
    float last = e->getPosition().x;
    while (e->hasTimer(Enemy_New3_Animation::kRushKey) && frames < 300) {
        ticks(1);
        ++frames;
        if (e->hasTimer(Enemy_New3_Animation::kRushKey)) {
            EXPECT_FLOAT_EQ(e->getPosition().x - last, 2.5f);
            last = e->getPosition().x;
        }
    }
    ASSERT_LT(frames, 300);
    EXPECT_GT(last, x0);
    // The ram: 30 of damage (18 after the vehicle's armour), a spark at its rear.
    EXPECT_EQ(car.nowBlood, health - 18);
    EXPECT_EQ(collisionSparks(car), 1);
    EXPECT_TRUE(e->getBoundingRect().intersects(car.getRealyBoundingRect()));
    // The vehicle is shoved forward 20 in 0.3 s...
    ticks(18);
    EXPECT_NEAR(car.getPosition().x, carSpot.x + 20, 0.5f);
    // ...and he is back at his line after 1 s, where the vehicle has settled too after 2.3 s.
    ticks(60 - 18);
    EXPECT_EQ(e->getPosition(), e->homePoint);
    ticks(100);
    EXPECT_NEAR(car.getPosition().x, 500, 0.01f);
    EXPECT_NEAR(car.getPosition().y, 155, 3.0f); // it bobs about its spot
    // One ram per rush: the rest of the phase deals nothing; then the bursts come back.
    const int after = car.nowBlood;
    while (e->attackPhase() == 2)
        ticks(1);
    EXPECT_EQ(car.nowBlood, after);
    EXPECT_EQ(e->attackPhase(), 1);
    EXPECT_EQ(vehicleDamageEvents(60), 11);
}

TEST_F(Rammer, KilledMidRushHeNeitherMovesNorRamsAgain) {
    parkedBattle();
    toughenVehicle(10000);
    MainCar& car = vehicle();
    Ptr<Enemy_New3_Animation> e = atHisLine(250);
    ticks(1 + 301 + 1 + 5);
    ASSERT_TRUE(e->hasTimer(Enemy_New3_Animation::kRushKey));
    const int health = car.nowBlood;
    kill(*e);
    EXPECT_FALSE(e->hasTimer(Enemy_New3_Animation::kRushKey));
    EXPECT_FALSE(e->hasTimer(Enemy_New3_Animation::kRushPhaseKey));
    EXPECT_FALSE(e->hasTimer(Enemy_New3_Animation::kBurstKey));
    EXPECT_EQ(e->attackPhase(), 0);
    const float x = e->getPosition().x;
    // Even if a shake or a resume moved him, nothing of his own runs on.
    e->resume();
    ticks(400);
    EXPECT_EQ(car.nowBlood, health);
    EXPECT_EQ(collisionSparks(car), 0);
    if (e->getParent()) {
        EXPECT_NEAR(e->getPosition().x, x, 11.0f); // the death shake only
    }
}

TEST_F(Rammer, KilledWhileBackingOffHeStaysWhereHeDied) {
    parkedBattle();
    toughenVehicle(10000);
    Ptr<Enemy_New3_Animation> e = atHisLine();
    ticks(1 + 301 + 1);
    while (e->hasTimer(Enemy_New3_Animation::kRushKey))
        ticks(1);
    ticks(10); // backing off
    const float x = e->getPosition().x;
    ASSERT_GT(x, e->homePoint.x + 1);
    kill(*e);
    e->resume();
    ticks(30);
    if (e->getParent()) {
        EXPECT_NEAR(e->getPosition().x, x, 11.0f);
    }
}
