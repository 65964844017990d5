#pragma once
// Enemy_New17_Animation: the missile trooper with the shoulder launcher. He fires two-damage bursts like any
// soldier and a rocket at the vehicle three times in every cycle of his launcher.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_MissileTrooper.h"
#include "kestrel/ref.h"

#include <string>

class Enemy_New17_Animation : public Enemy_MissileTrooper {
public:
    static constexpr EnemyKind kKind = EnemyKind::New17;

    static kestrel::Ptr<Enemy_New17_Animation> create(int startX, int stopLine, int y);
    std::string className() const override { return "Enemy_New17_Animation"; }

protected:
    Enemy_New17_Animation(int startX, int stopLine, int y);
};
