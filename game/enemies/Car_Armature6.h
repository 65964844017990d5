#pragma once
// Car_Armature6: the heavy truck. It drives as the jeep, with longer waits after it in its lane.
#include "enemies/Car_Normal_Armature.h"
#include "enemies/EnemyKindRow.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <string>
#include <vector>

class Car_Armature6 : public Car_Normal_Armature {
public:
    static constexpr EnemyKind kKind = EnemyKind::Car6;

    // Joins the battle of the game context at position (bottom-left corner) in vehicle lane `lane`.
    static kestrel::Ptr<Car_Armature6> create(kestrel::Vec2 position, int lane);
    std::string className() const override { return "Car_Armature6"; }

    const std::vector<kestrel::Rect>& getBoundingBox() override;
    // No weak spot.
    kestrel::Rect getDeadlyBoundingBox() const override { return {}; }

protected:
    Car_Armature6(kestrel::Vec2 position, int lane);
};
