#pragma once
// Enemy_New12_Animation: a sturdier rifleman whose three-damage bursts hit harder; otherwise the plain
// infantry walk, bursts and death.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_CatalogueInfantry.h"
#include "kestrel/ref.h"

#include <string>

class Enemy_New12_Animation : public Enemy_CatalogueInfantry {
public:
    static constexpr EnemyKind kKind = EnemyKind::New12;

    static kestrel::Ptr<Enemy_New12_Animation> create(int startX, int stopLine, int y);
    std::string className() const override { return "Enemy_New12_Animation"; }

protected:
    Enemy_New12_Animation(int startX, int stopLine, int y);
};
