/*
 * Sets up a vehicle whose start x chooses among three ways of driving, one of them tied to a
 * single exact place.
 */
#include "enemies/Car_Armature7.h"

#include "enemies/EnemyKinds.h"

using namespace kestrel;

namespace {
constexpr const EnemyKindRow& kRow = enemyKindRow(Car_Armature7::kKind);
constexpr float kBarAbove = 10;
// The second of the pair of trucks starts here.
constexpr float kPairRearX = -450;
} // namespace

Ptr<Car_Armature7> Car_Armature7::create(Vec2 position, int lane) {
    return Ptr<Car_Armature7>(new Car_Armature7(position, lane));
}

Car_Armature7::Car_Armature7(Vec2 position, int lane) : Car_Normal_Armature(kRow.animation, position) {
    setUp(kRow.healthEntry, kBarAbove);
    // This test must stay ahead of the x < 0 one, which -450 would also pass. The float comparison
    // is exact: -450 takes move4, but -449 falls through to move3.
    if (position.x == kPairRearX) {
        speed = 4;
        drive(Pattern::move4);
        setLaneCooldown(lane, 300);
    } else if (position.x < 0) {
        speed = 4;
        drive(Pattern::move3);
        setLaneCooldown(lane, 300);
    } else {
        startFromRight(lane, 280);
    }
}

const std::vector<Rect>& Car_Armature7::getBoundingBox() { return bodyBoxList(kRow.bodyBoxList); }
