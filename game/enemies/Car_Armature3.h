#pragma once
// Car_Armature3: the light truck. It drives as the jeep, except that at the pair's place (x -150) it brakes
// hard and rests only a little.
#include "enemies/Car_Normal_Armature.h"
#include "enemies/EnemyKindRow.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <string>
#include <vector>

class Car_Armature3 : public Car_Normal_Armature {
public:
    static constexpr EnemyKind kKind = EnemyKind::Car3;

    // Joins the battle of the game context at position (bottom-left corner) in vehicle lane `lane`.
    static kestrel::Ptr<Car_Armature3> create(kestrel::Vec2 position, int lane);
    std::string className() const override { return "Car_Armature3"; }

    const std::vector<kestrel::Rect>& getBoundingBox() override;
    // No weak spot.
    kestrel::Rect getDeadlyBoundingBox() const override { return {}; }

protected:
    Car_Armature3(kestrel::Vec2 position, int lane);
};
