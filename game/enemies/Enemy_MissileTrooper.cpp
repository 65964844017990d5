// The missile trooper's rockets.
#include "enemies/Enemy_MissileTrooper.h"

#include "app/Global.h"
#include "player/effects/BulletEffect.h"
#include "player/projectiles/EnemyDaoDan.h"

using namespace kestrel;

namespace {
// The muzzle flash that grows from the launcher's mouth.
constexpr int kLauncherFlash = 1;
} // namespace

Enemy_MissileTrooper::Enemy_MissileTrooper(const EnemyKindRow& row, const InfantryNumbers& numbers,
                                           Vec2 launcher, int startX, int stopLine, int y)
    : Enemy_CatalogueInfantry(row, numbers, startX, stopLine, y), launcher_(launcher) {}

void Enemy_MissileTrooper::setState(enemy_state s) {
    applyState(s, true);
    if (s == enemy_attacking && !Global::instance()->guiding1)
        addTimer([this](float dt) { missileCycle(dt); }, kMissileKey);
    // The node is held at death already; dropping the cycle keeps a dead trooper from ever launching.
    if (s == enemy_dead) removeTimer(kMissileKey);
}

void Enemy_MissileTrooper::missileCycle(float) {
    if (state == enemy_dead) return;
    missileCount += 1;
    if (missileCount % kLaunchEvery == 0 && missileCount <= kLastLaunch) launch();
    if (missileCount > kMissileCycleFrames) missileCount = 0;
}

void Enemy_MissileTrooper::launch() {
    const float x = bodyWidth / 2 - launcher_.x, y = bodyHeight / 2 + launcher_.y;
    BulletEffect::create(this, x, y, kLauncherFlash);
    EnemyDaoDan::create(getPosition() + Vec2(x, y));
}
