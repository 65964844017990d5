/*
 * Sets the jeep up from its row in the table of enemy kinds and picks its start by the side it
 * comes from.
 */
#include "enemies/Car_Armature2.h"

#include "enemies/EnemyKinds.h"

using namespace kestrel;

namespace {
constexpr const EnemyKindRow& kRow = enemyKindRow(Car_Armature2::kKind);
constexpr float kBarAbove = 10;
} // namespace

Ptr<Car_Armature2> Car_Armature2::create(Vec2 position, int lane) {
    return Ptr<Car_Armature2>(new Car_Armature2(position, lane));
}

Car_Armature2::Car_Armature2(Vec2 position, int lane) : Car_Normal_Armature(kRow.animation, position) {
    setUp(kRow.healthEntry, kBarAbove);
    // A start at exactly x 0 counts as coming from the right. The cooldowns are 250 frames for
    // swaying, 400 for braking and 280 for driving through.
    if (position.x < 0)
        startSwayOrBrake(lane, 250, 400);
    else
        startFromRight(lane, 280);
}

const std::vector<Rect>& Car_Armature2::getBoundingBox() { return bodyBoxList(kRow.bodyBoxList); }
