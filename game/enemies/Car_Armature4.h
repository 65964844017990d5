#pragma once
// Car_Armature4: the armoured car of the column. From the left it brakes where chance says and rests a random
// while; from the right it drives as the jeep.
#include "enemies/Car_Normal_Armature.h"
#include "enemies/EnemyKindRow.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <string>
#include <vector>

class Car_Armature4 : public Car_Normal_Armature {
public:
    static constexpr EnemyKind kKind = EnemyKind::Car4;

    // Joins the battle of the game context at position (bottom-left corner) in vehicle lane `lane`.
    static kestrel::Ptr<Car_Armature4> create(kestrel::Vec2 position, int lane);
    std::string className() const override { return "Car_Armature4"; }

    const std::vector<kestrel::Rect>& getBoundingBox() override;
    // No weak spot.
    kestrel::Rect getDeadlyBoundingBox() const override { return {}; }

protected:
    Car_Armature4(kestrel::Vec2 position, int lane);
};
