// The vehicle's health: the armour's 60 % rule, the warning hit, death at zero, invincibility and
// the damage smoke derived from the health.
#include "player_fixture.h"

#include <cmath>

using namespace kestrel;

namespace {
// Checks how a hit turns into lost health and what follows from it: the warning, death, the shown
// number and percentage, the smoke and the dying sound. The tests make a vehicle with a given
// health and maximum, strike it through collisionWithEnemyBullet or write nowBlood and call
// addFire2, then read its fields and what battle and audio recorded. While hongShown is 0, the
// first hit below 30 % warns and does not kill, so tests that need another outcome set it to 1
// beforehand.
struct HitCase {
    int start, max, hongShown, damage;
    int expected;
    bool dies;
};
} // namespace

using MainCarDamage = PlayerFixture;

// The new health is the start minus 0.6 times the damage, with the fraction dropped after the
// subtraction and not from the loss: a hit of 3 on 100 gives 98.2 and so 98, where truncating the
// loss of 1.8 first would give 99.
TEST_F(MainCarDamage, EveryHitLosesSixtyPercentTruncatedInSinglePrecision) {
    const HitCase cases[] = {
        {100, 100, 0, 1, 99, false},   // 99.4
        {100, 100, 0, 3, 98, false},   // 98.2
        {100, 100, 0, 10, 94, false},  // 6 is exact in single precision
        {100, 100, 0, 100, 39, false}, // the single-precision product is a hair above 60
        {1000, 1000, 0, 7, 995, false}, {500, 1000, 0, 0, 500, false},
        {1, 100, 1, 2, 0, true}, // -0.2 truncates to 0, which kills
        {5, 100, 1, 9, 0, true}, // -0.4 as well
        {10, 100, 1, 15, 1, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "/" << c.max << " hit " << c.damage);
        Ptr<MainCar> car = makeCar(c.start, c.max);
        car->hongShown = c.hongShown;
        car->collisionWithEnemyBullet(c.damage);
        EXPECT_EQ(car->nowBlood, c.expected);
        EXPECT_EQ(car->isDead, c.dies);
        car->removeFromParent();
    }
}

TEST_F(MainCarDamage, HudFollowsEveryHit) {
    Ptr<MainCar> car = makeCar(1000, 1000);
    car->collisionWithEnemyBullet(100);
    // 100 * 0.6 is a hair above 60 here too, but single-precision values near 940 lie about
    // 0.00006 apart, so the excess is rounded away and the result is 940, not 939.
    EXPECT_EQ(battle->healthNumber, "940");
    EXPECT_FLOAT_EQ(battle->healthPercent, 94);
    EXPECT_TRUE(battle->hong.empty());
}

TEST_F(MainCarDamage, FirstHitIntoTheRedWarnsInsteadOfKilling) {
    Ptr<MainCar> car = makeCar(400, 1000);
    // 400 - 600: the vehicle would be dead, but this hit only raises the warning.
    car->collisionWithEnemyBullet(1000);
    EXPECT_EQ(car->nowBlood, -200);
    EXPECT_FALSE(car->isDead);
    EXPECT_EQ(battle->hong, std::vector<bool>{true});
    EXPECT_EQ(car->hongShown, 1);
    // The number shows the raw negative health after a warning hit, while the percentage stops at
    // 0. Once the vehicle is dead the number reads 0 as well.
    EXPECT_EQ(battle->healthNumber, "-200");
    EXPECT_FLOAT_EQ(battle->healthPercent, 0);

    car->collisionWithEnemyBullet(1);
    EXPECT_TRUE(car->isDead);
    EXPECT_EQ(car->state, mainCar_dead);
    EXPECT_EQ(battle->healthNumber, "0");
    EXPECT_FLOAT_EQ(battle->healthPercent, 0);
    EXPECT_EQ(battle->hong.size(), 1u);
}

// The limit is strict: 300 of 1000 does not warn, 298 does. The further hit to 292 adds no second
// entry, because the warning is already marked as shown.
TEST_F(MainCarDamage, WarningIsRaisedOnceAndOnlyBelowThirtyPercent) {
    Ptr<MainCar> car = makeCar(1000, 1000);
    car->collisionWithEnemyBullet(1166); // 1000 - 699.6 = 300.4 -> 300: exactly 30 %, no warning
    EXPECT_EQ(car->nowBlood, 300);
    EXPECT_TRUE(battle->hong.empty());
    car->collisionWithEnemyBullet(2); // 298.8 -> 298
    EXPECT_EQ(battle->hong, std::vector<bool>{true});
    car->collisionWithEnemyBullet(10);
    EXPECT_EQ(car->nowBlood, 292);
    EXPECT_EQ(battle->hong.size(), 1u);
}

TEST_F(MainCarDamage, InvincibleVehicleTakesNoDamage) {
    Ptr<MainCar> car = makeCar(1000, 1000);
    car->setWudi(true);
    car->collisionWithEnemyBullet(5000);
    EXPECT_EQ(car->nowBlood, 1000);
    EXPECT_EQ(battle->healthNumber, "1000");
    car->setWudi(false);
    car->collisionWithEnemyBullet(10);
    EXPECT_EQ(car->nowBlood, 994);
}

TEST_F(MainCarDamage, InvincibilityShowsAndRemovesItsOverlay) {
    Ptr<MainCar> car = makeCar(1000, 1000);
    car->setWudi(true);
    Sprite* glow = car->wudiSprite.get();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getParent(), car.get());
    EXPECT_EQ(glow->zOrder(), 999);
    tick(2);
    EXPECT_EQ(glow->getPictureName(), "carAddBlood0.png");
    // 0.15 s is 9 frames at 60 a second, so 11 ticks in all fall well inside the second picture's
    // time, frames 9 to 18.
    tick(9); // 0.15 s a frame
    EXPECT_EQ(car->wudiSprite->getPictureName(), "carAddBlood1.png");
    car->setWudi(true); // again: still one overlay
    int overlays = 0;
    for (const auto& child : car->getChildren())
        overlays += child->zOrder() == 999 ? 1 : 0;
    EXPECT_EQ(overlays, 1);
    car->setWudi(false);
    EXPECT_FALSE(car->isWudi);
    EXPECT_EQ(car->wudiSprite.get(), nullptr);
}

TEST_F(MainCarDamage, ZeroMaximumNeverDividesByZero) {
    Ptr<MainCar> car = makeCar(0, 0);
    EXPECT_FLOAT_EQ(battle->healthPercent, 0);
    EXPECT_EQ(car->healthRatio(), 0.0f);
    EXPECT_EQ(smokeCount(*car), 0);
    car->collisionWithEnemyBullet(10); // warns first
    EXPECT_FALSE(car->isDead);
    car->collisionWithEnemyBullet(10);
    EXPECT_TRUE(car->isDead);
    // 0 / 0 in floating point gives NaN without raising an error, so it has to be looked for
    // explicitly.
    EXPECT_FALSE(std::isnan(battle->healthPercent));
}

TEST_F(MainCarDamage, ResultsBeyondIntAreClampedNotUndefined) {
    Ptr<MainCar> car = makeCar(1000, 1000);
    car->hongShown = 1;
    car->nowBlood = 2147483000;
    // A negative damage adds health: about 1288490000 on top of 2147483000 is far beyond int, and
    // converting such a float to int is undefined in C++.
    car->collisionWithEnemyBullet(-2147483647);
    EXPECT_GT(car->nowBlood, 2147483000);
    car->nowBlood = -2147483000;
    car->collisionWithEnemyBullet(2147483647);
    EXPECT_LT(car->nowBlood, -2147483000);
    EXPECT_TRUE(car->isDead);
}

// A vehicle made with low health goes straight to its stage, with one emitter fewer than the stage
// number. The rows sit on both sides of the borders: 333 of 1000 still has one emitter and 332 has
// two, 250 two and 249 three, 200 three and 199 four.
TEST_F(MainCarDamage, SmokeStagesFromTheSavedHealth) {
    struct Case {
        int nowBlood;
        int emitters;
        int stage;
        bool dyingSound;
    };
    const Case cases[] = {
        {1000, 0, 1, false}, {501, 0, 1, false}, {500, 0, 1, false}, // exactly half: no smoke yet
        {400, 1, 2, false},  {334, 1, 2, false}, {333, 1, 2, false}, {332, 2, 3, false},
        {300, 2, 3, false},  {250, 2, 3, false}, {249, 3, 4, false}, {200, 3, 4, false},
        {199, 4, 5, true},   {150, 4, 5, true},  {1, 4, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "nowBlood " << c.nowBlood);
        // played() would otherwise still count the sound from an earlier row.
        audio->clearEvents();
        Ptr<MainCar> car = makeCar(c.nowBlood, 1000);
        EXPECT_EQ(smokeCount(*car), c.emitters);
        EXPECT_EQ(car->damageStage, c.stage);
        EXPECT_EQ(played("sound1/sound/beDeading.ogg"), c.dyingSound ? 1 : 0);
        car->removeFromParent();
    }
}

TEST_F(MainCarDamage, SmokeSlotsUseLightThenHeavySmokeOverTheBody) {
    ParticleConfig light, heavy;
    ASSERT_TRUE(loadParticleConfig("yanwu_1.plist", light));
    ASSERT_TRUE(loadParticleConfig("yanwu_2.plist", heavy));
    // The particle count is what tells the two kinds of smoke apart below, so it must differ
    // between them.
    ASSERT_NE(light.totalParticles, heavy.totalParticles);
    Ptr<MainCar> car = makeCar(150, 1000);
    const int expected[4] = {light.totalParticles, light.totalParticles, heavy.totalParticles,
                             heavy.totalParticles};
    for (int slot = 0; slot < 4; ++slot) {
        ParticleSystem* p = car->smoke[slot].get();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getParent(), car.get());
        EXPECT_EQ(p->zOrder(), 10);
        EXPECT_EQ(p->getTotalParticles(), expected[slot]);
        // getRandPosition: 20 + [0, 240) and 20 + [0, 60) from the body's lower-left in its own space.
        const Vec2 at = p->getPosition();
        EXPECT_GE(at.x, 20 - car->bodyWidth / 2);
        EXPECT_LT(at.x, 260 - car->bodyWidth / 2);
        EXPECT_GE(at.y, 20 - car->bodyHeight / 2);
        EXPECT_LT(at.y, 80 - car->bodyHeight / 2);
        EXPECT_EQ(p->getRotationSkewY(), 0);
    }
}

TEST_F(MainCarDamage, HitsAdvanceTheSmokeOneStageAtATime) {
    Ptr<MainCar> car = makeCar(1000, 1000);
    car->hongShown = 1;                  // keep the warning hit out of the way
    car->collisionWithEnemyBullet(1499); // 1000 - 899.4 -> 100: health calls for stage 5
    EXPECT_EQ(car->nowBlood, 100);
    EXPECT_EQ(car->damageStage, 2);
    EXPECT_EQ(smokeCount(*car), 1);
    const int more[] = {2, 3, 4, 4};
    for (int expected : more) {
        // A hit of 0 leaves the health at 100 but still runs the smoke step, so the emitters grow
        // by one a hit until the four slots are full.
        car->collisionWithEnemyBullet(0);
        EXPECT_EQ(smokeCount(*car), expected);
    }
    EXPECT_EQ(car->damageStage, 5);
    EXPECT_EQ(played("sound1/sound/beDeading.ogg"), 1);
}

TEST_F(MainCarDamage, HealingRederivesTheSmoke) {
    Ptr<MainCar> car = makeCar(150, 1000);
    ASSERT_EQ(smokeCount(*car), 4);
    const unsigned dying = car->dyingSoundId;
    ASSERT_NE(dying, 0u);
    ASSERT_TRUE(audio->isSoundActive(dying));

    car->nowBlood = 300; // a health pack
    car->addFire2();
    // Stage 2 re-derived, then one step on to what 300 calls for: the heavy smoke goes.
    EXPECT_EQ(car->damageStage, 3);
    EXPECT_EQ(smokeCount(*car), 2);
    // Slots fill from 0 upwards, so two emitters mean slots 0 and 1, and the heavy smoke from slot
    // 2 on is gone.
    EXPECT_FALSE(car->smoke[2]);
    EXPECT_FALSE(audio->isSoundActive(dying));

    car->nowBlood = 501;
    car->addFire2();
    EXPECT_EQ(car->damageStage, 1);
    EXPECT_EQ(smokeCount(*car), 0);

    car->nowBlood = 400;
    car->addFire2();
    EXPECT_EQ(car->damageStage, 2);
    EXPECT_EQ(smokeCount(*car), 1);
}

TEST_F(MainCarDamage, MirroredBattleTurnsTheSmoke) {
    // Set before makeCar, since a vehicle this badly damaged gets its smoke while it is being
    // made.
    battle->mirror = true;
    Ptr<MainCar> car = makeCar(150, 1000);
    for (const auto& slot : car->smoke) {
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->getRotationSkewY(), 180);
        EXPECT_EQ(slot->getAngle(), 50);
    }
}
