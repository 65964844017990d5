/*
 * Gives a new vehicle its health and bar, then lets the side it starts on pick the drive pattern
 * and the lane's cooldown.
 */
#include "enemies/Car_Armature4.h"

#include "enemies/EnemyKinds.h"

using namespace kestrel;

namespace {
constexpr const EnemyKindRow& kRow = enemyKindRow(Car_Armature4::kKind);
constexpr float kBarAbove = 10;
} // namespace

Ptr<Car_Armature4> Car_Armature4::create(Vec2 position, int lane) {
    return Ptr<Car_Armature4>(new Car_Armature4(position, lane));
}

Car_Armature4::Car_Armature4(Vec2 position, int lane) : Car_Normal_Armature(kRow.animation, position) {
    setUp(kRow.healthEntry, kBarAbove);
    // Only the sign of x matters: -150 and -450 both take move5, while exactly 0 counts as the
    // right.
    if (position.x < 0) {
        speed = 4;
        drive(Pattern::move5);
        setLaneCooldown(lane, 500);
    } else {
        startFromRight(lane, 280);
    }
}

const std::vector<Rect>& Car_Armature4::getBoundingBox() { return bodyBoxList(kRow.bodyBoxList); }
