// The heavy rifleman's numbers.
#include "enemies/Enemy_New12_Animation.h"

#include "enemies/EnemyKinds.h"

using namespace kestrel;

namespace {
// Feeds these figures and the kind's catalogue row to the shared infantry base, which does the
// rest; being file-local, they can be tuned without touching other kinds.
constexpr InfantryNumbers kNumbers = {
    .attackPower = 3,
    .muzzle = {28, 12},
    .tracer = {28, 11.5f},
    .warnOffset = {-4, 30},
    .barAboveTop = 5,
    .head = {-8, 12},
    .headSize = {9, 9},
};
} // namespace

// The constructor is protected, so outside code builds one here and receives it already held by a
// Ptr.
Ptr<Enemy_New12_Animation> Enemy_New12_Animation::create(int startX, int stopLine, int y) {
    return Ptr<Enemy_New12_Animation>(new Enemy_New12_Animation(startX, stopLine, y));
}

Enemy_New12_Animation::Enemy_New12_Animation(int startX, int stopLine, int y)
    : Enemy_CatalogueInfantry(enemyKindRow(kKind), kNumbers, startX, stopLine, y) {}
