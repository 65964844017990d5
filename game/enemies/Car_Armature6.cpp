/*
 * Builds a vehicle whose start x alone picks one of two inherited start routines, each handed the
 * lane and its own wait numbers.
 */
#include "enemies/Car_Armature6.h"

#include "enemies/EnemyKinds.h"

using namespace kestrel;

namespace {
constexpr const EnemyKindRow& kRow = enemyKindRow(Car_Armature6::kKind);
constexpr float kBarAbove = 10;
} // namespace

Ptr<Car_Armature6> Car_Armature6::create(Vec2 position, int lane) {
    return Ptr<Car_Armature6>(new Car_Armature6(position, lane));
}

Car_Armature6::Car_Armature6(Vec2 position, int lane) : Car_Normal_Armature(kRow.animation, position) {
    setUp(kRow.healthEntry, kBarAbove);
    // Zero is not negative, so a vehicle placed at x 0 starts as from the right.
    if (position.x < 0)
        startSwayOrBrake(lane, 400, 400);
    else
        startFromRight(lane, 366);
}

const std::vector<Rect>& Car_Armature6::getBoundingBox() { return bodyBoxList(kRow.bodyBoxList); }
