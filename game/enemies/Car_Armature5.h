#pragma once
// Car_Armature5: the column's second armoured car; it drives as Car_Armature4.
#include "enemies/Car_Normal_Armature.h"
#include "enemies/EnemyKindRow.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <string>
#include <vector>

class Car_Armature5 : public Car_Normal_Armature {
public:
    static constexpr EnemyKind kKind = EnemyKind::Car5;

    // Joins the battle of the game context at position (bottom-left corner) in vehicle lane `lane`.
    static kestrel::Ptr<Car_Armature5> create(kestrel::Vec2 position, int lane);
    std::string className() const override { return "Car_Armature5"; }

    const std::vector<kestrel::Rect>& getBoundingBox() override;
    // No weak spot.
    kestrel::Rect getDeadlyBoundingBox() const override { return {}; }

protected:
    Car_Armature5(kestrel::Vec2 position, int lane);
};
