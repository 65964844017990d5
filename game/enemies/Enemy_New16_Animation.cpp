// The numbers of the missile trooper with the long launcher.
#include "enemies/Enemy_New16_Animation.h"

#include "enemies/EnemyKinds.h"

using namespace kestrel;

namespace {
constexpr InfantryNumbers kNumbers = {
    .attackPower = 2,
    .muzzle = {38.6f, 14.3f},
    .tracer = {38.6f, 13.8f},
    .warnOffset = {6.63f, 30.94f},
    .barAboveTop = 10,
    .head = {0, 12},
    .headSize = {11.05f, 11.05f},
};
// The launcher's mouth, left of and above the middle of the body.
constexpr Vec2 kLauncher{2, 24};
} // namespace

Ptr<Enemy_New16_Animation> Enemy_New16_Animation::create(int startX, int stopLine, int y) {
    return Ptr<Enemy_New16_Animation>(new Enemy_New16_Animation(startX, stopLine, y));
}

Enemy_New16_Animation::Enemy_New16_Animation(int startX, int stopLine, int y)
    : Enemy_MissileTrooper(enemyKindRow(kKind), kNumbers, kLauncher, startX, stopLine, y) {}
