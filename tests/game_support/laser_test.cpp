// The vehicle's beam: a second of charge, one strike of the band in front of the vehicle, the beam's
// frames, and the enemy list kept safe while the strike kills.
#include "support_fixture.h"

using namespace kestrel;

using CarLaserTest = SupportFixture;

namespace {
constexpr Vec2 kEmitter{544.5f, 249};
constexpr int kBeamDamage = 11; // to each enemy in the band, as a weak-spot hit
} // namespace

TEST_F(CarLaserTest, ChargesForASecondThenStrikesOnceAndHides) {
    Ptr<CarLaser> laser = CarLaser::create(kEmitter, link);
    battleLayer->addChild(laser, 303);
    EXPECT_FALSE(laser->isVisible());
    EXPECT_FLOAT_EQ(laser->getRotationSkewY(), 180);
    EXPECT_EQ(laser->getPictureName(), "npc18_5.png");
    StandInEnemy* target = addEnemy({200, 240}, 40, 100);

    laser->_start();
    EXPECT_TRUE(laser->isVisible());
    tick(30);
    EXPECT_GT(laser->getScale(), 1.4f);
    EXPECT_LT(laser->getScale(), 1.6f);
    tick(29); // 59 frames: still charging
    EXPECT_EQ(target->hurtBlood, 0);
    EXPECT_EQ(laser->pivot(), Vec2(0.5f, 0.5f));

    tick(); // frame 60: the beam
    EXPECT_EQ(target->hurtBlood, kBeamDamage);
    EXPECT_EQ(laser->pivot(), Vec2(0.02f, 0.5f));
    EXPECT_FLOAT_EQ(laser->getScale(), 1);
    tick();
    EXPECT_EQ(laser->getPictureName(), "npc18_2.png");
    EXPECT_FLOAT_EQ(laser->size().width, 600);

    tick(34); // frame 95: the last beam frame still shows
    EXPECT_TRUE(laser->isVisible());
    EXPECT_EQ(laser->getPictureName(), "npc18_4.png");
    tick(); // frame 96: 0.6 s of beam are over
    EXPECT_FALSE(laser->isVisible());
    EXPECT_FALSE(laser->isFiring());
    EXPECT_EQ(laser->pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(laser->getPictureName(), "npc18_5.png");
    tick(200);
    EXPECT_EQ(target->hurtBlood, kBeamDamage) << "one firing strikes once";
}

TEST_F(CarLaserTest, StrikesExactlyTheBandInFrontOfTheVehicle) {
    struct Case {
        float y, height;
        bool struck;
    } const cases[] = {
        {300, 50, false},   // standing on the band's top edge
        {299.5f, 5, true},  // just under it
        {200, 33, false},   // top exactly at 233
        {200, 33.5f, true}, // top just above 233
        {150, 200, true},   // taller than the band
        {100, 100, false},  // wholly below
        {320, 10, false},   // wholly above
    };
    Ptr<CarLaser> laser = CarLaser::create(kEmitter, link);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " height " << c.height);
        battle->enemies.clear();
        StandInEnemy* e = addEnemy({-50, c.y}, c.height, 100);
        laser->strikeBand();
        EXPECT_EQ(e->hurtBlood, c.struck ? kBeamDamage : 0);
    }
}

TEST_F(CarLaserTest, KillsLeaveTheListAfterThePassAndTheRestStay) {
    StandInEnemy* weak1 = addEnemy({100, 250}, 40, 11);
    StandInEnemy* strong = addEnemy({200, 250}, 40, 100);
    StandInEnemy* weak2 = addEnemy({300, 250}, 40, 5);
    StandInEnemy* below = addEnemy({400, 100}, 40, 5);
    // Until the pass is over, every victim stays listed.
    weak2->onDeath = [&] { EXPECT_EQ(battle->enemies.size(), 4u); };

    Ptr<CarLaser> laser = CarLaser::create(kEmitter, link);
    EXPECT_EQ(laser->strikeBand(), 2);
    EXPECT_EQ(battle->enemies.size(), 2u);
    EXPECT_TRUE(battle->enemies.contains(strong));
    EXPECT_TRUE(battle->enemies.contains(below));
    EXPECT_EQ(weak1->deaths, 1);
    EXPECT_EQ(weak2->deaths, 1);
    EXPECT_EQ(strong->hurtBlood, kBeamDamage);
    EXPECT_EQ(strong->deaths, 0);
    // The killed stay in the scene for their death; only the list lets them go.
    EXPECT_EQ(weak1->getParent(), battleLayer.get());
}

TEST_F(CarLaserTest, EnemiesThatLeftOrDiedAreNeverTouched) {
    StandInEnemy* boss = addEnemy({100, 250}, 40, 11);
    StandInEnemy* minion = addEnemy({150, 250}, 40, 100);
    StandInEnemy* alreadyDead = addEnemy({200, 250}, 40, 100);
    alreadyDead->state = enemy_dead; // died on its own and not yet taken off the list
    // A death that takes another enemy off the list during the pass.
    boss->onDeath = [&] { battle->enemies.erase(minion); };

    Ptr<CarLaser> laser = CarLaser::create(kEmitter, link);
    laser->strikeBand();
    EXPECT_EQ(boss->deaths, 1);
    EXPECT_EQ(minion->hurtBlood, 0);
    EXPECT_EQ(alreadyDead->hurtBlood, 0);
    EXPECT_EQ(alreadyDead->deaths, 0);
    EXPECT_FALSE(battle->enemies.contains(boss));
}

TEST_F(CarLaserTest, AnEnemyDestroyedDuringTheChargeIsDropped) {
    Ptr<CarLaser> laser = CarLaser::create(kEmitter, link);
    battleLayer->addChild(laser, 303);
    StandInEnemy* survivor = addEnemy({100, 250}, 40, 100);
    Weak<StandInEnemy> doomed = addEnemy({200, 250}, 40, 100);
    laser->_start();
    tick(30);
    // Gone for good while the beam charges: off the list and out of the scene.
    battle->enemies.erase(doomed.get());
    doomed->removeFromParent();
    tick();
    ASSERT_FALSE(doomed);
    tick(29);
    EXPECT_EQ(survivor->hurtBlood, kBeamDamage);
    EXPECT_EQ(battle->enemies.size(), 1u);
}

TEST_F(CarLaserTest, FiringAgainRestartsTheChargeAndStrikesOncePerFiring) {
    Ptr<CarLaser> laser = CarLaser::create(kEmitter, link);
    battleLayer->addChild(laser, 303);
    StandInEnemy* target = addEnemy({100, 250}, 40, 1000);
    laser->_start();
    tick(40);
    laser->_start(); // before the first charge is over
    tick(59);
    EXPECT_EQ(target->hurtBlood, 0);
    tick();
    EXPECT_EQ(target->hurtBlood, kBeamDamage);
    tick(41); // hidden again at 96 frames; the turret fires every 101
    EXPECT_FALSE(laser->isVisible());
    laser->_start();
    tick(60);
    EXPECT_EQ(target->hurtBlood, 2 * kBeamDamage);
}

TEST_F(CarLaserTest, WithoutABattleItFiresAtNothing) {
    BattleHandle none;
    Ptr<CarLaser> laser = CarLaser::create(kEmitter, none);
    battleLayer->addChild(laser, 303);
    addEnemy({100, 250}, 40, 100);
    EXPECT_EQ(laser->strikeBand(), 0);
    laser->_start();
    tick(100);
    EXPECT_FALSE(laser->isVisible());

    // A battle that has gone reads as no battle: no enemies.
    BattleHandle gone = FakeBattle::create()->handle();
    EXPECT_EQ(CarLaser::create(kEmitter, gone)->strikeBand(), 0);
}
