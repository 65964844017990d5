// The survival stage: its three vehicle lanes after the survival banner, and its end after 60 s with
// the victory banner.
#include "vehicle_fixture.h"

#include "player/effects/WinNode.h"

#include <set>
#include <string>

using namespace kestrel;

namespace {

using SurvivalStage = BattleFieldFixture;

TEST_F(SurvivalStage, AfterTheBannerAllThreeLanesSendTheirFirstVehiclesOnTheSecondFrame) {
    MainScene& scene = battle(2, 5);
    // The start of the battle sends nothing: the survival stage's vehicles wait for its banner.
    scene.scheduleVehicleWaves();
    EXPECT_FALSE(scene.hasTimer("addCar") || scene.hasTimer("addCar2") || scene.hasTimer("addCarHelp"));
    ticks(30);
    EXPECT_TRUE(cars().empty());
    scene.survivalBannerDone();
    EXPECT_TRUE(scene.hasTimer("addCar2"));
    EXPECT_TRUE(scene.hasTimer("addCar"));
    EXPECT_TRUE(scene.hasTimer("updateWin"));
    ticks(1);
    EXPECT_TRUE(cars().empty());
    ticks(1);
    EXPECT_EQ(scene.vehicleWaves.carFrames, 0);
    EXPECT_EQ(scene.vehicleWaves.laneFrames1, 0);
    EXPECT_EQ(scene.vehicleWaves.laneFrames2, 0);
    ASSERT_GE(cars().size(), 3u);
    // Every lane's first vehicle wrote the lane's next wait.
    for (int w : scene.vehicleWaves.laneCooldown)
        EXPECT_GE(w, 200);
}

TEST_F(SurvivalStage, EachSurvivalLaneWaitsForTheLastVehicleCreatedInIt) {
    MainScene& scene = battle(1, 5);
    scene.survivalBannerDone();
    ticks(2);
    for (int lane : {1, 2}) {
        SCOPED_TRACE(lane);
        const int& frames = lane == 1 ? scene.vehicleWaves.laneFrames1 : scene.vehicleWaves.laneFrames2;
        EXPECT_EQ(frames, 0);
    }
    // Lane 2 alone: keep lane 1 and the main lane from spawning, and follow lane 2's waits.
    for (int spawn = 0; spawn < 3; ++spawn) {
        scene.vehicleWaves.laneFrames1 = -100000;
        scene.vehicleWaves.carFrames = -100000;
        const int wait = scene.vehicleWaves.laneCooldown[2];
        SCOPED_TRACE("wait " + std::to_string(wait));
        ticks(wait + 1);
        EXPECT_EQ(scene.vehicleWaves.laneFrames2, wait + 1);
        std::set<Car_Armature*> before;
        for (Car_Armature* c : cars())
            before.insert(c);
        ticks(1);
        EXPECT_EQ(scene.vehicleWaves.laneFrames2, 0);
        int sent = 0;
        for (Car_Armature* c : cars())
            if (!before.count(c)) {
                ++sent;
                EXPECT_GE(c->baseY, 140 + 50); // lane 2's vehicles ride at its height and above
            }
        EXPECT_GT(sent, 0);
    }
}

TEST_F(SurvivalStage, SixtySecondsLaterTheVictoryBannerStartsOnce) {
    MainScene& scene = battle(3, 5);
    MainCar& car = vehicle();
    car.nowBlood = 77;
    scene.survivalBannerDone();
    ticks(1);
    EXPECT_EQ(scene.battleHud.timerMinutesText, "01");
    EXPECT_EQ(scene.battleHud.timerSecondsText, "00");
    ticks(3600);
    EXPECT_FALSE(scene.winStarted);
    EXPECT_EQ(scene.winNode.get(), nullptr);
    EXPECT_FALSE(car.isWudi);
    ticks(1); // the 3602nd frame of counting
    EXPECT_TRUE(scene.winStarted);
    ASSERT_NE(scene.winNode.get(), nullptr);
    EXPECT_NE(dynamic_cast<WinNode*>(scene.winNode.get()), nullptr);
    EXPECT_TRUE(car.isWudi);
    EXPECT_EQ(settings().getInt("nowBlood"), 77);
    EXPECT_FALSE(scene.hasTimer("updateWin"));
    const int won = scene.winFrames;
    // The vehicles keep coming under the banner; the clock has stopped.
    ticks(60 * 7);
    EXPECT_EQ(scene.winFrames, won);
    EXPECT_TRUE(scene.hasTimer("addCar"));
    EXPECT_TRUE(scene.hasTimer("addCar2"));
    // The banner has played: the victory dialog is asked for, once.
    EXPECT_EQ(scene.winLayerRequests, 1);
    EXPECT_EQ(scene.winNode.get(), nullptr);
    scene.startVictory();
    ticks(60 * 7);
    EXPECT_EQ(scene.winLayerRequests, 1);
}

TEST_F(SurvivalStage, VehiclesEscapingAndDestroyedLeaveTheStagesCountsAlone) {
    MainScene& scene = battle(1, 5);
    scene.enemiesLeft = 12;
    Ptr<Car_Armature> away = spawnCar("Car_Prop_Armature1", 790, 60, 1);
    Ptr<Car_Armature> hit = spawnCar("Car_Armature2", 300, 60, 2);
    EXPECT_EQ(scene.vehicleWaves.laneCooldown[1], 200);
    ticks(3);
    EXPECT_EQ(scene.carsEscaped, 1);
    EXPECT_TRUE(hit->collisionWithCarBullet(hit->maxBlood));
    scene.enemies.erase(hit.get());
    ticks(120);
    EXPECT_EQ(scene.enemiesLeft, 12);
    EXPECT_EQ(scene.killCount, 0);
    EXPECT_EQ(scene.waveRemaining, 0);
    EXPECT_EQ(scene.carsEscaped, 1);
    // Health below 100 (50 x 1.4 x 0.7) pays one coin of 4, doubled on the survival stage.
    EXPECT_LT(hit->maxBlood, 100);
    EXPECT_EQ(scene.earnedMoney, 8);
}

} // namespace
