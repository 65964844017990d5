/*
 * Sets the truck up from its row in the table of enemy kinds and picks its start from x, with one
 * position reserved for the first of a pair.
 */
#include "enemies/Car_Armature3.h"

#include "enemies/EnemyKinds.h"

using namespace kestrel;

namespace {
constexpr const EnemyKindRow& kRow = enemyKindRow(Car_Armature3::kKind);
constexpr float kBarAbove = 10;
// The first of the pair of trucks starts here.
constexpr float kPairX = -150;
} // namespace

Ptr<Car_Armature3> Car_Armature3::create(Vec2 position, int lane) {
    return Ptr<Car_Armature3>(new Car_Armature3(position, lane));
}

Car_Armature3::Car_Armature3(Vec2 position, int lane) : Car_Normal_Armature(kRow.animation, position) {
    setUp(kRow.healthEntry, kBarAbove);
    // Must come before the test for x below 0, which -150 would also pass. The comparison is
    // exact, so the spawning code has to give this very value; -149 gets the random start from the
    // left.
    if (position.x == kPairX) {
        speed = 4;
        drive(Pattern::move3);
        setLaneCooldown(lane, 300);
    } else if (position.x < 0) {
        startSwayOrBrake(lane, 250, 400);
    } else {
        startFromRight(lane, 280);
    }
}

const std::vector<Rect>& Car_Armature3::getBoundingBox() { return bodyBoxList(kRow.bodyBoxList); }
