#pragma once
// Car_Armature2: the jeep. From the left it sways or brakes and rests; from the right it turns back or drives
// through.
#include "enemies/Car_Normal_Armature.h"
#include "enemies/EnemyKindRow.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <string>
#include <vector>

class Car_Armature2 : public Car_Normal_Armature {
public:
    static constexpr EnemyKind kKind = EnemyKind::Car2;

    // Joins the battle of the game context at position (bottom-left corner) in vehicle lane `lane`.
    static kestrel::Ptr<Car_Armature2> create(kestrel::Vec2 position, int lane);
    std::string className() const override { return "Car_Armature2"; }

    const std::vector<kestrel::Rect>& getBoundingBox() override;
    // No weak spot.
    kestrel::Rect getDeadlyBoundingBox() const override { return {}; }

protected:
    Car_Armature2(kestrel::Vec2 position, int lane);
};
