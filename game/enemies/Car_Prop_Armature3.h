#pragma once
// Car_Prop_Armature3: the ammunition truck. It drives straight across from the right; destroyed, it may drop
// a full magazine.
#include "enemies/Car_Prop_Armature.h"
#include "enemies/EnemyKindRow.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <string>
#include <vector>

class Car_Prop_Armature3 : public Car_Prop_Armature {
public:
    static constexpr EnemyKind kKind = EnemyKind::PropCar3;

    // Joins the battle of the game context at position (bottom-left corner) in vehicle lane `lane`.
    static kestrel::Ptr<Car_Prop_Armature3> create(kestrel::Vec2 position, int lane);
    std::string className() const override { return "Car_Prop_Armature3"; }

    const std::vector<kestrel::Rect>& getBoundingBox() override;
    // No weak spot.
    kestrel::Rect getDeadlyBoundingBox() const override { return {}; }
    void addProb() override;

protected:
    Car_Prop_Armature3(kestrel::Vec2 position, int lane);
};
