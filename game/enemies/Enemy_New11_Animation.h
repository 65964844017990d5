#pragma once
// Enemy_New11_Animation: the helicopter. It flies in, then wanders over the left of the field and
// attacks in phases chosen at random: bursts from its nose gun, a bombing run over the vehicle, or
// missiles thrown at the screen. Its rotor sounds from the moment it appears until it leaves the
// battle, whichever way that happens.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_CatalogueInfantry.h"
#include "kestrel/action.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

class Enemy_New11_Animation : public Enemy_CatalogueInfantry {
public:
    static constexpr EnemyKind kKind = EnemyKind::New11;
    static constexpr const char* kRotorSound = "sound1/sound/zhishengji.ogg";
    enum Phase { bursts = 0, bombingRun = 1, missiles = 2 };
    static constexpr const char* kPhaseKeys[3] = {"phaseA", "phaseB", "phaseC"};
    // A phase ends after this many counts (the bursts) or on this count (bombs and missiles).
    static constexpr int kBurstPhaseFrames = 400;
    static constexpr int kLastPhaseCount = 399;
    static constexpr float kFlightSpeed = 200; // points per second, wandering and flying to a bombing run

    static kestrel::Ptr<Enemy_New11_Animation> create(int startX, int stopLine, int y);
    std::string className() const override { return "Enemy_New11_Animation"; }

    // Flies in; past its line it starts wandering and attacking, staying in the entering state.
    void move(float dt) override;
    // The infantry's state change; death also silences the rotor and ends every phase and flight.
    void setState(enemy_state s) override;
    // Leaving the battle by any way silences the rotor.
    void onExit() override;

    // The next phase by a random draw; starting a phase by name.
    void chooseNextPhase();
    void startPhase(Phase p);
    // One frame of each phase.
    void phaseA(float dt);
    void phaseB(float dt);
    void phaseC(float dt);
    // One leg of the wander: to a random point over the left of the field, a pause, the next leg.
    void wander();
    // Where a bombing run flies to: left of and above the vehicle's hit rectangle, a little at random.
    kestrel::Vec2 bombingPoint();
    void stopRotor();

    unsigned rotorSoundId = 0;
    kestrel::Weak<kestrel::Action> wanderAction;
    kestrel::Weak<kestrel::Action> flightAction; // to a bombing run
    kestrel::Weak<kestrel::Sprite> shadow;

protected:
    Enemy_New11_Animation(int startX, int stopLine, int y);
    ~Enemy_New11_Animation() override;

private:
    void endPhase(Phase p);
    void flyTo(kestrel::Vec2 target, kestrel::Action* then);
    void haltFlight();
};
