// The arsenal walk-through: built only while it is pending, the save it prepares (money, gun 1 taken
// back), its steps in order with their one live control, their effects and their pauses, the pages
// that any touch turns and nothing under them hears, the back key ignored, a step whose aim is
// already reached, and the back button's hand-over to the level select's stage-2 guide.
#include "tutorial_fixture.h"

#include "arsenal/GunScene.h"
#include "battle/MainScene.h"
#include "tutorial/HelpGunScene.h"
#include "tutorial/Spotlight.h"

#include <algorithm>

namespace tutorial_test {
namespace {

using namespace kestrel;
using G = HelpGunScene;

// Every control of the arsenal, by the name a script presses it with.
std::vector<std::string> controlNames() {
    std::vector<std::string> n = {"backBtn", "gunTab",    "carTab",   "upgradeBtn", "buyBtn",     "doneBtn",
                                  "ammoBtn", "repairBtn", "awardBtn", "listUpBtn",  "listDownBtn"};
    for (int i : {0, 3, 4, 5, 6, 7, 8}) {
        n.push_back("gunRow" + std::to_string(i));
        n.push_back("gunState" + std::to_string(i));
    }
    for (int u = 0; u < 3; ++u) {
        n.push_back("unitPic" + std::to_string(u));
        n.push_back("unitUp" + std::to_string(u));
        n.push_back("partBtn" + std::to_string(u));
        n.push_back("partUp" + std::to_string(u));
    }
    return n;
}

class ArsenalGuide : public Tutorial {
protected:
    // A first-run save past the guided battle (the arsenal's walk-through pending), prepared, then
    // the arsenal opened as the level select opens it.
    void open(const std::function<void()>& prepare = {}) {
        launch(ScreenId::LevelSelect);
        Global* g = Global::instance();
        g->guiding1 = false;
        g->guiding2 = true;
        g->guiding3 = false;
        settings().setBool(save::kIsGuiding1, false);
        settings().setBool(save::kIsGuiding2, true);
        settings().setBool(save::kIsGuiding3, false);
        if (prepare) prepare();
        ASSERT_TRUE(flow().show(ScreenId::Arsenal));
        frames(1);
        guide_ = find<HelpGunScene>();
        ASSERT_NE(guide_, nullptr);
    }
    HelpGunScene& s() { return *guide_; }

    // The controls that take a touch now, in controlNames() order, space separated; the gun list's
    // scrolling counts as "gunList".
    std::string touchable() {
        std::string out;
        auto add = [&out](const std::string& name) { out += (out.empty() ? "" : " ") + name; };
        for (const std::string& name : controlNames())
            if (ui::Widget* w = ui::findWidget(myScene, name); w && w->isTouchEnabled()) add(name);
        if (s().list.view()->isTouchEnabled()) add("gunList");
        return out;
    }
    // The lit window of the overlay shown, in screen points.
    Rect litWindow() {
        Node* o = s().overlay(s().shownStep());
        Node* w = o ? o->childNamed(spotlight::kWindowName) : nullptr;
        if (!w) return {};
        return {w->getPosition().x, w->getPosition().y, w->size().width, w->size().height};
    }
    static Rect worldBox(const Node* n) {
        const Vec2 a = n->toWorld({0, 0}), b = n->toWorld({n->size().width, n->size().height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // A tap in the middle of the lit window, as `press litWindow` gives it.
    void tapLit() {
        const Rect r = litWindow();
        tap({r.midX(), r.midY()});
    }
    // Frames until step st shows, at most limit.
    bool until(G::Step st, int limit = 120) {
        return runUntil([&] { return s().shownStep() == st; }, limit);
    }
    int money() { return settings().getInt(save::kMoney); }
    int unit(const char* k) { return settings().getInt(save::key(k, 1)); }

    HelpGunScene* guide_ = nullptr;
};

TEST_F(ArsenalGuide, TheArsenalIsGuidedOnlyWhileItsWalkThroughIsPending) {
    open();
    EXPECT_EQ(s().className(), "HelpGunScene");
    EXPECT_EQ(screen(), ScreenId::Arsenal);

    // Past it: the ordinary arsenal, every control live.
    Global::instance()->guiding2 = false;
    settings().setBool(save::kIsGuiding2, false);
    ASSERT_TRUE(flow().show(ScreenId::Arsenal));
    frames(1);
    EXPECT_EQ(find<HelpGunScene>(), nullptr);
    GunScene* plain = find<GunScene>();
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->backBtn->isTouchEnabled());
    EXPECT_TRUE(plain->carTab->isTouchEnabled());

    // Built with nothing pending it is the ordinary arsenal too: gun 1 kept, nothing locked or lit.
    settings().setBool("gunCanUse0", true);
    settings().setInt("1_L", 3);
    settings().setInt(save::kMoney, 500);
    Ptr<HelpGunScene> direct = HelpGunScene::create();
    myScene->addChild(direct);
    seconds(1);
    EXPECT_TRUE(settings().getBool("gunCanUse0"));
    EXPECT_EQ(settings().getInt("1_L"), 3);
    EXPECT_EQ(money(), 500);
    EXPECT_EQ(direct->shownStep(), G::kStepCount);
    EXPECT_TRUE(direct->backBtn->isTouchEnabled());
    EXPECT_TRUE(direct->list.row(4)->isTouchEnabled());
    direct->removeFromParent();
}

TEST_F(ArsenalGuide, EnteringGivesTheMoneyTheWalkThroughSpendsAndKeepsMore) {
    const struct {
        int before, after;
    } cases[] = {{20000, 20000}, {500, 16000}, {0, 16000}, {16000, 16000}, {15999, 16000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        freshSave();
        open([&] { settings().setInt(save::kMoney, c.before); });
        EXPECT_EQ(money(), c.after);
    }
    // A damaged price for gun 1 still leaves the walk-through enough: the gun, its three first
    // upgrades (4000 in all) and one box of ammunition (200).
    freshSave();
    open([&] {
        settings().setInt(save::kMoney, 500);
        settings().setInt("gunCost0", 90000);
    });
    EXPECT_EQ(money(), 90000 + 4000 + 200);
}

TEST_F(ArsenalGuide, GunOneIsTakenBackUnownedWithItsUnitsAtLevelOneAndAFullReserve) {
    open([&] {
        settings().setBool("gunCanUse0", true);
        settings().setBool("gunEquip0", true);
        settings().setBool("gunEquip9", true);
        settings().setInt("1_L", 3);
        settings().setInt("1_C", 2);
        settings().setInt("1_R", 2);
        settings().setInt("lastBulletNum0", 999);
    });
    EXPECT_FALSE(settings().getBool("gunCanUse0"));
    EXPECT_FALSE(settings().getBool("gunEquip0"));
    EXPECT_EQ(unit("%d_L"), 1);
    EXPECT_EQ(unit("%d_C"), 1);
    EXPECT_EQ(unit("%d_R"), 1);
    EXPECT_EQ(settings().getInt("lastBulletNum0"), 180);
    EXPECT_EQ(s().startReserve, 180);
    // The row shows it for sale again.
    auto* price = dynamic_cast<ui::DigitLabel*>(s().list.stateButton(0)->childNamed("price"));
    ASSERT_NE(price, nullptr);
    EXPECT_TRUE(price->isVisible());
    EXPECT_EQ(price->getString(), "8000");
}

TEST_F(ArsenalGuide, EntryLocksEverythingShowsGunSixAtTheListsTopAndStartsHalfASecondLater) {
    open();
    EXPECT_EQ(s().selectedGun, 6);
    EXPECT_EQ(touchable(), "");
    EXPECT_EQ(s().shownStep(), G::kStepCount);
    EXPECT_EQ(s().guideStep(), -1);
    // At its top the list shows gun 1's row inside it.
    const Rect view = worldBox(s().list.view());
    const Rect row = worldBox(s().list.row(0));
    EXPECT_TRUE(view.containsPoint({row.midX(), row.midY()}));
    seconds(0.4f);
    EXPECT_EQ(s().shownStep(), G::kStepCount);
    seconds(0.2f);
    EXPECT_EQ(s().shownStep(), G::stepPickGun);
}

// Each step in order: its overlay and its one live control, framed by the lit window; the press and
// its effect; then nothing lit or live for the pause before the next step.
TEST_F(ArsenalGuide, StepsRunInOrderEachWithOneLiveControlItsEffectAndItsPause) {
    open([&] { settings().setInt(save::kMoney, 500); });
    const int startMoney = money();
    const struct {
        G::Step step;
        const char* control;
        float pauseAfter; // seconds before the next step shows
        std::function<void()> effect;
    } table[] = {
        {G::stepPickGun, "gunRow0", 0.5f, [&] { EXPECT_EQ(s().selectedGun, 1); }},
        {G::stepBuy, "buyBtn", 0.5f,
         [&] {
             EXPECT_TRUE(settings().getBool("gunCanUse0"));
             EXPECT_TRUE(settings().getBool("gunEquip0"));
             EXPECT_EQ(money(), startMoney - 8000);
         }},
        {G::stepUpgradeView, "upgradeBtn", 1.0f, [&] { EXPECT_TRUE(s().gunPanel.upgradeViewVisible()); }},
        {G::stepUnitL, "unitUp0", 0,
         [&] {
             EXPECT_EQ(unit("%d_L"), 2);
             EXPECT_EQ(money(), startMoney - 9000);
         }},
        {G::stepUnitC, "unitUp1", 0,
         [&] {
             EXPECT_EQ(unit("%d_C"), 2);
             EXPECT_EQ(money(), startMoney - 10500);
         }},
        {G::stepUnitR, "unitUp2", 0,
         [&] {
             EXPECT_EQ(unit("%d_R"), 2);
             EXPECT_EQ(money(), startMoney - 12000);
         }},
        {G::stepAmmo, "ammoBtn", 0,
         [&] {
             EXPECT_EQ(settings().getInt("lastBulletNum0"), 380);
             EXPECT_EQ(money(), startMoney - 12200);
         }},
        {G::stepVehicle, "carTab", 0, [&] { EXPECT_FALSE(s().gunPanelShown); }},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(G::stepName(row.step));
        ASSERT_TRUE(until(row.step, 90));
        EXPECT_EQ(s().guideStep(), row.step);
        EXPECT_EQ(touchable(), row.control);
        ui::Widget* c = s().stepControl(row.step);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->getName(), row.control);
        EXPECT_TRUE(c->isVisibleInTree());
        const Rect box = worldBox(c), lit = litWindow();
        EXPECT_TRUE(lit.containsPoint({box.midX(), box.midY()}));
        EXPECT_LE(lit.minX(), box.minX() + 1);
        EXPECT_GE(lit.maxX(), box.maxX() - 1);
        EXPECT_LE(lit.minY(), box.minY() + 1);
        EXPECT_GE(lit.maxY(), box.maxY() - 1);
        ASSERT_TRUE(press(row.control));
        frames(1);
        row.effect();
        if (row.pauseAfter > 0) {
            EXPECT_EQ(s().shownStep(), G::kStepCount);
            EXPECT_EQ(touchable(), "");
            seconds(row.pauseAfter - 0.1f);
            EXPECT_EQ(s().shownStep(), G::kStepCount);
            seconds(0.15f);
        }
        EXPECT_EQ(s().shownStep(), static_cast<G::Step>(row.step + 1));
    }
    EXPECT_EQ(s().pageIndex, 0);
    EXPECT_EQ(touchable(), "");
}

TEST_F(ArsenalGuide, UnitsCAndRCannotBeTouchedBeforeTheirSteps) {
    open();
    ASSERT_TRUE(until(G::stepPickGun));
    ASSERT_TRUE(press("gunRow0"));
    ASSERT_TRUE(until(G::stepBuy));
    ASSERT_TRUE(press("buyBtn"));
    ASSERT_TRUE(until(G::stepUpgradeView));
    ASSERT_TRUE(press("upgradeBtn"));
    ASSERT_TRUE(until(G::stepUnitL));
    const int before = money();
    for (const char* other : {"unitUp1", "unitUp2", "unitPic1", "unitPic2", "doneBtn"}) {
        SCOPED_TRACE(other);
        ASSERT_TRUE(press(other));
        frames(2);
        EXPECT_EQ(unit("%d_C"), 1);
        EXPECT_EQ(unit("%d_R"), 1);
        EXPECT_EQ(s().gunPanel.previewUnit(), -1);
        EXPECT_TRUE(s().gunPanel.upgradeViewVisible());
    }
    EXPECT_EQ(money(), before);
    ASSERT_TRUE(press("unitUp0"));
    ASSERT_TRUE(until(G::stepUnitC, 2));
    ASSERT_TRUE(press("unitUp2"));
    frames(2);
    EXPECT_EQ(unit("%d_R"), 1);
    EXPECT_EQ(s().shownStep(), G::stepUnitC);
}

TEST_F(ArsenalGuide, ALaterStepsAimReachedEarlyNeitherSkipsTheCurrentStepNorLocksItsOwn) {
    open();
    // Gun 1 chosen before the first step shows: that step ends at once when it does.
    s().touchGun(0);
    ASSERT_TRUE(runUntil([&] { return s().guideStep() == G::stepBuy; }, 40));
    // The buy step follows with no touch on the row.
    ASSERT_TRUE(until(G::stepBuy, 40));
    ASSERT_TRUE(press("buyBtn"));
    ASSERT_TRUE(until(G::stepUpgradeView, 40));
    ASSERT_TRUE(press("upgradeBtn"));
    ASSERT_TRUE(until(G::stepUnitL, 70));
    // C raised by other means while L runs: L still waits for its own aim.
    settings().setInt("1_C", 2);
    frames(30);
    EXPECT_EQ(s().shownStep(), G::stepUnitL);
    ASSERT_TRUE(press("unitUp0"));
    frames(2);
    // C's aim is already there: on to R.
    EXPECT_EQ(s().shownStep(), G::stepUnitR);
    EXPECT_EQ(touchable(), "unitUp2");
}

// Follows the guide up to the pages.
TEST_F(ArsenalGuide, PagesTurnOnAnyTouchAndNothingUnderThemReacts) {
    open([&] { settings().setInt(save::kNowBlood, 100); });
    for (G::Step st : {G::stepPickGun, G::stepBuy, G::stepUpgradeView, G::stepUnitL, G::stepUnitC,
                       G::stepUnitR, G::stepAmmo, G::stepVehicle}) {
        ASSERT_TRUE(until(st, 90)) << G::stepName(st);
        tapLit();
    }
    frames(1);
    ASSERT_EQ(s().shownStep(), G::stepPage0);
    // Anything that listens on the screen as its controls do hears none of the pages' touches.
    int heard = 0;
    Ptr<TouchListener> underneath = TouchListener::create();
    underneath->onTouchBegan = [&heard](Touch*) {
        ++heard;
        return false;
    };
    InputDispatcher::shared().addTouchListener(underneath.get(), &s());
    const int moneyBefore = money();
    const int blood = settings().getInt(save::kNowBlood);
    // Taps on the parts, the repair, the back button and the gun tab turn the pages and do nothing else.
    const char* under[] = {"partUp0", "repairBtn", "backBtn"};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(s().pageIndex, page);
        EXPECT_EQ(s().shownStep(), static_cast<G::Step>(G::stepPage0 + page));
        ASSERT_TRUE(press(under[page]));
        frames(1);
    }
    EXPECT_EQ(s().shownStep(), G::stepPage3);
    // The last page's touch unlocks the back button as it lands on it: it still only turns the page.
    ASSERT_TRUE(press("backBtn"));
    frames(1);
    EXPECT_EQ(s().pageIndex, -1);
    EXPECT_EQ(s().shownStep(), G::stepBack);
    EXPECT_EQ(heard, 0);
    tap({400, 240});
    EXPECT_EQ(heard, 1) << "after the pages touches reach the screen again";
    InputDispatcher::shared().removeListener(underneath.get());
    EXPECT_EQ(money(), moneyBefore);
    EXPECT_EQ(settings().getInt(save::kNowBlood), blood);
    EXPECT_EQ(settings().getInt(save::kHLevel), 1);
    EXPECT_FALSE(s().gunPanelShown);
    EXPECT_EQ(screen(), ScreenId::Arsenal);
    // The last step: only the back button, though the vehicle is hurt and repair could be bought.
    EXPECT_EQ(touchable(), "backBtn");
    ASSERT_TRUE(press("repairBtn"));
    frames(1);
    EXPECT_EQ(settings().getInt(save::kNowBlood), blood);
}

TEST_F(ArsenalGuide, TheBackKeyIsIgnoredThroughoutTheWalkThrough) {
    open();
    auto flagsUnchanged = [&] {
        EXPECT_EQ(screen(), ScreenId::Arsenal);
        EXPECT_FALSE(s().isLeaving());
        EXPECT_TRUE(Global::instance()->guiding2);
        EXPECT_TRUE(settings().getBool(save::kIsGuiding2));
        EXPECT_FALSE(settings().getBool(save::kIsGuiding3));
    };
    backKey();
    flagsUnchanged();
    for (G::Step st : {G::stepPickGun, G::stepBuy, G::stepUpgradeView, G::stepUnitL, G::stepUnitC,
                       G::stepUnitR, G::stepAmmo, G::stepVehicle}) {
        SCOPED_TRACE(G::stepName(st));
        ASSERT_TRUE(until(st, 90));
        backKey();
        flagsUnchanged();
        tapLit();
        // In the pause after the step as well.
        backKey();
        flagsUnchanged();
    }
    for (int page = 0; page < 4; ++page) {
        backKey();
        flagsUnchanged();
        tap({400, 240});
        frames(1);
    }
    ASSERT_EQ(s().shownStep(), G::stepBack);
    backKey();
    flagsUnchanged();
}

TEST_F(ArsenalGuide, TheBackButtonHandsTheTutorialOnToTheStageTwoGuideWhoseBattleIsOrdinary) {
    open([&] {
        // The guided battle won stage 1.
        settings().setInt(save::kNextPassIndex, 1);
        settings().setInt(save::kNextLittlePassIndex, 2);
    });
    for (G::Step st : {G::stepPickGun, G::stepBuy, G::stepUpgradeView, G::stepUnitL, G::stepUnitC,
                       G::stepUnitR, G::stepAmmo, G::stepVehicle}) {
        ASSERT_TRUE(until(st, 90)) << G::stepName(st);
        tapLit();
    }
    frames(1);
    for (int page = 0; page < 4; ++page)
        tap({400, 240});
    ASSERT_EQ(s().shownStep(), G::stepBack);
    tapLit();
    frames(1);
    Global* g = Global::instance();
    EXPECT_FALSE(g->guiding2);
    EXPECT_FALSE(settings().getBool(save::kIsGuiding2));
    EXPECT_TRUE(g->guiding3);
    EXPECT_TRUE(settings().getBool(save::kIsGuiding3));
    ASSERT_EQ(screen(), ScreenId::LevelSelect);
    auto* select = find<HelpSelectScene>();
    ASSERT_NE(select, nullptr);
    seconds(1.1f);
    EXPECT_EQ(select->shownGuide(), HelpSelectScene::guideStage2);
    ASSERT_TRUE(press("stage2"));
    frames(1);
    EXPECT_FALSE(g->guiding3);
    EXPECT_FALSE(settings().getBool(save::kIsGuiding3));
    EXPECT_FALSE(settings().getBool(save::kIsGuiding1));
    EXPECT_EQ(settings().getInt(save::kLittlePassIndex), 2);
    ASSERT_TRUE(enterBattle());
    MainScene* battle = Global::instance()->mainScene.get();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(dynamic_cast<HelpMainScene*>(battle), nullptr);
    EXPECT_EQ(battle->littlePassIndex, 2);
}

} // namespace
} // namespace tutorial_test
