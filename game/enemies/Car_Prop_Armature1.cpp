/*
 * Sets up the supply truck that carries health and names the prop it may drop.
 */
#include "enemies/Car_Prop_Armature1.h"

#include "enemies/EnemyKinds.h"

using namespace kestrel;

namespace {
constexpr const EnemyKindRow& kRow = enemyKindRow(Car_Prop_Armature1::kKind);
constexpr float kBarAbove = 10;
constexpr int kHealthTruckMission = 3;
} // namespace

Ptr<Car_Prop_Armature1> Car_Prop_Armature1::create(Vec2 position, int lane) {
    return Ptr<Car_Prop_Armature1>(new Car_Prop_Armature1(position, lane));
}

Car_Prop_Armature1::Car_Prop_Armature1(Vec2 position, int lane)
    : Car_Prop_Armature(kRow.animation, position) {
    setUp(kRow.healthEntry, kBarAbove);
    propKind = health;
    speed = 5;
    drive(Pattern::baseMove2);
    // This number has to match the one the base class reports when a truck of kind health is
    // destroyed.
    addTargetSpr(kHealthTruckMission);
    setLaneCooldown(lane, 200);
}

const std::vector<Rect>& Car_Prop_Armature1::getBoundingBox() { return bodyBoxList(kRow.bodyBoxList); }

// The second target mirrors the first about x 400: 800 - 250 = 550, at the same height.
void Car_Prop_Armature1::addProb() { dropProp("prop_blood.png", 1, {250, 438}, {550, 438}); }
