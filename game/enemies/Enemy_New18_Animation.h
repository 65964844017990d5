#pragma once
// Enemy_New18_Animation: the laser trooper. He fires no bursts: once he stands, his beam charges and
// strikes the vehicle every 301 frames. He has no head to aim at; aim assist takes his middle.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_CatalogueInfantry.h"
#include "kestrel/ref.h"

#include <string>

class Laser;

class Enemy_New18_Animation : public Enemy_CatalogueInfantry {
public:
    static constexpr EnemyKind kKind = EnemyKind::New18;
    // One beam per this many frames and one.
    static constexpr int kBeamCycleFrames = 300;

    static kestrel::Ptr<Enemy_New18_Animation> create(int startX, int stopLine, int y);
    std::string className() const override { return "Enemy_New18_Animation"; }

    // The infantry's state change; death also puts out a beam under way.
    void setState(enemy_state s) override;
    // Every frame while attacking: the beam fires on the first count of each cycle.
    void attack(float dt) override;

    kestrel::Weak<Laser> laser;

protected:
    Enemy_New18_Animation(int startX, int stopLine, int y);
};
