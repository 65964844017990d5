/*
 * Sets up the supply truck that carries money and names its prop.
 */
#include "enemies/Car_Prop_Armature2.h"

#include "enemies/EnemyKinds.h"

using namespace kestrel;

namespace {
constexpr const EnemyKindRow& kRow = enemyKindRow(Car_Prop_Armature2::kKind);
constexpr float kBarAbove = 10;
} // namespace

Ptr<Car_Prop_Armature2> Car_Prop_Armature2::create(Vec2 position, int lane) {
    return Ptr<Car_Prop_Armature2>(new Car_Prop_Armature2(position, lane));
}

Car_Prop_Armature2::Car_Prop_Armature2(Vec2 position, int lane)
    : Car_Prop_Armature(kRow.animation, position) {
    setUp(kRow.healthEntry, kBarAbove);
    // propKind starts as health, so without this line the drop would report the wrong kind and the
    // truck's destruction would also send mission event 3.
    propKind = money;
    speed = -3;
    drive(Pattern::baseMove1);
    setLaneCooldown(lane, 350);
}

const std::vector<Rect>& Car_Prop_Armature2::getBoundingBox() { return bodyBoxList(kRow.bodyBoxList); }

// On a mirrored stage x becomes 800 - 217 = 583.
void Car_Prop_Armature2::addProb() { dropProp("cash.png", 2, {217, 407}, {583, 407}); }
