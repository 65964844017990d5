#pragma once
// Enemy_New1_Animation: the plain rifleman, the pattern of the enemy kinds. He walks in, stops at his
// line and fires bursts of one-damage shots; unlike the other kinds he is not frozen when he dies, so
// his death movement plays under the explosion.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_HumanArmature.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <string>
#include <vector>

class Enemy_New1_Animation : public Enemy_HumanArmature {
public:
    // His row of the registry gives his animation, health entry and body boxes.
    static constexpr EnemyKind kKind = EnemyKind::New1;

    // Joins the battle of the game context: right edge at startX, stopping with it at stopLine, feet at y.
    static kestrel::Ptr<Enemy_New1_Animation> create(int startX, int stopLine, int y);
    std::string className() const override { return "Enemy_New1_Animation"; }

    // The infantry's state change, except that death leaves the node running.
    void setState(enemy_state s) override;
    std::vector<kestrel::Rect> getBoundingBox() override;
    // The head: 15.6 points square, left of the middle and high on the body.
    kestrel::Rect getDeadlyBoundingBox() const override;
    kestrel::Vec2 getDeadlyPosition() const override;

protected:
    Enemy_New1_Animation(int startX, int stopLine, int y);
};
