// The vehicle's death sequence, the revive offer it asks for, and the revive itself.
#include "player_fixture.h"

using namespace kestrel;

namespace {
// Follows a vehicle from the hit that kills it through five blasts to the revive offer, and on
// through revive() to a second death. killedCar makes, parks and kills it, leaving the frame of
// the hit in deathFrame; runUntilReviveOffer then ticks until battle has counted an offer. The
// tests compare the vehicle's fields with what battle recorded, and the turret list is emptied
// before a death or revive so that it holds just that event's switches.
class MainCarDeath : public PlayerFixture {
protected:
    // A parked vehicle with part W at level 4, killed by one hit.
    Ptr<MainCar> killedCar() {
        Ptr<MainCar> car = makeCar(1000, 1000, 4);
        tick(80);
        // With the warning marked as shown, the hit of 5000 takes 1000 to -2000 and kills;
        // otherwise it would only warn.
        car->hongShown = 1;
        battle->turrets.clear();
        deathFrame = Stage::shared().tickCount();
        car->collisionWithEnemyBullet(5000);
        return car;
    }
    // The sequence takes about 150 frames, so the limit only ends a wait for an offer that does
    // not come; the caller still has to check revivesShown.
    void runUntilReviveOffer(int limit = 400) {
        for (int i = 0; i < limit && battle->revivesShown == 0; ++i)
            tick();
    }
    std::uint64_t deathFrame = 0;
};
} // namespace

TEST_F(MainCarDeath, DeathLatchesInvincibilityAndStopsTheTurrets) {
    Ptr<MainCar> car = killedCar();
    EXPECT_TRUE(car->isDead);
    EXPECT_TRUE(car->isWudi);
    EXPECT_EQ(car->state, mainCar_dead);
    EXPECT_EQ(played("sound1/sound/se_ohno.ogg"), 1);
    const std::vector<std::pair<int, bool>> off = {{1, false}, {2, false}, {3, false}};
    EXPECT_EQ(battle->turrets, off);
    EXPECT_EQ(car->actionCount(), 2u); // the bob and the shake
    tick(32);
    EXPECT_EQ(car->actionCount(), 1u); // the shake lasts 0.5 s

    car->collisionWithEnemyBullet(100);
    EXPECT_EQ(car->nowBlood, -2000);
    car->setWudi(false); // say the fighter strike ends now: the wreck still takes nothing
    car->collisionWithEnemyBullet(100);
    EXPECT_EQ(car->nowBlood, -2000);
}

TEST_F(MainCarDeath, FiveBlastsHalfASecondApartThenTheReviveOffer) {
    Ptr<MainCar> car = killedCar();
    runUntilReviveOffer();
    ASSERT_EQ(battle->revivesShown, 1);
    ASSERT_EQ(battle->blasts.size(), 5u);
    EXPECT_EQ(car->reviveRequests, 1);
    EXPECT_NEAR(static_cast<double>(battle->blasts[0].frame - deathFrame), 30, 1);
    for (std::size_t i = 0; i < battle->blasts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(battle->blasts[i].parent, car.get());
        EXPECT_LE(std::abs(battle->blasts[i].at.x), car->bodyWidth / 2);
        EXPECT_LE(std::abs(battle->blasts[i].at.y), car->bodyHeight / 2);
        if (i > 0) {
            EXPECT_EQ(battle->blasts[i].frame - battle->blasts[i - 1].frame, 30u);
        }
    }
    EXPECT_EQ(battle->reviveFrame, battle->blasts[4].frame);
    // Ten more blast intervals, enough for a sixth blast or a second offer to show up.
    tick(300);
    EXPECT_EQ(battle->blasts.size(), 5u);
    EXPECT_EQ(battle->revivesShown, 1);
}

TEST_F(MainCarDeath, TheSequenceRunsOnce) {
    Ptr<MainCar> car = killedCar();
    // Between the first blast, near frame 30, and the second, near 60, so the repeated death comes
    // in mid-sequence.
    tick(40);
    car->setState(mainCar_dead);
    car->collisionWithEnemyBullet(5000);
    runUntilReviveOffer();
    tick(300);
    EXPECT_EQ(battle->blasts.size(), 5u);
    EXPECT_EQ(battle->revivesShown, 1);
    EXPECT_EQ(played("sound1/sound/se_ohno.ogg"), 1);
}

TEST_F(MainCarDeath, ReviveOfferIsRecordedWithoutADialog) {
    Ptr<MainCar> car = killedCar();
    car->battle = BattleHandle(); // the battle offers no revive: the request is only counted
    // runUntilReviveOffer is no use here, as battle counts no offer; 200 frames cover the 150 or
    // so of the sequence.
    tick(200);
    EXPECT_EQ(car->reviveRequests, 1);
}

TEST_F(MainCarDeath, VehicleLeavingMidSequenceEndsIt) {
    Ptr<MainCar> car = killedCar();
    tick(45);
    ASSERT_EQ(battle->blasts.size(), 1u);
    car->removeFromParent();
    // Drops the test's own reference, so that nothing here keeps the vehicle alive while the
    // remaining blasts would be due.
    car = nullptr;
    tick(300);
    EXPECT_EQ(battle->blasts.size(), 1u);
    EXPECT_EQ(battle->revivesShown, 0);
}

TEST_F(MainCarDeath, ReviveRestoresHealthPlaceAndTurrets) {
    Ptr<MainCar> car = makeCar(150, 1000, 4); // four smokes, stage 5
    tick(80);
    car->collisionWithEnemyBullet(100); // 90: into the red
    ASSERT_EQ(battle->hong, std::vector<bool>{true});
    car->collisionWithEnemyBullet(1000);
    ASSERT_TRUE(car->isDead);
    runUntilReviveOffer();
    battle->turrets.clear();

    car->revive();
    EXPECT_FALSE(car->isDead);
    EXPECT_FALSE(car->isWudi);
    EXPECT_EQ(battle->pendingWaves, 1);
    const std::vector<std::pair<int, bool>> on = {{1, true}, {2, true}, {3, true}};
    EXPECT_EQ(battle->turrets, on);
    EXPECT_EQ(car->nowBlood, 1000);
    EXPECT_EQ(car->hongShown, 0);
    EXPECT_EQ(battle->hong.back(), false);
    EXPECT_EQ(battle->healthNumber, "1000");
    EXPECT_FLOAT_EQ(battle->healthPercent, 100);
    EXPECT_EQ(smokeCount(*car), 0);
    EXPECT_EQ(car->damageStage, 5); // not reset

    tick(61);
    EXPECT_NEAR(car->getPositionX(), 500, 1e-3);
    EXPECT_NEAR(car->getPositionY(), 155, 1.01);
}

TEST_F(MainCarDeath, AfterReviveSmokeReturnsOnlyOnceHealed) {
    Ptr<MainCar> car = killedCar();
    runUntilReviveOffer();
    car->damageStage = 5; // the stage a dying vehicle reached
    car->revive();
    // The hit tries to step on from stage 5, where nothing is left to add, so 400 gets no smoke
    // although it calls for one emitter. addFire2 works the stage out afresh from the health and
    // brings the smoke back.
    car->collisionWithEnemyBullet(1000); // 1000 -> 400
    EXPECT_EQ(car->nowBlood, 400);
    EXPECT_EQ(smokeCount(*car), 0);
    car->addFire2(); // a health pack, say
    EXPECT_EQ(smokeCount(*car), 1);
}

TEST_F(MainCarDeath, SecondDeathAfterReviveRunsTheSequenceAgain) {
    Ptr<MainCar> car = killedCar();
    runUntilReviveOffer();
    car->revive();
    // revive() set this back to 0, so without this line the hit would only warn.
    car->hongShown = 1;
    car->collisionWithEnemyBullet(5000);
    EXPECT_TRUE(car->isDead);
    // runUntilReviveOffer would return at once, since one offer is already counted.
    for (int i = 0; i < 400 && battle->revivesShown < 2; ++i)
        tick();
    EXPECT_EQ(battle->revivesShown, 2);
    EXPECT_EQ(battle->blasts.size(), 10u);
    EXPECT_EQ(car->reviveRequests, 2);
}
