#pragma once
// Enemy_New15_Animation: the helicopter boss. It flies one circuit over and over: it hovers and strafes
// the vehicle with its chin gun, edges forward throwing missiles at the screen, leaves to the right and
// comes back facing the other way to drop bombs behind it, leaves to the left and comes back low to
// drop bombs straight down, then dashes back in. Each circuit ends a little lower than the last, never
// lower than where its weak spot can still be shot. Its rotor sounds until it dies or leaves.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_Boss.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <string>

class Enemy_New15_Animation : public Enemy_Boss {
public:
    static constexpr EnemyKind kKind = EnemyKind::New15;
    static constexpr const char* kRotorSound = "sound1/sound/zhishengji.ogg";
    static constexpr const char* kShadowPicture = "bossShadow2.png";
    static constexpr int kZOrder = 800;
    // What attackPhase() reports for each part of the circuit.
    enum Phase { gun = 1, missiles = 2, bombRun = 3, drop = 4 };
    static constexpr const char* kGunKey = "bossGun";
    static constexpr const char* kMissileKey = "bossMissiles";
    static constexpr const char* kBombRunKey = "bossBombRun";
    static constexpr const char* kDropKey = "bossDrop";

    // type 0 is the full boss; any other type (the battle passes 2) the short one with half the health.
    static kestrel::Ptr<Enemy_New15_Animation> create(int startX, int stopLine, int y, int type);
    std::string className() const override { return "Enemy_New15_Animation"; }

    // Leaving the battle by any way silences the rotor.
    void onExit() override;
    // Facing left, it is drawn to the left of its position: the rectangle around the drawing as shown.
    kestrel::Rect getBoundingRect() const override;
    // Facing left, the aim snaps to a point that far left of its position.
    kestrel::Vec2 getDeadlyPosition() const override;

    // The lowest height (of its position) a circuit takes it to: its weak spot stays on the screen.
    float lowestY() const;
    bool mirroredFlight() const { return getRotationSkewY() != 0; }

    int type = 2;
    unsigned rotorSoundId = 0;

protected:
    Enemy_New15_Animation(int startX, int stopLine, int y, int type);
    ~Enemy_New15_Animation() override;

    void arrived() override;
    // The circuit always starts again with the gun.
    void chooseAttack() override;
    // Death silences the rotor.
    void onDeath() override;

private:
    void gunStep();
    void missileStep();
    void bombRunStep();
    void dropStep();
    void leaveRight();
    void leaveLeft();
    void dashIn();
    void stopRotor();
};
