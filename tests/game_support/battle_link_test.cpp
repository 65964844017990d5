// The weapons inside a real battle scene: what SupportBattleLink::fromScene reads and changes, the
// beam and the strike run through it, and a battle that goes away under them.
#include "support_fixture.h"

#include "battle/MainScene.h"
#include "player/CarDaoDan_Explode.h"
#include "player/MainCar.h"
#include "player/MainCar_DaoDan.h"
#include "player/PlayerBattleLink.h"
#include "player/ZhanDouji.h"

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
        Ptr<MainCar> car = MainCar::create(PlayerBattleLink::fromScene());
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
    SupportBattleLink battle = SupportBattleLink::fromScene();
    EXPECT_EQ(battle.scene.get(), scene.get());
    ASSERT_TRUE(battle.enemies);
    EXPECT_EQ(battle.enemies(), &scene->enemies);

    EXPECT_FALSE(battle.vehicleInvincible());
    battle.setWudi(true);
    EXPECT_TRUE(car()->isWudi);
    EXPECT_NE(car()->wudiSprite.get(), nullptr);
    EXPECT_TRUE(battle.vehicleInvincible());

    EXPECT_FALSE(battle.victoryHasStarted());
    scene->startVictory();
    EXPECT_TRUE(battle.victoryHasStarted());

    scene->bombReady = false;
    battle.setBombReady();
    EXPECT_TRUE(scene->bombReady);

    // Once the battle has gone, the link reads as no battle and changes nothing.
    scene->removeFromParent();
    scene.reset();
    tick();
    EXPECT_EQ(battle.scene.get(), nullptr);
    EXPECT_EQ(battle.enemies(), nullptr);
    EXPECT_FALSE(battle.vehicleInvincible());
    EXPECT_FALSE(battle.victoryHasStarted());
    battle.setWudi(false);
    battle.setBombReady();
    battle.shakeScene(1, 1);
    if (battle.collisionWithBomb) battle.collisionWithBomb({0, 0, 800, 480}, 11);
    if (battle.enemyHurtOfZDJ) battle.enemyHurtOfZDJ();
    EXPECT_EQ(SupportBattleLink::fromScene().scene.get(), nullptr);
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
    if (!SupportBattleLink::fromScene().collisionWithBomb) GTEST_SKIP() << "the battle has no area blast yet";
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
