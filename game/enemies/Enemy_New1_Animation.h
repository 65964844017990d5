#pragma once
// Enemy_New1_Animation: the plain rifleman, the pattern of the enemy kinds. He walks in, stops at his
// line and fires bursts of one-damage shots; unlike the other kinds he is not frozen when he dies, so
// his death movement plays under the explosion.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_CatalogueInfantry.h"
#include "kestrel/ref.h"

#include <string>

class Enemy_New1_Animation : public Enemy_CatalogueInfantry {
public:
    // His row of the registry gives his animation, health entry and body boxes.
    static constexpr EnemyKind kKind = EnemyKind::New1;

    // Joins the battle of the game context: right edge at startX, stopping with it at stopLine, feet at y.
    static kestrel::Ptr<Enemy_New1_Animation> create(int startX, int stopLine, int y);
    std::string className() const override { return "Enemy_New1_Animation"; }

    // The infantry's state change, except that death leaves the node running.
    void setState(enemy_state s) override;

protected:
    Enemy_New1_Animation(int startX, int stopLine, int y);
};
