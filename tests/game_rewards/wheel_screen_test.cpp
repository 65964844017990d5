// The prize-wheel screen in the running game: a draw's prize is in the save before the pointer stops,
// the pointer stops on it, the time scale it raised comes back whichever way the screen goes, double
// presses draw once, and the ways out.
#include "../game_frontend/frontend_fixture.h"

#include "app/Global.h"
#include "dialogs/InfoLayer.h"
#include "kestrel/files.h"
#include "kestrel/stage.h"
#include "rewards/AwardScene.h"
#include "rewards/PrizeTable.h"
#include "screens/ScreenFactory.h"

#include <cstdlib>

namespace frontend_test {
namespace {

using namespace kestrel;

class Wheel : public Frontend {
protected:
    void SetUp() override {
        Frontend::SetUp();
        // The rendered pictures give the buttons their sizes, so taps land as a player's would.
        files::setSearchRoots({TRAVUN_GENERATED_ASSETS_DIR, TRAVUN_ASSETS_DIR});
    }
    // Writes the save first and launches afterwards, so that the screen is built from these spins
    // and points. The reference is good only while this screen is the one shown.
    AwardScene& open(int spins, int points = 0) {
        settings().setBool("isInit", true);
        settings().setInt("awardNum", spins);
        settings().setInt("shaluzhi", points);
        GameApplication::setFirstScreen(ScreenId::PrizeWheel);
        launch();
        GameApplication::setFirstScreen();
        AwardScene* s = find<AwardScene>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Goes through the real input at the middle of the widget, so the widget must be where a touch
    // can reach it; the direct buttonCallback calls elsewhere skip that.
    void press(ui::Widget* w) {
        ASSERT_NE(w, nullptr);
        tap(w->toWorld({w->size().width / 2, w->size().height / 2}));
    }
    // Counts the frames until the state leaves Spinning. The limit of 400 lies well above the
    // longest travel of 258 frames, so a pointer that never stops fails the caller's check instead
    // of hanging.
    int framesUntilShown(AwardScene& s) {
        int n = 0;
        while (s.state() == AwardScene::State::Spinning && n < 400) {
            frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(Wheel, ASingleDrawPaysAtOnceStopsOnItsPrizeAndTheClaimOnlyCloses) {
    AwardScene& s = open(2);
    frames(2);
    srand48(2026);
    const int roll = static_cast<int>(lrand48() % 10000);
    // The first draw on a new screen has 1 as its previous prize, which matters only when the roll
    // falls in a gap such as 2500.
    const int expected = PrizeTable::prizeForRoll(roll, 1);
    srand48(2026);
    s.buttonCallback(s.spinBtn.get(), ui::TouchEvent::Ended);
    s.buttonCallback(s.spinBtn.get(), ui::TouchEvent::Ended); // the same frame: no second draw
    EXPECT_EQ(settings().getInt("awardNum"), 1);
    EXPECT_EQ(settings().getInt("shaluzhi"), 2);
    EXPECT_EQ(s.prize, expected);
    const int money = expected == 3 ? 1000 : expected == 5 ? 3000 : 0;
    EXPECT_EQ(settings().getInt("money"), money) << "paid when drawn";
    EXPECT_FLOAT_EQ(Stage::shared().getTimeScale(), AwardScene::kSpinTimeScale);
    EXPECT_TRUE(s.touchMask->isVisible());
    const int took = framesUntilShown(s);
    // The pointer starts on sector 0, so the way is four full turns of eight steps plus the
    // prize's own number.
    EXPECT_EQ(s.wheel().steps(), 32 + expected);
    EXPECT_GE(took, 206);
    EXPECT_LE(took, 258);
    EXPECT_EQ(s.wheel().sector(), expected);
    // Eight sectors of 45 degrees each: prize 3 stands at 135. The remainder drops the whole
    // turns, which the rotation keeps counting.
    EXPECT_EQ(static_cast<int>(s.pointer->getRotation()) % 360, 45 * expected);
    // The scale is back as soon as the spinning ends, before the prize has been shown.
    EXPECT_FLOAT_EQ(Stage::shared().getTimeScale(), 1.0f);
    frames(70); // the burst, the flash in, the prize in the middle
    EXPECT_TRUE(s.claimBtn->isVisible());
    InputDispatcher::shared().keyDownNow(Key::Back);
    InputDispatcher::shared().keyUpNow(Key::Back);
    frames(1);
    EXPECT_EQ(screen(), ScreenId::PrizeWheel) << "the back key waits for the claim";
    s.buttonCallback(s.claimBtn.get(), ui::TouchEvent::Ended);
    EXPECT_FALSE(s.claimBtn->isVisible());
    EXPECT_TRUE(s.info->isVisible());
    EXPECT_EQ(settings().getInt("money"), money) << "the claim pays nothing more";
}

TEST_F(Wheel, NoSpinsNoDrawAndNineNoTenDraw) {
    AwardScene& s = open(0);
    EXPECT_EQ(s.spinLabel->getPictureName(), "newBtnName6.png");
    EXPECT_FALSE(s.spinTanhao->isVisible());
    s.buttonCallback(s.spinBtn.get(), ui::TouchEvent::Ended);
    EXPECT_EQ(s.state(), AwardScene::State::Idle);
    settings().setInt("awardNum", 9);
    // True asks for the ten-draw, false for a single one; the result says whether a draw was
    // started.
    EXPECT_FALSE(s.chouJiang(true));
    EXPECT_EQ(settings().getInt("awardNum"), 9);
    EXPECT_EQ(settings().getInt("shaluzhi"), 0);
}

TEST_F(Wheel, TheTenDrawPaysTenPrizesAtOnceAndLeavingBeforeTheSlotsLosesNone) {
    AwardScene& s = open(10);
    frames(2);
    s.buttonCallback(s.tenBtn.get(), ui::TouchEvent::Ended);
    s.buttonCallback(s.tenBtn.get(), ui::TouchEvent::Ended);
    EXPECT_EQ(settings().getInt("awardNum"), 0);
    // Twenty points are one ten-draw; a second one from the repeated press would make forty.
    EXPECT_EQ(settings().getInt("shaluzhi"), 20);
    int money = 0, packs = 0, bombs = 0;
    // Added up before a single frame has run, so the prizes must be in the save before the slots
    // show them.
    for (int p : s.slotPrize) {
        money += p == 3 ? 1000 : p == 5 ? 3000 : 0;
        packs += p == 1 ? 1 : 0;
        bombs += p == 7 ? 2 : 0;
    }
    EXPECT_EQ(settings().getInt("money"), money);
    EXPECT_EQ(settings().getInt("BloodNum"), packs);
    EXPECT_EQ(settings().getInt("BoomNum"), bombs);
    frames(120);
    EXPECT_EQ(s.state(), AwardScene::State::ShowingTen);
    for (auto& b : s.slotBtn)
        EXPECT_TRUE(b->isVisible() && b->isEnabled());
    // Leaves without touching any slot button, which shows that the slots only display what was
    // already paid.
    press(s.backBtn.get());
    EXPECT_GE(runUntil(ScreenId::LevelSelect, 10), 0);
    EXPECT_EQ(settings().getInt("money"), money);
}

TEST_F(Wheel, EveryWayOffTheScreenRestoresTheTimeScale) {
    AwardScene& s = open(3);
    frames(2);
    ASSERT_TRUE(s.chouJiang(false));
    // Thirty frames are far fewer than the shortest travel of 206, so the pointer is still turning
    // when the screen is taken down.
    frames(30);
    ASSERT_FLOAT_EQ(Stage::shared().getTimeScale(), AwardScene::kSpinTimeScale);
    flow().show(ScreenId::LevelSelect); // taken down mid-draw (a host's command)
    // The pointer never stopped here, so the scale must be restored by the screen's leaving; the
    // stage is shared, and the next screen would otherwise run at the spin's speed.
    EXPECT_FLOAT_EQ(Stage::shared().getTimeScale(), 1.0f);
}

TEST_F(Wheel, TheMeterReaches100AndItsGunIsGivenOnceByIndex) {
    AwardScene& s = open(1, 98);
    EXPECT_FALSE(s.gun8Item->isVisible());
    ASSERT_TRUE(s.chouJiang(false));
    EXPECT_EQ(s.points, 100);
    // The gun is on offer as soon as the draw is made, while the pointer is still turning.
    EXPECT_TRUE(s.gun8Item->isVisible());
    EXPECT_FLOAT_EQ(s.pointsBar->getPercent(), 100);
    s.menuCallback();
    s.menuCallback();
    EXPECT_TRUE(settings().getBool("gunCanUse8"));
    EXPECT_FALSE(settings().getBool("gunCanUse9"));
    EXPECT_FALSE(s.gun8Item->isVisible());
    framesUntilShown(s);
    // The new screen finds the points still at 100, so the unlocked gun is what keeps the item
    // hidden.
    flow().show(ScreenId::PrizeWheel);
    ASSERT_NE(find<AwardScene>(), nullptr);
    EXPECT_FALSE(find<AwardScene>()->gun8Item->isVisible()) << "never comes back";
}

TEST_F(Wheel, BackLeadsToTheLevelSelectOrTheArsenalWhenAsked) {
    struct Case {
        int returnTo;
        ScreenId expected;
    };
    // Only 2 leads to the arsenal; values with no meaning, such as 7 and -1, fall back to the
    // level select.
    for (const Case c :
         {Case{1, ScreenId::LevelSelect}, Case{0, ScreenId::LevelSelect}, Case{7, ScreenId::LevelSelect},
          Case{-1, ScreenId::LevelSelect}, Case{2, ScreenId::Arsenal}}) {
        Global::instance()->awardReturnTo = c.returnTo;
        // The application is launched in the first round only. Later rounds show the wheel again
        // through the same flow, which builds a new scene, so the scene is looked up each time.
        if (!app_) open(0);
        flow().show(ScreenId::PrizeWheel);
        AwardScene* s = find<AwardScene>();
        ASSERT_NE(s, nullptr);
        s->buttonCallback(s->backBtn.get(), ui::TouchEvent::Ended);
        frames(1);
        EXPECT_EQ(screen(), c.expected) << c.returnTo;
    }
}

} // namespace
} // namespace frontend_test
