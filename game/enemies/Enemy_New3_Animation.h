#pragma once
// Enemy_New3_Animation: the rammer, a gunner on an armoured ram buggy. He drives in to his line and
// then takes turns: a phase of bursts like the infantry's, then a rush that rams the player's vehicle
// (a heavy hit and a push back) before he backs off to his line, each phase 301 frames. He never
// leaves the entering state, so the battle's tutorial rules do not stop his attacks.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_CatalogueInfantry.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <string>

class Enemy_New3_Animation : public Enemy_CatalogueInfantry {
public:
    static constexpr EnemyKind kKind = EnemyKind::New3;
    // The rush: points per frame, and what the ram does to the vehicle.
    static constexpr float kRushSpeed = 2.5f;
    static constexpr int kRamDamage = 30;
    // Each phase lasts this many frames after its first.
    static constexpr int kPhaseFrames = 300;
    static constexpr const char* kBurstKey = "burstPhase";
    static constexpr const char* kRushPhaseKey = "rushPhase";
    static constexpr const char* kRushKey = "rush";

    static kestrel::Ptr<Enemy_New3_Animation> create(int startX, int stopLine, int y);
    std::string className() const override { return "Enemy_New3_Animation"; }

    // Drives in; past stopX the bursts start (the state stays entering) and the warning shows.
    void move(float dt) override;
    // The infantry's change; at death his phases and a rush under way stop with him.
    void setState(enemy_state s) override;
    // 1 while bursting, 2 while rushing (and backing off), 0 before and after.
    int attackPhase() const override { return state == enemy_dead ? 0 : phase_; }

    // Every frame in the first phase: one step of the burst; then the rush phase.
    void burstPhase(float dt);
    // Every frame in the second phase: the rush starts on its first frame; then the bursts again.
    void rushPhase(float dt);
    // Every frame of a rush: forward until the buggy meets the vehicle, then the ram.
    void rush(float dt);

    // His stop position: where he backs off to after a ram.
    kestrel::Vec2 homePoint;

protected:
    Enemy_New3_Animation(int startX, int stopLine, int y);

private:
    void ram();
    int phase_ = 0;
};
