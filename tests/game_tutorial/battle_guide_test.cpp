// The guided first battle: what it gives the player to start with, the taps through its first three
// overlays, and each step's condition and what it unlocks, followed as a player follows them.
#include "tutorial_fixture.h"

#include "dialogs/PauseLayer.h"
#include "dialogs/WinLayer.h"
#include "player/vehicle/MainCar.h"

#include <set>

namespace tutorial_test {
namespace {

using namespace kestrel;
using G = HelpMainScene;

// Each row creates the scene directly over a prepared save. The counts are topped up to at least
// one and never lowered: -3 bombs become 1, while 4 stay 4, and bombs and packs are judged
// separately.
TEST_F(Tutorial, TheGuidedBattleStartsWithABombAPackAndAThousandHealth) {
    const struct {
        int bombs, packs;
        int bombsAfter, packsAfter;
    } cases[] = {{0, 0, 1, 1}, {-3, 2, 1, 2}, {4, 0, 4, 1}, {4, 5, 4, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bombs << " bombs, " << c.packs << " packs");
        settings().setInt(save::kBoomNum, c.bombs);
        settings().setInt(save::kBloodNum, c.packs);
        // An odd value left in the save, so that the 1000 read back below can only have been
        // written while the battle was being created.
        settings().setInt(save::kNowBlood, 37);
        Global::instance()->guiding1 = true;
        Ptr<HelpMainScene> b = HelpMainScene::create();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(settings().getInt(save::kBoomNum), c.bombsAfter);
        EXPECT_EQ(settings().getInt(save::kBloodNum), c.packsAfter);
        EXPECT_EQ(b->bombsAtStart, c.bombsAfter);
        EXPECT_EQ(b->packsAtStart, c.packsAfter);
        EXPECT_EQ(settings().getInt(save::kNowBlood), 1000);
        // -1 stands for no tap-through overlay waiting. It holds before the first overlay and
        // again after the third tap, so it does not by itself tell whether the guide has begun.
        EXPECT_EQ(b->guideStep, -1);
        EXPECT_FALSE(b->aimEnabled);
    }
}

TEST_F(Tutorial, AFreshSavesFirstBattleIsTheGuidedOneWithEveryButtonLocked) {
    HelpMainScene& b = openTutorialBattle();
    EXPECT_EQ(b.className(), "HelpMainScene");
    frames(2);
    EXPECT_EQ(b.enemiesLeft, 6);
    EXPECT_EQ(b.battleHud.enemiesLeftAtlas->getString(), "6");
    // The two loops differ in the cast: these four are plain buttons, fire and bomb are hold
    // buttons. A name in the wrong list would make the cast give null, so a button that changes
    // type has to change lists too.
    for (const char* name : {"pauseButton", "gunButton", "bloodBtn", "reloadBtn"})
        EXPECT_FALSE(dynamic_cast<ui::Button*>(ui::findWidget(myScene, name))->isEnabled()) << name;
    for (const char* name : {"fireBtn", "boomBtn"})
        EXPECT_FALSE(dynamic_cast<ui::HoldButton*>(ui::findWidget(myScene, name))->isEnabled()) << name;
    for (int g = 0; g < G::kGuideCount; ++g)
        ASSERT_NE(b.guide(static_cast<G::Guide>(g)), nullptr) << G::guideName(static_cast<G::Guide>(g));
    // kGuideCount is one past the last overlay, and shownGuide() returns it when none is up.
    EXPECT_EQ(b.shownGuide(), G::kGuideCount);
}

TEST_F(Tutorial, ThreeTapsReadTheFirstOverlaysAndOtherTapsChangeNothing) {
    HelpMainScene& b = openTutorialBattle();
    // The gun has risen (the touches reach the battle) but the first overlay is not up yet.
    seconds(2.5f);
    // These early taps must be dropped, not saved up: otherwise the guide would already be past
    // step 0 when the first overlay appears.
    tap({400, 240});
    tap({100, 100});
    frames(1);
    EXPECT_EQ(b.guideStep, -1);
    EXPECT_EQ(b.shownGuide(), G::kGuideCount);
    ASSERT_TRUE(runUntil([&] { return b.guideStep == 0; }, 60));
    EXPECT_EQ(b.shownGuide(), G::guideHealthBar);

    // One row per tap, holding the state after it. From step 0 the taps give 1, 2 and then -1, and
    // the car's speech bubble exists only while the vehicle overlay is up.
    const struct {
        int step;
        G::Guide shown;
        bool bubble;
    } taps[] = {{1, G::guideAmmo, false}, {2, G::guideVehicle, true}, {-1, G::kGuideCount, false}};
    for (const auto& t : taps) {
        tap({20, 20});
        frames(1);
        EXPECT_EQ(b.guideStep, t.step);
        EXPECT_EQ(b.shownGuide(), t.shown) << t.step;
        EXPECT_EQ(static_cast<bool>(b.mainCar->sayBubble), t.bubble) << t.step;
    }
    // The third tap sent the first enemy in; a fourth changes nothing.
    ASSERT_NE(b.tutorialEnemy.get(), nullptr);
    // From here progress is counted by watcher(), which the third tap moved to 1, while guideStep
    // is back at -1.
    EXPECT_EQ(b.watcher(), 1);
    tap({20, 20});
    frames(1);
    EXPECT_EQ(b.guideStep, -1);
    EXPECT_EQ(b.watcher(), 1);
    EXPECT_EQ(b.waveEnemies[0].get(), nullptr) << "the wave waits for the reload";
}

// Covers the opening of the aim. Its closing at the bomb overlay is checked by the aim column of
// the step table in EachStepWaitsForWhatItsOverlayAsksAndOpensTheNext.
TEST_F(Tutorial, DraggingAimsOnlyFromTheFirstEnemysStopUntilTheBombIsLit) {
    HelpMainScene& b = openTutorialBattle();
    tapThrough(b);
    frames(1);
    const Vec2 start = b.crosshair->getPosition();
    drag({400, 240}, {300, 200});
    EXPECT_EQ(b.crosshair->getPosition(), start) << "the rifleman is still walking in";
    ASSERT_TRUE(runUntil([&] { return b.watcher() >= 2; }, 20 * 60));
    // The crosshair moves one and a half times as far as the finger: 10 to the left on the screen
    // gives 15 to the left here.
    drag({400, 240}, {390, 240});
    EXPECT_EQ(b.crosshair->getPosition(), start + Vec2(-15, 0));
}

// The set of HUD buttons that can be pressed.
std::string unlocked(HelpMainScene& b) {
    // The names are joined in a fixed order, whatever order the buttons opened in, so that the
    // step table can compare the whole set with one string.
    std::string out;
    auto add = [&out](const char* name) {
        if (!out.empty()) out += ' ';
        out += name;
    };
    if (b.battleHud.pauseButton->isEnabled()) add("pause");
    if (b.battleHud.gunButton->isEnabled()) add("gun");
    // Fire counts as open only when it is both enabled and taking touches; either flag alone is
    // not enough.
    if (b.battleHud.fireButton->isEnabled() && b.battleHud.fireButton->isTouchEnabled()) add("fire");
    if (b.battleHud.reloadButton->isEnabled()) add("reload");
    if (b.battleHud.boomButton->isEnabled()) add("bomb");
    if (b.battleHud.bloodButton->isEnabled()) add("pack");
    return out;
}

// One battle is played through the whole table. Each row's act starts from the state the row
// before it left, so rows can't be reordered, dropped or run alone.
TEST_F(Tutorial, EachStepWaitsForWhatItsOverlayAsksAndOpensTheNext) {
    HelpMainScene& b = openTutorialBattle();
    tapThrough(b);
    // Reads the battle's handle afresh at each call, so the rows don't keep a raw pointer of their
    // own.
    auto rifleman = [&b] { return b.tutorialEnemy.get(); };
    // The act brings about the step's condition and returns whether it was met in time. The other
    // columns are what the battle must show one frame later: watcher, overlay, aiming and open
    // buttons.
    const struct {
        const char* doing;
        std::function<bool()> act;
        int watcher;
        G::Guide shown;
        bool aim;
        const char* buttons;
    } steps[] = {
        {"the rifleman reaches his line",
         [&] { return runUntil([&] { return rifleman()->state == enemy_attacking; }, 20 * 60); }, 2,
         G::guideAim, true, ""},
        {"the crosshair is dragged onto him",
         [&] {
             aimAtTutorialEnemy(b);
             frames(2);
             return true;
         },
         3, G::guideFire, true, "fire"},
        {"fire is held until the magazine is down to 6",
         [&] {
             // The button stays held past the end of this row, so the checks for watcher 4 run
             // while the gun is still firing. The next row lets go of it.
             hold("fireBtn");
             return runUntil([&] { return b.gun.clipAmmo <= 6; }, 120);
         },
         4, G::kGuideCount, true, "fire"},
        {"he falls, and half a second passes",
         [&] {
             release();
             kill(rifleman());
             return runUntil([&] { return b.shownGuide() == G::guideReload; }, 60);
         },
         5, G::guideReload, true, "fire reload"},
        {"the reload button starts a reload",
         [&] {
             press("reloadBtn");
             // The first reload segment becoming visible is the sign that a reload is under way;
             // the step doesn't wait for it to finish.
             return runUntil([&] { return b.battleHud.reloadSegments[0]->isVisible(); }, 120);
         },
         6, G::kGuideCount, true, "fire reload"},
        {"the first machine gunner stops",
         [&] { return runUntil([&] { return b.waveEnemies[0]->state == enemy_attacking; }, 20 * 60); }, 7,
         G::guideBomb, false, "reload bomb"},
        {"the bomb is used",
         [&] {
             // The bomb overlay is the one moment when something opened earlier closes again:
             // aiming and fire are off until the bomb is used, then both return.
             press("boomBtn");
             frames(1);
             return true;
         },
         8, G::kGuideCount, true, "fire reload bomb"},
        {"the wave is dead, and half a second passes",
         [&] {
             // The fighter strike, then the gun for what it left.
             seconds(4);
             for (auto& w : b.waveEnemies)
                 kill(w.get());
             return runUntil([&] { return b.shownGuide() == G::guideHealthPack; }, 60);
         },
         9, G::guideHealthPack, true, "fire reload bomb pack"},
        {"a health pack is used",
         [&] {
             press("bloodBtn");
             frames(1);
             return true;
         },
         10, G::kGuideCount, true, "fire reload bomb pack"},
        {"the victory dialog has faded in",
         [&] { return runUntil([&] { return b.shownGuide() == G::guideFinish; }, 15 * 60); }, 11,
         G::guideFinish, true, "fire reload bomb pack"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.doing);
        // Stops the test at the first act that fails, since later acts use enemies and buttons
        // which only exist once this step is done.
        ASSERT_TRUE(s.act());
        // Gives the battle one update to notice what the act did before its state is read.
        frames(1);
        EXPECT_EQ(b.watcher(), s.watcher);
        EXPECT_EQ(b.shownGuide(), s.shown);
        EXPECT_EQ(b.aimEnabled, s.aim);
        EXPECT_EQ(unlocked(b), s.buttons);
        // Full accuracy is lent only while the player is told to fire. At watcher 3 it is 1, and
        // at watcher 4 the gun's own value is back.
        if (s.watcher == 3) {
            EXPECT_EQ(b.gun.accuracyInUse, 1.0f) << "shots land under the crosshair";
            EXPECT_EQ(b.crosshair->getPosition(), rifleman()->getDeadlyPosition())
                << "the aim sticks to his head";
        }
        if (s.watcher == 4) {
            EXPECT_EQ(b.gun.accuracyInUse, b.gun.accuracy);
            EXPECT_TRUE(rifleman()->hasTimer(Enemy_HumanArmature::kAttackKey)) << "he fires back";
        }
        if (s.watcher == 6) {
            for (const auto& w : b.waveEnemies) {
                EXPECT_NE(w.get(), nullptr) << "the wave of five walks in";
            }
        }
    }
    // The guide spends exactly one bomb and one pack, which is why the battle makes sure there is
    // at least one of each at the start.
    EXPECT_EQ(settings().getInt(save::kBoomNum), b.bombsAtStart - 1);
    EXPECT_EQ(settings().getInt(save::kBloodNum), b.packsAtStart - 1);
    // Passed on to the level select's guide, saved and in the game context.
    EXPECT_FALSE(settings().getBool(save::kIsGuiding1));
    // Both the save and the running context are checked, because each holds its own copy of the
    // two flags.
    EXPECT_TRUE(settings().getBool(save::kIsGuiding2));
    EXPECT_FALSE(Global::instance()->guiding1);
    EXPECT_TRUE(Global::instance()->guiding2);
    auto* dialog = dynamic_cast<WinLayer*>(b.winLayer.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->selectBtn->isTouchEnabled());
    EXPECT_FALSE(dialog->playBtn->isTouchEnabled()) << "only the lit button leads on";

    // Its controls open when the stars have landed.
    ASSERT_TRUE(runUntil([&] { return dialog->isReady(); }, 120));
    // Pressed only once the dialog is ready; before that its controls are not open yet.
    ASSERT_TRUE(press("selectBtn"));
    ASSERT_TRUE(runUntil([&] { return screen() == ScreenId::LevelSelect; }, 120));
    auto* select = find<HelpSelectScene>();
    ASSERT_NE(select, nullptr);
    seconds(1.1f);
    // With the second flag set, the level select opens on the arsenal overlay instead of stage 1.
    EXPECT_EQ(select->shownGuide(), HelpSelectScene::guideArsenal);
}

TEST_F(Tutorial, TheBackKeyOpensThePauseOnlyBeforeTheGuideHasStarted) {
    HelpMainScene& b = openTutorialBattle();
    seconds(1);
    backKey();
    ASSERT_NE(PauseLayer::current(), nullptr) << "no step is under way yet";
    EXPECT_FALSE(PauseLayer::current()->isClosing());
    PauseLayer::current()->resumeBattle();
    // Lets the pause layer finish closing, so that a layer left over from here can't be mistaken
    // below for one opened by a later back key.
    frames(30);
    ASSERT_EQ(PauseLayer::current(), nullptr);

    ASSERT_TRUE(runUntil([&] { return b.guideStep == 0; }, 4 * 60));
    // The key is tried at three moments: with the first overlay up, after the three taps while the
    // rifleman walks in, and once he has stopped. In the second guideStep is -1 again, so the
    // refusal can't rest on that value alone.
    for (int moment = 0; moment < 3; ++moment) {
        SCOPED_TRACE(moment);
        backKey();
        EXPECT_EQ(PauseLayer::current(), nullptr);
        // Still the single request from before the guide began; a refused key must not even be
        // counted.
        EXPECT_EQ(b.pauseRequests, 1);
        if (moment == 0) {
            tap({20, 20});
            tap({20, 20});
            tap({20, 20});
        }
        if (moment == 1) {
            ASSERT_TRUE(runUntil([&] { return b.watcher() >= 2; }, 20 * 60));
        }
        frames(1);
    }
    EXPECT_TRUE(settings().getBool(save::kIsGuiding1));
}

} // namespace
} // namespace tutorial_test
