#pragma once
// Enemy_New16_Animation: the missile trooper with the long launcher. He fires two-damage bursts like any
// soldier and a rocket at the vehicle three times in every cycle of his launcher.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_MissileTrooper.h"
#include "kestrel/ref.h"

#include <string>

class Enemy_New16_Animation : public Enemy_MissileTrooper {
public:
    static constexpr EnemyKind kKind = EnemyKind::New16;

    static kestrel::Ptr<Enemy_New16_Animation> create(int startX, int stopLine, int y);
    std::string className() const override { return "Enemy_New16_Animation"; }

protected:
    Enemy_New16_Animation(int startX, int stopLine, int y);
};
