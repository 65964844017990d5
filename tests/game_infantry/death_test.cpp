// A soldier's death: what it stops, what it reports to the battle, and how the wave or the stage ends.
#include "infantry_fixture.h"

#include "player/effects/WinNode.h"

using namespace kestrel;

using InfantryDeath = InfantryFixture;

TEST_F(InfantryDeath, EachKillCountsDownAndTheLastOfAWaveCallsTheNextOneTwoFramesLater) {
    MainScene& scene = battle();
    Ptr<Enemy_New1_Animation> a = Enemy_New1_Animation::create(-100, 300, 150);
    Ptr<Enemy_New1_Animation> b = Enemy_New1_Animation::create(-200, 350, 140);
    ASSERT_EQ(scene.waveRemaining, 2);
    scene.enemiesLeft = 10;
    const std::size_t sceneActions = scene.actionCount();

    kill(*a);
    EXPECT_EQ(scene.enemiesLeft, 9);
    EXPECT_EQ(scene.battleHud.enemiesLeftAtlas->getString(), "9");
    EXPECT_EQ(scene.killCount, 1);
    EXPECT_EQ(scene.waveRemaining, 1);
    // The battle shakes, and so does he.
    EXPECT_EQ(scene.actionCount(), sceneActions + 1);
    EXPECT_GE(a->actionCount(), 1u);
    ticks(5);
    EXPECT_EQ(scene.waveIndex, 1);

    kill(*b);
    EXPECT_EQ(scene.enemiesLeft, 8);
    EXPECT_EQ(scene.battleHud.enemiesLeftAtlas->getString(), "8");
    EXPECT_EQ(scene.killCount, 2);
    EXPECT_EQ(scene.waveRemaining, 0);
    ticks(1);
    EXPECT_EQ(scene.waveIndex, 1);
    ticks(1);
    EXPECT_EQ(scene.waveIndex, 2); // addEnemy ran once, 1/30 s after the kill
    ticks(20);
    EXPECT_EQ(scene.waveIndex, 2);
    EXPECT_EQ(scene.winNode.get(), nullptr);
    EXPECT_EQ(countInScene<WinNode>(), 0);
    // The battle's shake ends back at the origin.
    EXPECT_EQ(scene.getPosition(), Vec2(0, 0));
}

TEST_F(InfantryDeath, TheLastKillOfTheLastWaveStartsTheVictoryInstead) {
    MainScene& scene = battle();
    MainCar& car = vehicle();
    Ptr<Enemy_New1_Animation> a = Enemy_New1_Animation::create(-100, 300, 150);
    Ptr<Enemy_New1_Animation> b = Enemy_New1_Animation::create(-200, 350, 140);
    scene.lastWave = true;
    kill(*a);
    EXPECT_EQ(scene.winNode.get(), nullptr);
    kill(*b);
    ASSERT_NE(scene.winNode.get(), nullptr);
    EXPECT_EQ(countInScene<WinNode>(), 1);
    EXPECT_TRUE(car.isWudi);
    ticks(30);
    EXPECT_EQ(scene.waveIndex, 1); // no next wave
    EXPECT_EQ(countInScene<WinNode>(), 1);
}

TEST_F(InfantryDeath, TutorialKillsCountButLeaveTheWaveAlone) {
    Global::instance()->guiding1 = true;
    MainScene& scene = battle();
    Ptr<Enemy_New1_Animation> e = Enemy_New1_Animation::create(-100, 300, 150);
    scene.enemiesLeft = 3;
    scene.lastWave = true;
    kill(*e);
    EXPECT_EQ(scene.enemiesLeft, 2);
    EXPECT_EQ(scene.killCount, 1);
    EXPECT_EQ(scene.waveRemaining, 1);
    ticks(10);
    EXPECT_EQ(scene.waveIndex, 1);
    EXPECT_EQ(countInScene<WinNode>(), 0);
}

TEST_F(InfantryDeath, KilledMidBurstHeStopsFiringAndDropsHisWarningAndTracer) {
    battle();
    MainCar& car = vehicle();
    Ptr<Enemy_New1_Animation> e = Enemy_New1_Animation::create(300, 200, 150);
    ticks(1 + 12); // two shots in
    ASSERT_EQ(car.nowBlood, kVehicleHealth - 2);
    Sprite* warn = e->warnSprite.get();
    Sprite* line = e->bulletLine.get();
    ASSERT_TRUE(warn && line && line->isVisible());
    Weak<Sprite> warnGone = warn, lineGone = line;

    kill(*e);
    EXPECT_EQ(e->state, enemy_dead);
    EXPECT_EQ(e->warnSprite.get(), nullptr);
    EXPECT_EQ(e->bulletLine.get(), nullptr);
    EXPECT_FALSE(e->bloodBar->isVisible());
    EXPECT_FALSE(e->hasTimer("attack"));
    ticks(100);
    EXPECT_EQ(car.nowBlood, kVehicleHealth - 2);
    EXPECT_FALSE(warnGone);
    EXPECT_FALSE(lineGone);
}

// Both deaths: the rifleman keeps running (his death movement plays), every other kind is held still.
TEST_F(InfantryDeath, KilledBeforeEverAttackingHeLeavesCleanly) {
    auto run = [this](auto create, bool heldStill) {
        SCOPED_TRACE(heldStill);
        MainScene& scene = battle();
        Weak<Enemy_HumanArmature> gone;
        Weak<BloodBar> barGone;
        {
            auto e = create(-100, 400, 150);
            gone = e.get();
            barGone = e->bloodBar.get();
            ticks(10);
            ASSERT_EQ(e->state, enemy_entering);
            ASSERT_EQ(e->warnSprite.get(), nullptr); // he never raised it
            const float x = e->getPosition().x;
            kill(*e);
            EXPECT_EQ(e->state, enemy_dead);
            EXPECT_EQ(e->isPaused(), heldStill);
            EXPECT_FALSE(e->hasTimer("move"));
            EXPECT_EQ(e->bulletLine.get(), nullptr);
            EXPECT_EQ(e->movements()->getCurrentMovementName(), "dead");
            EXPECT_EQ(scene.killCount, 1);
            ticks(3);
            // Held still, his death movement does not advance and he walks no further.
            EXPECT_EQ(e->movements()->getCurrentFrame() > 0, !heldStill);
            EXPECT_NEAR(e->getPosition().x, x, 10.5f); // at most his shake
        }
        // The explosion plays out and takes him and his health bar off the field.
        ticks(120);
        EXPECT_FALSE(gone);
        EXPECT_FALSE(barGone);
        EXPECT_FALSE(scene.enemies.contains(gone.get()));
        scene.removeFromParent();
    };
    run([](int s, int l, int y) { return Enemy_New1_Animation::create(s, l, y); }, false);
    run([](int s, int l, int y) { return PlainInfantry::create(s, l, y); }, true);
}
