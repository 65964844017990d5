#pragma once
// HelpMainScene: a new player's first battle, guided. The ordinary battle with a chain of dimmed
// overlays that each light one part of the screen: three are read by tapping, then per-frame watchers
// wait for what the lit control asks (aim, fire, reload, a bomb, a health pack) and open the next step.
// At the victory dialog it passes the tutorial on to the level select's guide.
#include "battle/MainScene.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"

#include <array>
#include <string>

class Enemy_HumanArmature;

class HelpMainScene : public MainScene {
public:
    // The overlays in the order they show; the index is the overlay's number in `guides`.
    enum Guide {
        guideHealthBar,
        guideAmmo,
        guideVehicle,
        guideAim,
        guideFire,
        guideReload,
        guideBomb,
        guideHealthPack,
        guideFinish,
        kGuideCount
    };
    static constexpr int kLastWatcher = 10;
    static constexpr int kWaveSize = 5;
    static constexpr int kTutorialEnemies = 1 + kWaveSize;
    static constexpr int kTutorialHealth = 1000;
    // Steps that wait a moment after their watcher has found its condition.
    static constexpr float kGuideDelay = 3.0f;
    static constexpr float kAfterKillDelay = 0.5f;
    static constexpr float kBannerDelay = 1.0f;

    // Null when the battle cannot be built. The caller builds the HUD (initUILayer), then the guide
    // (addGuideNode), then adds the scene to the root scene.
    static kestrel::Ptr<HelpMainScene> create();
    std::string className() const override { return "HelpMainScene"; }
    static const char* guideName(Guide g);

    // The overlays, hidden, in the HUD layer (the aiming hint in the battle itself).
    void addGuideNode();
    // Ready: every HUD button locked, six enemies to come, and the first overlay 3 s later.
    void onEntered() override;

    bool onTouchBegan(kestrel::Touch* touch) override;
    void onTouchMoved(kestrel::Touch* touch) override;
    // The back key opens the pause dialog only before the guide has started: a step under way
    // ignores it.
    void onKeyReleased(kestrel::Key key) override;

    // 1: the single rifleman of the first exercise; 2: the wave of five of the second.
    void addMyEnemy(int group);

    // The step watchers, each every frame from its predecessor on.
    void update1(float dt);
    void update2(float dt);
    void update3(float dt);
    void update4(float dt);
    void update5(float dt);
    void update6(float dt);
    void update7(float dt);
    void update8(float dt);
    void update9(float dt);
    void update10(float dt);
    // Aim assist: the crosshair and the gun stay on aimTarget's weak spot while it lives on screen.
    void updateQSMS(float dt);

    // The overlay shown, kGuideCount when none.
    Guide shownGuide() const;
    kestrel::Node* guide(Guide g) const { return guides[g].get(); }
    // The watcher running (1..10, or the one a delay is about to start); 0 before the watchers, 11 after.
    int watcher() const { return watcher_; }
    // A guided step is under way: the overlays' taps, a watcher or the delay before one.
    bool guiding() const;

    int guideStep = -1;
    bool aimEnabled = false;
    int bombsAtStart = 0;
    int packsAtStart = 0;
    kestrel::Weak<Enemy_HumanArmature> tutorialEnemy;
    std::array<kestrel::Weak<Enemy_HumanArmature>, kWaveSize> waveEnemies;
    std::array<kestrel::Weak<kestrel::Node>, kGuideCount> guides;
    kestrel::Weak<Enemy_Armature> aimTarget;

protected:
    HelpMainScene();

private:
    void show(Guide g, bool on);
    // Starts watcher n every frame; the watcher that called it stops.
    void next(int n);
    void stopWatcher(int n);
    bool waveGone() const;
    // During the health-pack step a pack is taken even at full health, so the step always ends.
    void healthPackPressed(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);

    int watcher_ = 0;
};
