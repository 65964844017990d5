// The laser trooper's numbers and his beam.
#include "enemies/Enemy_New18_Animation.h"

#include "enemies/EnemyKinds.h"
#include "player/projectiles/Laser.h"

using namespace kestrel;

namespace {
constexpr InfantryNumbers kNumbers = {
    .attackPower = 10,
    .muzzle = {59.28f, 35.36f},
    .tracer = {59.28f, 34.86f},
    .warnOffset = {15.6f, 28},
    .barAboveTop = 10,
    // No head: every shot is a body shot.
    .head = {},
    .headSize = {},
};
// Where the beam rests on him between shots, and over everything of his.
constexpr Vec2 kBeamRest{56, 31};
constexpr int kBeamZ = 999;
} // namespace

Ptr<Enemy_New18_Animation> Enemy_New18_Animation::create(int startX, int stopLine, int y) {
    return Ptr<Enemy_New18_Animation>(new Enemy_New18_Animation(startX, stopLine, y));
}

Enemy_New18_Animation::Enemy_New18_Animation(int startX, int stopLine, int y)
    : Enemy_CatalogueInfantry(enemyKindRow(kKind), kNumbers, startX, stopLine, y) {
    if (Ptr<Laser> beam = Laser::create(kBeamRest)) {
        addChild(beam, kBeamZ);
        laser = beam;
    }
}

void Enemy_New18_Animation::setState(enemy_state s) {
    applyState(s, true);
    if (s != enemy_dead) return;
    // The beam runs on its own node, which holding him does not hold: a dead trooper fires no more.
    if (Laser* beam = laser.get()) {
        beam->haltActions();
        beam->setVisible(false);
    }
}

void Enemy_New18_Animation::attack(float) {
    const int c = attackCount;
    attackCount = c + 1;
    if (c == 0)
        if (Laser* beam = laser.get()) beam->start();
    if (attackCount > kBeamCycleFrames) attackCount = 0;
}
