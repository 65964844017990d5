/*
 * Sets up the supply truck that carries ammunition and names its prop.
 */
#include "enemies/Car_Prop_Armature3.h"

#include "enemies/EnemyKinds.h"

using namespace kestrel;

namespace {
constexpr const EnemyKindRow& kRow = enemyKindRow(Car_Prop_Armature3::kKind);
constexpr float kBarAbove = 10;
} // namespace

Ptr<Car_Prop_Armature3> Car_Prop_Armature3::create(Vec2 position, int lane) {
    return Ptr<Car_Prop_Armature3>(new Car_Prop_Armature3(position, lane));
}

Car_Prop_Armature3::Car_Prop_Armature3(Vec2 position, int lane)
    : Car_Prop_Armature(kRow.animation, position) {
    setUp(kRow.healthEntry, kBarAbove);
    // This kind is what propArrived() receives on landing; left at the default, the truck would
    // count as a health truck.
    propKind = ammunition;
    speed = -3;
    drive(Pattern::baseMove1);
    setLaneCooldown(lane, 350);
}

const std::vector<Rect>& Car_Prop_Armature3::getBoundingBox() { return bodyBoxList(kRow.bodyBoxList); }

// This target lies in the right half, so its mirrored one is on the left: 800 - 594 = 206.
void Car_Prop_Armature3::addProb() { dropProp("prop_bullet.png", 1, {594, 415}, {206, 415}); }
