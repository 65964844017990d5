// The numbers of the missile trooper with the shoulder launcher.
#include "enemies/Enemy_New17_Animation.h"

#include "enemies/EnemyKinds.h"

using namespace kestrel;

namespace {
constexpr InfantryNumbers kNumbers = {
    .attackPower = 2,
    .muzzle = {35.7f, 14.28f},
    .tracer = {35.7f, 13.78f},
    .warnOffset = {0, 33.32f},
    .barAboveTop = 10,
    .head = {-4, 12},
    .headSize = {8, 8},
};
// The launcher's mouth, left of and above the middle of the body.
constexpr Vec2 kLauncher{5, 28};
} // namespace

Ptr<Enemy_New17_Animation> Enemy_New17_Animation::create(int startX, int stopLine, int y) {
    return Ptr<Enemy_New17_Animation>(new Enemy_New17_Animation(startX, stopLine, y));
}

Enemy_New17_Animation::Enemy_New17_Animation(int startX, int stopLine, int y)
    : Enemy_MissileTrooper(enemyKindRow(kKind), kNumbers, kLauncher, startX, stopLine, y) {}
