// The rifleman's numbers and his death that keeps moving.
#include "enemies/Enemy_New1_Animation.h"

#include "enemies/EnemyKinds.h"

using namespace kestrel;

namespace {
constexpr InfantryNumbers kNumbers = {
    .attackPower = 1,
    .muzzle = {34, 20},
    // Just below the muzzle.
    .tracer = {34, 17},
    .warnOffset = {-5, 34},
    .barAboveTop = 10,
    // 15.6 points square, left of the middle and high on the body.
    .head = {-11, 18.2f},
    .headSize = {15.6f, 15.6f},
};
} // namespace

Ptr<Enemy_New1_Animation> Enemy_New1_Animation::create(int startX, int stopLine, int y) {
    return Ptr<Enemy_New1_Animation>(new Enemy_New1_Animation(startX, stopLine, y));
}

Enemy_New1_Animation::Enemy_New1_Animation(int startX, int stopLine, int y)
    : Enemy_CatalogueInfantry(enemyKindRow(kKind), kNumbers, startX, stopLine, y) {}

void Enemy_New1_Animation::setState(enemy_state s) { applyState(s, false); }
