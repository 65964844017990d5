// No step of the guided battle can wait for ever: an enemy it waits for that is already dead or gone
// counts as done, a dead enemy is never sent to attack, the health pack is taken at full health, the
// victory step reads the battle's own dialog; a tutorial left early or lost starts again.
#include "tutorial_fixture.h"

#include "dialogs/PauseLayer.h"
#include "dialogs/WinLayer.h"
#include "player/vehicle/MainCar.h"

namespace tutorial_test {
namespace {

using namespace kestrel;
using G = HelpMainScene;

TEST_F(Tutorial, ARiflemanDeadOrGoneBeforeAStepNeedsHimLetsTheGuideGoOn) {
    const struct {
        const char* what;
        int atWatcher;
        bool removed;
    } cases[] = {
        {"killed walking in", 1, false},
        {"gone from the battle walking in", 1, true},
        {"killed before the crosshair reached him", 2, false},
        {"gone before the crosshair reached him", 2, true},
        {"killed before the magazine was down to 6", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshSave();
        HelpMainScene& b = openTutorialBattle();
        reach(b, c.atWatcher);
        if (c.atWatcher == 1) {
            ASSERT_TRUE(runUntil([&] { return b.watcher() == 1; }, 240));
        }
        Ptr<Enemy_HumanArmature> e(b.tutorialEnemy.get());
        ASSERT_NE(e, nullptr);
        if (c.removed) {
            b.enemies.erase(e.get());
            e->removeFromParent();
        } else {
            kill(e.get());
        }
        EXPECT_TRUE(runUntil([&] { return b.shownGuide() == G::guideReload; }, 120)) << "at " << b.watcher();
        EXPECT_FALSE(e->hasTimer(Enemy_HumanArmature::kAttackKey)) << "a dead rifleman is never sent to fire";
        EXPECT_EQ(b.aimTarget.get(), nullptr);
    }
}

TEST_F(Tutorial, AMachineGunnerDeadOrGoneBeforeHeStopsStillLightsTheBomb) {
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "gone" : "killed");
        freshSave();
        HelpMainScene& b = openTutorialBattle();
        reach(b, 6);
        Enemy_HumanArmature* e = b.waveEnemies[0].get();
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->state, enemy_entering);
        if (removed) {
            b.enemies.erase(e);
            e->removeFromParent();
        } else {
            kill(e);
        }
        frames(2);
        EXPECT_EQ(b.watcher(), 7);
        EXPECT_EQ(b.shownGuide(), G::guideBomb);
    }
}

TEST_F(Tutorial, TheWaveStepEndsWhenItsEnemiesAreGoneWhateverTheCounterSays) {
    HelpMainScene& b = openTutorialBattle();
    reach(b, 8);
    // One taken away without a kill, the rest killed, and the counter not at 0.
    Enemy_HumanArmature* first = b.waveEnemies[0].get();
    b.enemies.erase(first);
    first->removeFromParent();
    for (auto& w : b.waveEnemies)
        kill(w.get());
    // A counter that went astray.
    b.enemiesLeft = 2;
    EXPECT_TRUE(runUntil([&] { return b.shownGuide() == G::guideHealthPack; }, 60));
}

TEST_F(Tutorial, TheHealthPackStepTakesAPackAtFullHealthAndThenTheOrdinaryRuleIsBack) {
    HelpMainScene& b = openTutorialBattle();
    reach(b, 9);
    MainCar& car = *b.mainCar.get();
    car.nowBlood = car.maxBlood;
    const int packs = settings().getInt(save::kBloodNum);
    ASSERT_GE(packs, 1);
    ASSERT_TRUE(press("bloodBtn"));
    frames(1);
    EXPECT_EQ(settings().getInt(save::kBloodNum), packs - 1);
    EXPECT_EQ(car.nowBlood, car.maxBlood) << "never above the maximum";
    EXPECT_EQ(b.watcher(), 10);
    // After the step a pack at full health is refused again.
    b.addPropNum(1, 1);
    ASSERT_TRUE(press("bloodBtn"));
    frames(1);
    EXPECT_EQ(settings().getInt(save::kBloodNum), packs);
}

TEST_F(Tutorial, TheFinishingStepReadsTheBattlesOwnDialogNotTheContexts) {
    HelpMainScene& b = openTutorialBattle();
    reach(b, 10);
    ASSERT_TRUE(runUntil([&] { return b.winLayer.get() != nullptr; }, 10 * 60));
    // The context's handle cleared (as a dialog of an earlier battle leaves it).
    Global::instance()->winLayer.reset();
    EXPECT_TRUE(runUntil([&] { return b.shownGuide() == G::guideFinish; }, 5 * 60));
    EXPECT_FALSE(Global::instance()->guiding1);
}

// The guided battle opened after the first one was left: from its beginning, the flags untouched.
void expectAFreshStart(HelpMainScene* b) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->guideStep, -1);
    EXPECT_EQ(b->watcher(), 0);
    EXPECT_EQ(b->tutorialEnemy.get(), nullptr);
    EXPECT_EQ(b->shownGuide(), G::kGuideCount);
}

TEST_F(Tutorial, ATutorialBattleLeftThroughThePauseKeepsItsFlagAndStartsAgain) {
    HelpMainScene& b = openTutorialBattle();
    seconds(1);
    backKey();
    ASSERT_NE(PauseLayer::current(), nullptr);
    ASSERT_TRUE(press("quitBtn"));
    ASSERT_TRUE(runUntil([&] { return screen() == ScreenId::LevelSelect; }, 120));
    (void)b;
    EXPECT_TRUE(settings().getBool(save::kIsGuiding1));
    EXPECT_FALSE(settings().getBool(save::kIsGuiding2));
    // The level select lights stage 1 again, which leads to the guided battle again.
    seconds(1.1f);
    auto* select = find<HelpSelectScene>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->shownGuide(), HelpSelectScene::guideStage1);
    ASSERT_TRUE(enterBattle());
    expectAFreshStart(battle());
    ASSERT_TRUE(runUntil([&] { return battle()->shownGuide() == G::guideHealthBar; }, 4 * 60));
}

TEST_F(Tutorial, ALostTutorialBattleKeepsItsFlagAndItsRetryStartsAgain) {
    HelpMainScene& b = openTutorialBattle();
    Weak<HelpMainScene> lost(&b);
    reach(b, 4);
    MainCar& car = *b.mainCar.get();
    car.collisionWithEnemyBullet(car.nowBlood + 100000);
    car.collisionWithEnemyBullet(car.nowBlood + 100000);
    seconds(3);
    ASSERT_TRUE(press("closeBtn")) << "the revive offer";
    seconds(4);
    EXPECT_TRUE(settings().getBool(save::kIsGuiding1));
    EXPECT_FALSE(settings().getBool(save::kIsGuiding2));
    ASSERT_TRUE(press("playBtn")) << "the defeat dialog's retry";
    ASSERT_TRUE(runUntil([&] { return screen() == ScreenId::Battle && battle() && !lost; }, 240));
    expectAFreshStart(battle());
    EXPECT_EQ(settings().getInt(save::kNowBlood), 1000);
}

} // namespace
} // namespace tutorial_test
