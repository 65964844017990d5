// The weapons inside a real battle scene: what its battle link reads and changes, the beam and the
// strike run through it, and a battle that goes away under them.
#include "support_fixture.h"

#include "battle/MainScene.h"
#include "player/support/CarDaoDan_Explode.h"
#include "player/support/MainCar_DaoDan.h"
#include "player/support/ZhanDouji.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
// The battle scene as construction leaves it, without the set-up that loads the gun and the HUD.
class BareBattle : public MainScene {
public:
    BareBattle() = default;
};

class BattleLinkTest : public SupportFixture {
protected:
    void SetUp() override {
        SupportFixture::SetUp();
        settings().setInt("nowBlood", 1000);
        settings().setInt("blood", 1000);
        scene = make<BareBattle>();
        root->addChild(scene);
        Global::instance()->mainScene = scene.get();
        Ptr<MainCar> car = MainCar::create();
        scene->mainCar = car.get();
    }
    void TearDown() override {
        if (scene) scene->enemies.clear();
        scene.reset();
        SupportFixture::TearDown();
    }
    MainCar* car() const { return scene->mainCar.get(); }
    // A stand-in enemy; it joins the battle's scene and list by itself.
    StandInEnemy* battleEnemy(Vec2 at, float height, int maxHealth) {
        return StandInEnemy::create(at, height, maxHealth).get();
    }
    Ptr<BareBattle> scene;
};
} // namespace

TEST_F(BattleLinkTest, TheLinkReadsAndChangesTheLiveBattle) {
    BattleHandle battle = Global::instance()->mainScene;
    ASSERT_TRUE(battle.live());
    EXPECT_EQ(battle.get(), scene.get());
    EXPECT_EQ(battle.link().battleLayer(), scene.get());
    EXPECT_EQ(&battle.link().enemyList(), &scene->enemies);
    EXPECT_EQ(battle.link().vehicle(), car());

    EXPECT_FALSE(battle.link().vehicleView().isWudi);
    battle.link().setVehicleInvincible(true);
    EXPECT_TRUE(car()->isWudi);
    EXPECT_NE(car()->wudiSprite.get(), nullptr);
    EXPECT_TRUE(battle.link().vehicleView().isWudi);

    EXPECT_FALSE(battle.link().victoryStarted());
    scene->startVictory();
    EXPECT_TRUE(battle.link().victoryStarted());

    scene->bombReady = false;
    battle.link().setBombReady();
    EXPECT_TRUE(scene->bombReady);

    // Once the battle has gone, the handle reads as no battle and changes nothing.
    scene->removeFromParent();
    scene.reset();
    tick();
    EXPECT_FALSE(battle.live());
    EXPECT_EQ(battle.get(), nullptr);
    BattleLink& none = battle.link();
    EXPECT_EQ(none.battleLayer(), nullptr);
    EXPECT_TRUE(none.enemyList().empty());
    EXPECT_FALSE(none.vehicleView().present);
    EXPECT_FALSE(none.victoryStarted());
    none.setVehicleInvincible(false);
    none.setBombReady();
    none.collisionWithBomb({0, 0, 800, 480}, 11);
    none.EnemyHurtOfZDJ();
    EXPECT_EQ(Global::instance()->mainScene.get(), nullptr);
}

TEST_F(BattleLinkTest, TheBeamStrikesTheBattlesEnemiesAndTakesTheKilledOffItsList) {
    StandInEnemy* weak = battleEnemy({100, 250}, 40, 11);
    StandInEnemy* strong = battleEnemy({200, 250}, 40, 100);
    ASSERT_EQ(scene->enemies.size(), 2u);
    Ptr<CarLaser> laser = CarLaser::create({544.5f, 249});
    scene->addChild(laser, 303);
    scene->carLaser = laser.get();
    laser->_start();
    tick(60);
    EXPECT_EQ(weak->deaths, 1);
    EXPECT_EQ(strong->hurtBlood, 11);
    EXPECT_EQ(scene->enemies.size(), 1u);
    EXPECT_TRUE(scene->enemies.contains(strong));
}

TEST_F(BattleLinkTest, AStrikeThatEndsInVictoryLeavesTheVehicleInvincible) {
    scene->bombReady = false;
    ZhanDouji::create("npc20_0.png");
    car()->setWudi(true);
    tick(100);
    // The last enemy falls to the gun while the fighter is on its way; the banner takes over.
    scene->startVictory();
    car()->isWudi = true;
    tick(200);
    EXPECT_TRUE(car()->isWudi);
    EXPECT_TRUE(scene->bombReady);
}

TEST_F(BattleLinkTest, APlainStrikeEndsTheVehiclesCoverAndRearmsTheBomb) {
    scene->bombReady = false;
    ZhanDouji::create("npc20_0.png");
    car()->setWudi(true);
    tick(209);
    EXPECT_TRUE(car()->isWudi);
    tick();
    EXPECT_FALSE(car()->isWudi);
    EXPECT_FALSE(scene->bombReady);
    tick(50);
    EXPECT_TRUE(scene->bombReady);
}

TEST_F(BattleLinkTest, TheBattlesBlastSparesAnEnemyDestroyedWhileTheMissileFlies) {
    StandInEnemy* stays = battleEnemy({200, 200}, 40, 11);
    Weak<StandInEnemy> doomed = battleEnemy({250, 200}, 40, 11);
    MainCar_DaoDan::create("npc11_4.png", {518, 267}, 50, 180);
    tick(5);
    scene->enemies.erase(doomed.get());
    doomed->removeFromParent();
    tick();
    ASSERT_FALSE(doomed);
    tick(100);
    EXPECT_EQ(stays->deaths, 1);
    EXPECT_FALSE(scene->enemies.contains(stays));
}
