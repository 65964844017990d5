// The vehicle's death sequence, the revive offer it asks for, and the revive itself.
#include "player_fixture.h"

using namespace kestrel;

namespace {
class MainCarDeath : public PlayerFixture {
protected:
    // A parked vehicle with part W at level 4, killed by one hit.
    Ptr<MainCar> killedCar() {
        Ptr<MainCar> car = makeCar(1000, 1000, 4);
        tick(80);
        car->hongShown = 1;
        turrets.clear();
        deathFrame = Stage::shared().getTotalFrames();
        car->collisionWithEnemyBullet(5000);
        return car;
    }
    void runUntilReviveOffer(int limit = 400) {
        for (int i = 0; i < limit && revivesShown == 0; ++i)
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
    EXPECT_EQ(turrets, off);
    EXPECT_EQ(car->getNumberOfRunningActions(), 2u); // the bob and the shake
    tick(32);
    EXPECT_EQ(car->getNumberOfRunningActions(), 1u); // the shake lasts 0.5 s

    car->collisionWithEnemyBullet(100);
    EXPECT_EQ(car->nowBlood, -2000);
    car->setWudi(false); // say the fighter strike ends now: the wreck still takes nothing
    car->collisionWithEnemyBullet(100);
    EXPECT_EQ(car->nowBlood, -2000);
}

TEST_F(MainCarDeath, FiveBlastsHalfASecondApartThenTheReviveOffer) {
    Ptr<MainCar> car = killedCar();
    runUntilReviveOffer();
    ASSERT_EQ(revivesShown, 1);
    ASSERT_EQ(blasts.size(), 5u);
    EXPECT_EQ(car->reviveRequests, 1);
    EXPECT_NEAR(static_cast<double>(blasts[0].frame - deathFrame), 30, 1);
    for (std::size_t i = 0; i < blasts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blasts[i].parent, car.get());
        EXPECT_LE(std::abs(blasts[i].at.x), car->bodyWidth / 2);
        EXPECT_LE(std::abs(blasts[i].at.y), car->bodyHeight / 2);
        if (i > 0) {
            EXPECT_EQ(blasts[i].frame - blasts[i - 1].frame, 30u);
        }
    }
    EXPECT_EQ(reviveFrame, blasts[4].frame);
    tick(300);
    EXPECT_EQ(blasts.size(), 5u);
    EXPECT_EQ(revivesShown, 1);
}

TEST_F(MainCarDeath, TheSequenceRunsOnce) {
    Ptr<MainCar> car = killedCar();
    tick(40);
    car->setState(mainCar_dead);
    car->collisionWithEnemyBullet(5000);
    runUntilReviveOffer();
    tick(300);
    EXPECT_EQ(blasts.size(), 5u);
    EXPECT_EQ(revivesShown, 1);
    EXPECT_EQ(played("sound1/sound/se_ohno.ogg"), 1);
}

TEST_F(MainCarDeath, ReviveOfferIsRecordedWithoutADialog) {
    link.showRevive = nullptr;
    link.explodeBoss = nullptr;
    Ptr<MainCar> car = killedCar();
    tick(200);
    EXPECT_EQ(car->reviveRequests, 1);
}

TEST_F(MainCarDeath, VehicleLeavingMidSequenceEndsIt) {
    Ptr<MainCar> car = killedCar();
    tick(45);
    ASSERT_EQ(blasts.size(), 1u);
    car->removeFromParent();
    car = nullptr;
    tick(300);
    EXPECT_EQ(blasts.size(), 1u);
    EXPECT_EQ(revivesShown, 0);
}

TEST_F(MainCarDeath, ReviveRestoresHealthPlaceAndTurrets) {
    Ptr<MainCar> car = makeCar(150, 1000, 4); // four smokes, stage 5
    tick(80);
    car->collisionWithEnemyBullet(100); // 90: into the red
    ASSERT_EQ(hong, std::vector<bool>{true});
    car->collisionWithEnemyBullet(1000);
    ASSERT_TRUE(car->isDead);
    runUntilReviveOffer();
    turrets.clear();

    car->revive();
    EXPECT_FALSE(car->isDead);
    EXPECT_FALSE(car->isWudi);
    EXPECT_EQ(pendingWaves, 1);
    const std::vector<std::pair<int, bool>> on = {{1, true}, {2, true}, {3, true}};
    EXPECT_EQ(turrets, on);
    EXPECT_EQ(car->nowBlood, 1000);
    EXPECT_EQ(car->hongShown, 0);
    EXPECT_EQ(hong.back(), false);
    EXPECT_EQ(bloodAtlas->getString(), "1000");
    EXPECT_FLOAT_EQ(bloodBar->getPercent(), 100);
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
    car->hongShown = 1;
    car->collisionWithEnemyBullet(5000);
    EXPECT_TRUE(car->isDead);
    for (int i = 0; i < 400 && revivesShown < 2; ++i)
        tick();
    EXPECT_EQ(revivesShown, 2);
    EXPECT_EQ(blasts.size(), 10u);
    EXPECT_EQ(car->reviveRequests, 2);
}
