// The level select: a chapter's six buttons follow the saved frontier and stars, the pages wrap both
// ways, a locked stage does nothing, an open one starts its battle through the loading screen, and the
// other buttons lead on (or say the screen is still to come).
#include "frontend_fixture.h"

#include "app/Global.h"
#include "battle/MainScene.h"
#include "dialogs/DialogKit.h"
#include "dialogs/InfoLayer.h"
#include "screens/MyPageView.h"
#include "screens/SelectScene.h"
#include "screens/StartScene.h"

#include <map>

namespace frontend_test {
namespace {

using namespace kestrel;

// Each test saves its progress before the game starts, then calls the screen's button callbacks
// directly, and settles or ticks before it reads the result.
class Select : public Frontend {
protected:
    // A save past first run with the frontier at chapter/stage and the stars given.
    SelectScene& open(int nextPass, int nextLittle, int lastPass,
                      const std::map<std::pair<int, int>, int>& stars = {}) {
        settings().setBool("isInit", true);
        settings().setInt("nextPassIndex", nextPass);
        settings().setInt("nextLittlePassIndex", nextLittle);
        settings().setInt("lastPassIndex", lastPass);
        for (const auto& [key, n] : stars)
            settings().setInt("starLevel_" + std::to_string(key.first) + "_" + std::to_string(key.second), n);
        // The first screen is a static setting that launch() reads, so it is set before launching
        // and put back right after, or later launches would start here too.
        GameApplication::setFirstScreen(ScreenId::LevelSelect);
        launch();
        GameApplication::setFirstScreen();
        settle();
        SelectScene* s = find<SelectScene>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // The page turn and the buttons' card flip are over.
    void settle() { frames(90); }
    // What stage button i shows: "W<stars>" won, "N" next, "L" locked; "?" for a mixture.
    static std::string shown(SelectScene& s, int i) {
        ui::Button* b = s.passBtn[i].get();
        // Won, next and locked each need one exact combination of lock, number and stars. A button
        // caught halfway, such as a lock shown together with a number, gives "?" and fails the
        // comparison.
        const bool lock = s.passLock[i]->isVisible(), num = s.passNum[i]->isVisible();
        const bool empties = b->childTagged(1)->isVisible();
        int full = 0;
        for (int k = 0; k < 3; ++k)
            full += b->childTagged(SelectScene::kFullStarTag + k)->isVisible() ? 1 : 0;
        if (lock && !num && !empties && full == 0) return "L";
        // The empty stars mark a won stage, even one without full stars: two full stars give "W2",
        // none gives "W0".
        if (!lock && num && empties) return std::string(1, 'W').append(std::to_string(full));
        if (!lock && num && !empties && full == 0) return "N";
        return "?";
    }
    static std::string chapterShown(SelectScene& s) {
        std::string out;
        for (int i = 0; i < 6; ++i) {
            if (i > 0) out += ' ';
            out += shown(s, i);
        }
        return out;
    }
    void turnTo(SelectScene& s, int chapter) {
        // Turning right is enough, because the pages wrap. Eight turns are two full rounds of the
        // four chapters, so a page that never comes ends the loop instead of hanging it.
        for (int guard = 0; guard < 8 && s.chapter() != chapter; ++guard) {
            s.buttonCallback(s.rightBtn.get(), ui::TouchEvent::Ended);
            settle();
        }
        ASSERT_EQ(s.chapter(), chapter);
    }
    // Stages count from 1 and the buttons from 0. The press is sent as a whole, Began and then
    // Ended.
    void press(SelectScene& s, int stage) {
        s.passButtonCallback(s.passBtn[stage - 1].get(), ui::TouchEvent::Began);
        s.passButtonCallback(s.passBtn[stage - 1].get(), ui::TouchEvent::Ended);
    }
};

TEST_F(Select, AChaptersButtonsFollowTheSavedProgress) {
    // Everything before the frontier is won, the frontier itself is next, and the rest is locked.
    // With 2-3, chapter 1 is all won, and chapter 2 has two won stages, one next and three locked.
    // A won stage without saved stars shows W0.
    const struct {
        int nextPass, nextLittle;
        std::map<std::pair<int, int>, int> stars;
        const char* chapters[4];
    } saves[] = {
        {1, 1, {}, {"N L L L L L", "L L L L L L", "L L L L L L", "L L L L L L"}},
        {2,
         3,
         {{{1, 1}, 3}, {{1, 2}, 1}, {{1, 6}, 2}, {{2, 1}, 2}, {{2, 2}, 0}},
         {"W3 W1 W0 W0 W0 W2", "W2 W0 N L L L", "L L L L L L", "L L L L L L"}},
        // Saved stars out of range: above 3 shows 3, below 0 shows none.
        {4,
         6,
         {{{1, 1}, 7}, {{3, 4}, -2}, {{4, 5}, 99}},
         {"W3 W0 W0 W0 W0 W0", "W0 W0 W0 W0 W0 W0", "W0 W0 W0 W0 W0 W0", "W0 W0 W0 W0 W3 N"}},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(std::to_string(save.nextPass) + "-" + std::to_string(save.nextLittle));
        SelectScene& s = open(save.nextPass, save.nextLittle, 1, save.stars);
        for (int c = 1; c <= 4; ++c) {
            turnTo(s, c);
            EXPECT_EQ(chapterShown(s), save.chapters[c - 1]) << "chapter " << c;
            // The marker belongs to the frontier's chapter alone, so it must go when another page
            // is turned to.
            EXPECT_EQ(s.frontierMarker->isVisible(), c == save.nextPass);
            EXPECT_EQ(s.awardShortcut->isVisible(), c == 4);
        }
        // An empty save folder is needed here: the stars of this save would otherwise still be
        // there for the next one.
        restart(false);
    }
}

TEST_F(Select, PagesWrapBothWaysAndOnlyTheFourChaptersComeToRest) {
    SelectScene& s = open(1, 1, 1);
    EXPECT_EQ(s.chapter(), 1);
    // Left from chapter 1 must arrive at 4, and the page view's index must agree with the chapter
    // after the wrap.
    s.buttonCallback(s.leftBtn.get(), ui::TouchEvent::Ended);
    settle();
    EXPECT_EQ(s.chapter(), 4);
    EXPECT_EQ(s.pageView->currentPage(), 4);
    s.buttonCallback(s.rightBtn.get(), ui::TouchEvent::Ended);
    settle();
    EXPECT_EQ(s.chapter(), 1);
    EXPECT_EQ(s.pageView->currentPage(), 1);
    // Right from chapter 4 is chapter 1 again; the page shown sits at rest at the view's origin.
    turnTo(s, 4);
    s.buttonCallback(s.rightBtn.get(), ui::TouchEvent::Ended);
    settle();
    EXPECT_EQ(s.chapter(), 1);
    EXPECT_EQ(s.pageView->currentPage(), 1);
    EXPECT_FLOAT_EQ(s.pageView->getPage(1)->getPositionX(), 0.0f);
}

TEST_F(Select, TheSavedChapterIsShownFirst) {
    // The frontier is in chapter 3 but the last chapter played is 2, so chapter 2 opens, with all
    // six stages won.
    SelectScene& s = open(3, 2, 2);
    EXPECT_EQ(s.chapter(), 2);
    EXPECT_EQ(chapterShown(s), "W0 W0 W0 W0 W0 W0");
}

TEST_F(Select, ALockedStageDoesNothingAndWritesNoKey) {
    SelectScene& s = open(2, 3, 2);
    // 9 is neither a chapter nor a stage, so any write by the locked button would be noticed.
    settings().setInt("littlePassIndex", 9);
    settings().setInt("passIndex", 9);
    // With the frontier at 2-3, stage 4 is the first locked one.
    press(s, 4);
    frames(60);
    EXPECT_EQ(screen(), ScreenId::LevelSelect);
    EXPECT_EQ(settings().getInt("littlePassIndex"), 9);
    EXPECT_EQ(settings().getInt("passIndex"), 9);
    EXPECT_FALSE(flow().hasPending());
}

TEST_F(Select, AWonOrNextStageStartsItsBattleAfterTheLoadingScreen) {
    // With the frontier at 2-3, stage 1-4 is already won and 2-3 is the next one.
    const struct { int chapter, stage; } cases[] = {{1, 4}, {2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.stage));
        SelectScene& s = open(2, 3, c.chapter);
        // Set to true first, so that the check below proves the press cleared it.
        settings().setBool("isGuiding3", true);
        press(s, c.stage);
        frames(1);
        // The press only requests the change; the new screen is there after the next frame, and
        // the keys are already written by then.
        EXPECT_EQ(screen(), ScreenId::Loading);
        EXPECT_EQ(settings().getInt("littlePassIndex"), c.stage);
        EXPECT_EQ(settings().getInt("lastPassIndex"), c.chapter);
        EXPECT_EQ(settings().getInt("passIndex"), c.chapter);
        EXPECT_FALSE(settings().getBool("isGuiding3"));
        ASSERT_GE(runUntil(ScreenId::Battle, 120), 0);
        MainScene* battle = Global::instance()->mainScene.get();
        ASSERT_NE(battle, nullptr);
        // The press has written its keys and the battle is open, so the next case starts from an
        // empty save.
        restart(false);
    }
}

// Unlike the presses above, the one on 1-1 with the frontier still there does not go to the
// loading screen first.
TEST_F(Select, TheFirstStageOfANewGameOpensTheStoryFirst) {
    SelectScene& s = open(1, 1, 1);
    press(s, 1);
    frames(1);
    EXPECT_EQ(screen(), ScreenId::Start);
}

TEST_F(Select, TheArsenalButtonWritesTheFrontierStageWithBothChapterKeysAndOpensTheArsenal) {
    // Chapter 1 is on show while the frontier is 3-5, so the keys tell which was written: 3 and 5
    // come from the frontier, not from the page.
    SelectScene& s = open(3, 5, 1);
    s.buttonCallback(s.gunSceneBtn.get(), ui::TouchEvent::Ended);
    EXPECT_EQ(settings().getInt("lastPassIndex"), 3);
    EXPECT_EQ(settings().getInt("passIndex"), 3);
    EXPECT_EQ(settings().getInt("littlePassIndex"), 5);
    // The notice may not exist yet, so its pointer is checked first. All reads through s come
    // before the next frame, in which the arsenal replaces this screen.
    EXPECT_FALSE(s.info.get() && s.info->isVisible()) << "no notice that it is still to come";
    frames(1);
    EXPECT_EQ(screen(), ScreenId::Arsenal);
}

TEST_F(Select, ThePrizeWheelOpensAndLeadsBackHere) {
    SelectScene& s = open(2, 1, 1);
    s.menuCallback();
    EXPECT_FALSE(s.info->isVisible()) << "no notice that it is coming";
    // The wheel's return target is set by the press itself, before the screen changes; the Back
    // key below then has to lead to the level select.
    EXPECT_EQ(Global::instance()->awardReturnTo, 1);
    frames(1);
    EXPECT_EQ(screen(), ScreenId::PrizeWheel);
    kestrel::InputDispatcher::shared().keyDownNow(kestrel::Key::Back);
    kestrel::InputDispatcher::shared().keyUpNow(kestrel::Key::Back);
    frames(1);
    EXPECT_EQ(screen(), ScreenId::LevelSelect);
}

TEST_F(Select, TheBattlesDialogsLeadToTheLevelSelect) {
    // The dialog lookup is made with a launched game, so the game's own screens are in place when
    // it is asked.
    open(1, 1, 1);
    EXPECT_EQ(dialog::reachable(ScreenId::LevelSelect), ScreenId::LevelSelect);
}

} // namespace
} // namespace frontend_test
