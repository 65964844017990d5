#pragma once
// HelpGunScene: the arsenal with a guided walk-through on top, used on the first visit after the
// guided battle. It lights one control at a time (gun 1's row, buy, upgrade, its three units in turn,
// ammunition, the vehicle tab), shows four pages about the vehicle panel that any touch turns, and
// leaves by the back button, which hands the tutorial on to the level select's guide.
#include "arsenal/GunScene.h"
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"

#include <array>
#include <string>

class HelpGunScene : public GunScene {
public:
    // The overlays in the order they show; the index is the step's number.
    enum Step {
        stepPickGun,
        stepBuy,
        stepUpgradeView,
        stepUnitL,
        stepUnitC,
        stepUnitR,
        stepAmmo,
        stepVehicle,
        stepPage0,
        stepPage1,
        stepPage2,
        stepPage3,
        stepBack,
        kStepCount
    };
    static constexpr int kGuideZ = 99999;
    static constexpr int kPageCount = 4;
    // The walk-through buys gun 1, three upgrades and ammunition: this much is always there for it.
    static constexpr int kGuideMoney = 16000;
    static constexpr int kGunReserve = 180;
    static constexpr float kStartDelay = 0.5f;
    // Ahead of every widget, so a page takes the touch before any control could.
    static constexpr int kPagePriority = -129;

    static kestrel::Ptr<HelpGunScene> create();
    std::string className() const override { return "HelpGunScene"; }
    static const char* stepName(Step s);

    // Every control locked, gun 6 shown with the list at its top, and the first step half a second
    // later. Without the tutorial pending it is the ordinary arsenal.
    void onEntered() override;
    void onExit() override;

    // The overlay shown, kStepCount when none.
    Step shownStep() const;
    kestrel::Node* overlay(Step s) const { return steps[s].get(); }
    // The step under way or about to start: -1 before the first, kStepCount once the screen is left.
    int guideStep() const { return step_; }
    // The control the step lets the player use; null for the pages.
    kestrel::ui::Widget* stepControl(Step s) const;
    // The step's aim is reached (evaluated only while the step runs).
    bool stepDone(Step s) const;

    std::array<kestrel::Weak<kestrel::Node>, kStepCount> steps;
    int startReserve = kGunReserve;
    int pageIndex = -1;

protected:
    HelpGunScene() = default;
    void build() override;
    // A step under way would be left with the tutorial flags half handed on: the key does nothing
    // while the tutorial runs.
    void onBackKey() override;

private:
    void resetGunOne();
    void addOverlays();
    // Shows step s and unlocks only its control.
    void start(Step s);
    // The running step's aim, checked every frame.
    void check();
    void finish(Step s);
    void turnPage();
    void lockAll();

    int step_ = -1;
    bool running_ = false; // the step's overlay is up and its aim is checked
    bool guided_ = false;  // built with the arsenal tutorial pending
    kestrel::Ptr<kestrel::TouchListener> pageListener_;
};
