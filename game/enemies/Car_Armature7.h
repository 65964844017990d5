#pragma once
// Car_Armature7: the covered truck. At the pair's rear place (x -450) it only passes; elsewhere from the left
// it brakes hard and rests a little; from the right it drives as the jeep.
#include "enemies/Car_Normal_Armature.h"
#include "enemies/EnemyKindRow.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <string>
#include <vector>

class Car_Armature7 : public Car_Normal_Armature {
public:
    static constexpr EnemyKind kKind = EnemyKind::Car7;

    // Joins the battle of the game context at position (bottom-left corner) in vehicle lane `lane`.
    static kestrel::Ptr<Car_Armature7> create(kestrel::Vec2 position, int lane);
    std::string className() const override { return "Car_Armature7"; }

    const std::vector<kestrel::Rect>& getBoundingBox() override;
    // No weak spot.
    kestrel::Rect getDeadlyBoundingBox() const override { return {}; }

protected:
    Car_Armature7(kestrel::Vec2 position, int lane);
};
