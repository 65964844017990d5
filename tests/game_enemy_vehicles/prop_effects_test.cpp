// What each supply truck's prop does to the battle when it lands on the HUD.
#include "vehicle_fixture.h"

#include "enemies/Car_Prop_Armature.h"

#include <string>

using namespace kestrel;

namespace {

using PropEffects = BattleFieldFixture;

TEST_F(PropEffects, TheHealthPackHealsTwoHundredTheMoneyPaysTwoHundredTheAmmunitionFillsTheMagazine) {
    MainScene& scene = battle(1, 3);
    MainCar& car = vehicle();
    car.maxBlood = 1000;
    car.nowBlood = 300;
    scene.gun.clipAmmo = 1;
    const int money = scene.money;
    // Calls addProb directly, so the truck need not be destroyed first. The truck leaves at once
    // and the 120 frames give the prop time to land, so its effect must not depend on the truck.
    auto land = [&](const char* className) {
        Ptr<Car_Armature> truck = spawnCar(className, 300, 100, 0);
        dynamic_cast<Car_Prop_Armature*>(truck.get())->addProb();
        truck->removeSelf();
        ticks(120);
    };

    land("Car_Prop_Armature1");
    EXPECT_EQ(car.nowBlood, 500);
    EXPECT_EQ(scene.money, money);
    EXPECT_EQ(scene.gun.clipAmmo, 1);

    land("Car_Prop_Armature2");
    EXPECT_EQ(scene.money, money + 200);
    // The new sum must also be in the saved settings, not just in the running scene.
    EXPECT_EQ(settings().getInt("money"), money + 200);
    EXPECT_EQ(car.nowBlood, 500);

    land("Car_Prop_Armature3");
    EXPECT_EQ(scene.gun.clipAmmo, scene.gun.clipSize);
    EXPECT_EQ(scene.money, money + 200);

    // A health pack never heals past the maximum.
    car.nowBlood = 950;
    land("Car_Prop_Armature1");
    // 950 + 200 would be 1150, so the gain is cut to 50.
    EXPECT_EQ(car.nowBlood, 1000);
}

TEST_F(PropEffects, TheMotorbikesBodyBoxesChangeForEveryMotorbikeAtOnce) {
    MainScene& scene = battle(1, 3);
    Ptr<Car_Armature> a = spawnCar("Car_Armature8", 800, 60, 0);
    Ptr<Car_Armature> b = spawnCar("Car_Armature8", 800, 100, 0);
    // A copy taken before the rebuild, to compare with the moto_5 boxes; were the two equal, the
    // checks after the rebuild would prove nothing.
    std::vector<Rect> riding = a->getBoundingBox();
    std::vector<Rect> leaning;
    scene.setRect("moto_5", leaning);
    ASSERT_FALSE(leaning.empty());
    ASSERT_NE(riding, leaning);
    // List 25 is the one Car_Armature8 reads, so a single rebuild reaches both bikes.
    scene.rebuildBodyBoxList(25, "moto_5");
    EXPECT_EQ(a->getBoundingBox(), leaning);
    EXPECT_EQ(b->getBoundingBox(), leaning);
    // Rebuilt, not appended to.
    scene.rebuildBodyBoxList(25, "moto_5");
    EXPECT_EQ(b->getBoundingBox(), leaning);
}

} // namespace
