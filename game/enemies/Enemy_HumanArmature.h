#pragma once
// Enemy_HumanArmature: the infantry behaviour every numbered enemy kind starts from. The soldier walks
// in from the left at a constant speed, stops at his stop line, raises a warning and fires bursts at
// the player's vehicle until he is killed; his death is reported to the battle's counters and may end
// the wave or the stage. Each kind sets its numbers (health, damage, muzzle, warning), the
// catalogue's through Enemy_CatalogueInfantry, and overrides single operations.
#include "enemies/Enemy_Armature.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

class MainCar;

class Enemy_HumanArmature : public Enemy_Armature {
public:
    std::string className() const override { return "Enemy_HumanArmature"; }

    // Timer keys, for kinds that start or stop these steps themselves.
    static constexpr const char* kMoveKey = "move";
    static constexpr const char* kAttackKey = "attack";
    static constexpr const char* kRunKey = "run";

    // The burst cycle: the tracer shows on the first frame of a cycle and hides on frame 60; shots land
    // on the frames whose count is a multiple of 5 up to 55 (eleven); a cycle lasts 301 frames.
    static constexpr int kShotEvery = 5;
    static constexpr int kLastShotFrame = 59;
    static constexpr int kCycleFrames = 300;

    // Every frame while entering: walks right; past stopX the soldier starts attacking.
    void move(float dt) override;
    // Entering: "run" starts at once or a little later (so a group does not walk in step), and the walk
    // begins. Attacking: the walk stops, the bursts start (not in the battle tutorial) and the warning
    // shows. Dead: everything stops and is reported to the battle, and the kill is paid.
    void setState(enemy_state s) override;

    // ---- added by the infantry ----
    // Every frame while attacking: one step of the burst cycle.
    virtual void attack(float dt);
    void run(float dt);
    // The looping warning over the soldier, at warnOffset.
    void addWarnSpr();

    // ---- fields, in this order ----
    kestrel::Weak<MainCar> mainCar;            // the target of every shot
    kestrel::Weak<kestrel::Sprite> warnSprite; // only once the soldier has started attacking
    kestrel::Vec2 warnOffset;
    kestrel::Weak<kestrel::Sprite> bulletLine; // the tracer; the kind places it at its muzzle

protected:
    // startX is where the soldier's right edge starts, stopLine where it stops, y his foot line.
    Enemy_HumanArmature(const std::string& animationName, int startX, int stopLine, int y);
    ~Enemy_HumanArmature() override;

    // The state change itself; pauseOnDeath holds the node (timers, actions and the skeleton) when the
    // soldier dies. The plain rifleman is the one kind that keeps running.
    void applyState(enemy_state s, bool pauseOnDeath);
    // Steps 1 to 3 of a death's report: the stage's counters and the HUD, the shakes, and the wave
    // (outside the tutorial).
    void reportDeath();
    // One less infantry alive in the wave: at none, the victory banner after the last wave, otherwise
    // the next wave 1/30 s later.
    void leaveWave();
    // One shot at the vehicle: the damage, the hit mark and the muzzle flash.
    void fireShot();
    // One frame of a burst, counting attackCount up: the tracer shows (pulsing with pulse) on the
    // first, shots land on the rest up to kLastShotFrame, the tracer hides on that frame. Where the
    // cycle ends is the caller's.
    void burstStep(bool pulse);
};
