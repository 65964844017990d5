// The arsenal walk-through's steps: the control each one lets the player use, the aim it waits for
// and the pause before the next. Aims are read from the save and the screen's state every frame, so
// an aim reached before its step starts ends that step at once rather than waiting for a touch.
#include "tutorial/HelpGunScene.h"

#include "app/SaveKeys.h"
#include "kestrel/settings.h"
#include "player/stats/GunStats.h"
#include "player/stats/Purchases.h"

using namespace kestrel;

namespace {
constexpr int kGunOne = 1;     // gun number the walk-through buys
constexpr int kUnitTarget = 2; // each unit is raised to this level
constexpr float kNone = -1.0f; // no step follows on its own

// The pause after the step's aim is reached, before the next step shows.
float delayAfter(HelpGunScene::Step s) {
    switch (s) {
    case HelpGunScene::stepPickGun:
    case HelpGunScene::stepBuy:
        return 0.5f;
    case HelpGunScene::stepUpgradeView:
        return 1.0f;
    case HelpGunScene::stepUnitL:
    case HelpGunScene::stepUnitC:
    case HelpGunScene::stepUnitR:
    case HelpGunScene::stepAmmo:
    case HelpGunScene::stepVehicle:
        return 0.0f;
    default:
        return kNone;
    }
}
} // namespace

ui::Widget* HelpGunScene::stepControl(Step s) const {
    switch (s) {
    case stepPickGun:
        return list.row(0);
    case stepBuy:
        return buyBtn.get();
    case stepUpgradeView:
        return upgradeBtn.get();
    case stepUnitL:
    case stepUnitC:
    case stepUnitR:
        return gunPanel.upgradeControl(s - stepUnitL);
    case stepAmmo:
        return ammoBtn.get();
    case stepVehicle:
        return carTab.get();
    case stepBack:
        return backBtn.get();
    default:
        return nullptr;
    }
}

bool HelpGunScene::stepDone(Step s) const {
    switch (s) {
    case stepPickGun:
        return selectedGun == kGunOne && list.selected() == kGunOne - 1;
    case stepBuy:
        return stats::gunOwned(kGunOne);
    case stepUpgradeView:
        return gunPanel.upgradeViewVisible();
    case stepUnitL:
    case stepUnitC:
    case stepUnitR:
        return stats::unitLevel(kGunOne, s - stepUnitL) >= kUnitTarget;
    case stepAmmo:
        return Settings::shared().getInt(save::key(save::kLastBulletNum, kGunOne - 1)) > startReserve;
    case stepVehicle:
        return !gunPanelShown;
    default:
        // Pages turn on touches; the last step ends by leaving the screen.
        return false;
    }
}

void HelpGunScene::start(Step s) {
    step_ = s;
    running_ = true;
    lockAll();
    if (Node* n = overlay(s)) n->setVisible(true);
    if (ui::Widget* c = stepControl(s)) c->setTouchEnabled(true);
    if (s != stepPage0) return;
    // Any touch anywhere turns a page; nothing under the pages hears it.
    pageIndex = 0;
    pageListener_ = TouchListener::create();
    pageListener_->setSwallowTouches(true);
    pageListener_->onTouchBegan = [this](Touch*) {
        turnPage();
        return true;
    };
    InputDispatcher::shared().addTouchListener(pageListener_.get(), kPagePriority);
}

void HelpGunScene::check() {
    if (isLeaving()) {
        step_ = kStepCount;
        running_ = false;
        removeTimer("guideCheck");
        return;
    }
    if (!running_ || step_ < 0 || step_ >= kStepCount) return;
    const Step s = static_cast<Step>(step_);
    if (stepDone(s)) finish(s);
}

void HelpGunScene::finish(Step s) {
    running_ = false;
    if (Node* n = overlay(s)) n->setVisible(false);
    // What the step's control did may have unlocked others (the vehicle tab, the repair button).
    lockAll();
    const float delay = delayAfter(s);
    const Step next = static_cast<Step>(s + 1);
    step_ = next;
    if (delay < 0) return;
    if (delay == 0) {
        start(next);
        return;
    }
    addTimerOnce([this, next](float) { start(next); }, delay, "guideNext");
}
