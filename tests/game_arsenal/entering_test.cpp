// Entering and leaving the arsenal: it opens on the prize gun whatever gun is equipped, shows the
// guns every player owns, never shows a saved health above the maximum as damage, switches panels
// without reloading the one shown, and its ways out (back, back key, prize wheel) lead where they should.
#include "arsenal_fixture.h"

#include "app/Global.h"
#include "kestrel/input.h"

#include <vector>

namespace arsenal_test {
namespace {

using namespace kestrel;

// The saved values cover ordinary guns, the starting gun 10 and numbers outside the list such as
// 0, 99 and -3. All of them must give the same opening view, so the scene may not take its first
// row from the saved number.
TEST_F(Arsenal, ItOpensOnTheGunNineRowAtTheListsBottomWhateverGunWasSelected) {
    for (int saved : {1, 4, 6, 8, 9, 10, 0, 2, 99, -3}) {
        SCOPED_TRACE(saved);
        GunScene& s = open([&] { setInt("selectGunIndex", saved); });
        EXPECT_EQ(s.selectedGun, 9);
        // Gun numbers start at one and list rows at zero, so gun 9 sits in row 8.
        EXPECT_EQ(s.list.selected(), 8);
        EXPECT_FLOAT_EQ(s.list.view()->getScrollY(), 0) << "scrolled to the bottom";
        EXPECT_TRUE(shown("gunRow8"));
        EXPECT_TRUE(shown("buyBtn")) << "the prize gun's buy leads to the wheel";
        EXPECT_TRUE(s.list.prizeBadge()->isVisible());
        // Even 99 and -3 stay in the save as they were, because opening the arsenal does not
        // correct the key.
        EXPECT_EQ(getInt("selectGunIndex"), saved) << "looking is not equipping";
        restart(false);
    }
}

TEST_F(Arsenal, ThePrizeRowsMarkGoesWithTheGunOwnedOrATutorialRunning) {
    // The saved flags count guns from zero, so gunCanUse8 belongs to gun 9.
    GunScene& owned = open([&] { settings().setBool("gunCanUse8", true); });
    EXPECT_FALSE(owned.list.prizeBadge()->isVisible());
    EXPECT_FALSE(shown("buyBtn"));
    EXPECT_TRUE(shown("ammoBtn"));
    EXPECT_FALSE(shown("upgradeBtn")) << "gun 9 has no units";
    restart(false);
    GunScene& tutorial = open([&] { Global::instance()->guiding3 = true; });
    EXPECT_FALSE(tutorial.list.prizeBadge()->isVisible());
    // During the tutorial awardBadge is absent rather than hidden, so code that uses it has to
    // allow for null.
    EXPECT_EQ(tutorial.awardBadge.get(), nullptr);
}

TEST_F(Arsenal, GunsSixSevenAndEightAreOwnedOnTheFirstVisitWithTheirStartingUnits) {
    GunScene& s = open();
    for (int index : {5, 6, 7}) {
        SCOPED_TRACE(index);
        selectGun(s, index);
        EXPECT_TRUE(shown("upgradeBtn"));
        EXPECT_TRUE(shown("ammoBtn"));
        EXPECT_FALSE(shown("buyBtn"));
        EXPECT_TRUE(s.list.stateButton(index)->isTouchEnabled());
        EXPECT_FALSE(s.list.stateButton(index)->childNamed("price")->isVisible());
    }
    // levels() takes the gun number counted from one, while selectGun() takes the index counted
    // from zero: levels(7) reads the gun at index 6. The string holds one digit for each unit.
    EXPECT_EQ(levels(7), "222");
    EXPECT_EQ(levels(8), "333");
    for (int index : {0, 3, 4}) {
        SCOPED_TRACE(index);
        selectGun(s, index);
        EXPECT_TRUE(shown("buyBtn"));
        EXPECT_FALSE(s.list.stateButton(index)->isTouchEnabled()) << "a price tag";
        EXPECT_TRUE(s.list.stateButton(index)->childNamed("price")->isVisible());
    }
}

TEST_F(Arsenal, ASavedHealthAboveTheMaximumIsClampedAndNotOfferedForRepair) {
    GunScene& s = open([&] {
        setInt("nowBlood", 5000);
        setInt("blood", 5000);
        setInt("H_level", 2);
        // 900 would pay for a repair at 300, so money left unchanged below means the repair was
        // refused for lack of damage, not for lack of money.
        setInt("money", 900);
    });
    // The maximum follows the parts: 1000 + 500.
    EXPECT_EQ(getInt("blood"), 1500);
    EXPECT_EQ(getInt("nowBlood"), 1500);
    EXPECT_FALSE(s.repairBadge->isVisible());
    EXPECT_FALSE(s.carTabBadge->isVisible());
    press("carTab");
    press("repairBtn");
    EXPECT_EQ(money(), 900);
    EXPECT_EQ(getInt("nowBlood"), 1500);
}

TEST_F(Arsenal, ALowerSavedHealthIsKeptAndMarkedForRepair) {
    GunScene& s = open([&] { setInt("nowBlood", 400); });
    EXPECT_EQ(getInt("nowBlood"), 400);
    EXPECT_TRUE(s.repairBadge->isVisible());
    EXPECT_TRUE(s.carTabBadge->isVisible());
}

TEST_F(Arsenal, EachTabLoadsItsGrowthFileOnceAndATabPressedAgainDoesNothing) {
    GunScene& s = open();
    // The count is taken after opening, so whatever the opening itself loaded does not matter and
    // only the tab presses are measured.
    const int loads = s.growthLoads;
    press("gunTab");
    EXPECT_EQ(s.growthLoads, loads) << "the gun panel is already shown";
    ASSERT_TRUE(press("carTab"));
    EXPECT_EQ(s.growthLoads, loads + 1);
    EXPECT_FALSE(s.gunPanelShown);
    EXPECT_TRUE(shown("partBtn0"));
    EXPECT_FALSE(shown("gunList"));
    EXPECT_FALSE(shown("buyBtn"));
    // An open preview gives the panel some state of its own, which makes it visible whether the
    // next press of the same tab disturbs it.
    ASSERT_TRUE(press("partBtn1"));
    ASSERT_EQ(s.carPanel.previewPart(), 1);
    ASSERT_TRUE(press("carTab"));
    EXPECT_EQ(s.growthLoads, loads + 1) << "the second press reloads nothing";
    EXPECT_EQ(s.carPanel.previewPart(), 1) << "and leaves the panel as it was";
    ASSERT_TRUE(press("gunTab"));
    // Coming back to the gun panel loads its file again. The count grows with each real switch,
    // not once per panel for the life of the scene.
    EXPECT_EQ(s.growthLoads, loads + 2);
    EXPECT_TRUE(shown("gunList"));
    EXPECT_FALSE(shown("partBtn0"));
}

TEST_F(Arsenal, BackAndTheBackKeyReturnToTheLevelSelect) {
    open();
    ASSERT_TRUE(press("backBtn"));
    frames(1);
    EXPECT_EQ(screen(), ScreenId::LevelSelect);
    restart(false);
    open();
    InputDispatcher::shared().keyDownNow(Key::Back);
    InputDispatcher::shared().keyUpNow(Key::Back);
    frames(1);
    EXPECT_EQ(screen(), ScreenId::LevelSelect);
}

TEST_F(Arsenal, BackDuringTheArsenalTutorialHandsOnToTheLevelSelectTutorial) {
    // With the tutorial pending the screen flow builds the guided arsenal, which unlocks this same
    // back button only at its end; here the arsenal's own button is pressed with the flag set.
    open();
    // The flag is set after open(), because a flag already pending at that point would bring up
    // the guided arsenal instead.
    Global::instance()->guiding2 = true;
    ASSERT_TRUE(press("backBtn"));
    // No frame runs between the press and these checks, so the button's handler itself must move
    // both the flags in memory and the saved keys from the second tutorial step to the third.
    EXPECT_FALSE(Global::instance()->guiding2);
    EXPECT_TRUE(Global::instance()->guiding3);
    EXPECT_FALSE(getBool("isGuiding2"));
    EXPECT_TRUE(getBool("isGuiding3"));
}

TEST_F(Arsenal, ThePrizeWheelButtonAndGunNinesBuyAskForTheWheelWithTheArsenalToReturnTo) {
    for (const char* control : {"awardBtn", "buyBtn", "gunState8"}) {
        SCOPED_TRACE(control);
        open();
        // Cleared first, so that the 2 found below must have been written by this press and not
        // left from an earlier pass.
        Global::instance()->awardReturnTo = 0;
        ASSERT_TRUE(press(control));
        frames(1);
        EXPECT_EQ(screen(), ScreenId::PrizeWheel);
        EXPECT_EQ(Global::instance()->awardReturnTo, 2);
        restart(false);
        // A build without the wheel says so in the message box and the arsenal stays.
        GunScene& again = open();
        // Registering an empty maker under the same id takes the wheel away from this flow, so the
        // request has no screen to build.
        flow().factory().add(ScreenId::PrizeWheel, ScreenMaker{});
        ASSERT_TRUE(press(control));
        EXPECT_EQ(message(again), InfoLayer::kMessages[InfoLayer::kComingLater]);
        frames(1);
        EXPECT_EQ(screen(), ScreenId::Arsenal);
        EXPECT_FALSE(getBool("gunCanUse8"));
        restart(false);
    }
}

TEST_F(Arsenal, EveryButtonCanBeDisabledAndEnabledAgain) {
    // The money covers a purchase, so an unchanged sum shows that the disabled controls had no
    // effect. The results of the presses are ignored in the loop, since a disabled button may
    // refuse the press itself.
    GunScene& s = open([&] { setInt("money", 90000); });
    s.setAllBTNEnable(false);
    for (const char* name : {"buyBtn", "awardBtn", "carTab", "backBtn", "gunRow8"})
        press(name);
    frames(1);
    EXPECT_EQ(screen(), ScreenId::Arsenal);
    EXPECT_TRUE(s.gunPanelShown);
    EXPECT_EQ(money(), 90000);
    s.setAllBTNEnable(true);
    // The list opens scrolled to its bottom, so the first row has to be brought back into view
    // before it is pressed.
    s.list.view()->jumpToTop();
    ASSERT_TRUE(press("gunRow0"));
    ASSERT_TRUE(press("buyBtn"));
    EXPECT_TRUE(getBool("gunCanUse0"));
}

} // namespace
} // namespace arsenal_test
