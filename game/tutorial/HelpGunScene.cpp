// The arsenal walk-through's set-up: gun 1 taken back so it can be bought again, the money it needs,
// the overlays framed on the arsenal's controls, the start, the pages and the locked back key.
#include "tutorial/HelpGunScene.h"

#include "app/Global.h"
#include "app/Saturating.h"
#include "app/SaveKeys.h"
#include "kestrel/settings.h"
#include "player/stats/GunStats.h"
#include "player/stats/StatTables.h"
#include "tutorial/Spotlight.h"

#include <algorithm>

using namespace kestrel;

namespace {
constexpr int kGunOne = 0;   // gun index of the gun the walk-through buys
constexpr int kShownGun = 5; // gun index shown while the first step comes up

// The overlays, by step. Each window frames the control as this arsenal lays it out (the list
// scrolled to its top, the large buttons at the bottom right, the unit and part rows at the right).
spotlight::Layout layoutOf(HelpGunScene::Step s) {
    using S = spotlight::Layout;
    using H = HelpGunScene;
    const char* name = H::stepName(s);
    const spotlight::Picture hint{"help/help_23.png", {}};
    const spotlight::Picture page{"help/help_21.png", {}};
    auto pointing = [&](Rect window, Vec2 at, const char* caption) {
        S l{name, window, hint, {caption, {72.5f, 41}}};
        l.pointer.at = at;
        return l;
    };
    auto paging = [&](Rect window, Vec2 at, const char* caption) {
        S l{name, window, page, {caption, {156, 41}}};
        l.pointer.at = at;
        return l;
    };
    switch (s) {
    case H::stepPickGun:
        return pointing({552, 358, 226, 84}, {478, 405}, "help/help_51.png");
    case H::stepBuy:
        return pointing({529, 0, 271, 89}, {484, 105}, "help/help_9.png");
    case H::stepUpgradeView:
        return pointing({529, 0, 271, 89}, {484, 105}, "help/help_10.png");
    case H::stepUnitL:
        return pointing({554, 300, 246, 84}, {615, 412}, "help/help_9.png");
    case H::stepUnitC:
        return pointing({554, 203, 246, 84}, {615, 315}, "help/help_9.png");
    case H::stepUnitR:
        return pointing({554, 105, 246, 86}, {615, 218}, "help/help_9.png");
    case H::stepAmmo:
        return pointing({320, 212, 211, 39}, {292, 275}, "help/help_52.png");
    case H::stepVehicle:
        return pointing({264, 0, 143, 58}, {274, 96}, "help/help_50.png");
    case H::stepPage0:
        return paging({541, 300, 259, 86}, {621, 397}, "help/help_46.png");
    case H::stepPage1:
        return paging({541, 203, 259, 84}, {621, 298}, "help/help_47.png");
    case H::stepPage2:
        return paging({541, 105, 259, 86}, {621, 201}, "help/help_48.png");
    case H::stepPage3:
        return paging({541, 0, 259, 80}, {621, 94}, "help/help_49.png");
    case H::stepBack: {
        // The back button sits in the corner: the hint points at it from its right.
        S l = pointing({0, 0, 120, 57}, {137, 95}, "help/help_45.png");
        l.mirrored = true;
        return l;
    }
    default:
        return S{name, {}, {}, {}};
    }
}
} // namespace

const char* HelpGunScene::stepName(Step s) {
    static const char* const names[kStepCount] = {
        "guidePickGun", "guideBuy",   "guideUpgradeView", "guideUnitL", "guideUnitC",
        "guideUnitR",   "guideAmmo",  "guideVehicle",     "guidePage0", "guidePage1",
        "guidePage2",   "guidePage3", "guideBack"};
    return s >= 0 && s < kStepCount ? names[s] : "";
}

Ptr<HelpGunScene> HelpGunScene::create() {
    Ptr<HelpGunScene> s(new HelpGunScene());
    s->build();
    return s;
}

void HelpGunScene::build() {
    guided_ = Global::instance()->guiding2;
    // Before the arsenal reads the save, so it shows gun 1 for sale from the start.
    if (guided_) resetGunOne();
    GunScene::build();
    if (guided_) addOverlays();
}

void HelpGunScene::resetGunOne() {
    Settings& st = Settings::shared();
    st.setBool(save::key(save::kGunCanUse, kGunOne), false);
    st.setBool(save::key(save::kGunEquip, kGunOne), false);
    st.setInt(save::key(save::kLastBulletNum, kGunOne), kGunReserve);
    for (const char* unit : {save::kUnitL, save::kUnitC, save::kUnitR})
        st.setInt(save::key(unit, kGunOne + 1), 1);
    startReserve = kGunReserve;
    pageIndex = -1;
    // The walk-through buys gun 1, raises its three units and buys ammunition: a save whose price for
    // gun 1 asks for more than the usual sum still gets enough to finish it.
    int need = saturating::add(std::max(0, st.getInt(save::key(save::kGunCost, kGunOne))), stats::kAmmoPrice);
    for (int unit = 0; unit < 3; ++unit)
        need = saturating::add(need, stats::unitUpgradePrice(kGunOne + 1, unit));
    const int floor = std::max(kGuideMoney, need);
    if (st.getInt(save::kMoney) < floor) st.setInt(save::kMoney, floor);
}

void HelpGunScene::addOverlays() {
    for (int i = 0; i < kStepCount; ++i) {
        Ptr<Node> overlay = spotlight::build(layoutOf(static_cast<Step>(i)));
        addChild(overlay, kGuideZ);
        steps[i] = overlay;
    }
}

void HelpGunScene::onEntered() {
    GunScene::onEntered();
    if (!guided_) return;
    lockAll();
    touchGun(kShownGun);
    if (ui::ScrollView* v = list.view()) v->jumpToTop();
    addTimerOnce([this](float) { start(stepPickGun); }, kStartDelay, "guideStart");
    addTimer([this](float) { check(); }, "guideCheck");
}

void HelpGunScene::onExit() {
    if (pageListener_) InputDispatcher::shared().removeListener(pageListener_.get());
    pageListener_ = nullptr;
    GunScene::onExit();
}

void HelpGunScene::onBackKey() {
    if (guided_) return;
    GunScene::onBackKey();
}

void HelpGunScene::lockAll() {
    setAllBTNEnable(false);
    // The list's own scrolling would carry the lit row out of its window.
    if (ui::ScrollView* v = list.view()) v->setTouchEnabled(false);
}

HelpGunScene::Step HelpGunScene::shownStep() const {
    for (int i = 0; i < kStepCount; ++i)
        if (const Node* n = steps[i].get(); n && n->isVisible()) return static_cast<Step>(i);
    return kStepCount;
}

void HelpGunScene::turnPage() {
    const Step shown = static_cast<Step>(stepPage0 + pageIndex);
    if (Node* n = overlay(shown)) n->setVisible(false);
    if (pageIndex + 1 < kPageCount) {
        ++pageIndex;
        step_ = stepPage0 + pageIndex;
        if (Node* n = overlay(static_cast<Step>(step_))) n->setVisible(true);
        return;
    }
    pageIndex = -1;
    // Removed here rather than in its own call, which is still running: the dispatcher keeps it alive.
    InputDispatcher::shared().removeListener(pageListener_.get());
    pageListener_ = nullptr;
    start(stepBack);
}
