// A minion's numbers, its crash into the vehicle and its uncounted death.
#include "enemies/Enemy_Minion.h"

#include "app/Shake.h"
#include "kestrel/actions.h"
#include "player/effects/CollisionEffect.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
constexpr InfantryNumbers kNumbers = {
    .attackPower = 0, // each minion sets its own
    .muzzle = {57, 34},
    .tracerPlaced = false,
    .tracer = {},
    .warnOffset = {},
    .barAboveTop = 10,
    .head = {},
    .headSize = {},
};
constexpr Color3 kRed{255, 0, 0};
constexpr Vec2 kSparkOnVehicle{-166, 45};
} // namespace

Enemy_Minion::Enemy_Minion(const EnemyKindRow& row, int startX, int stopLine, int y)
    : Enemy_CatalogueInfantry(row, kNumbers, startX, stopLine, y) {
    maxBlood = kHealth;
    // It joined the wave as infantry do; a minion never counts there.
    mainScene.link().minionJoined();
}

bool Enemy_Minion::touchesVehicle() const {
    MainCar* car = mainCar.get();
    return car && getBoundingRect().intersects(car->getRealyBoundingRect());
}

void Enemy_Minion::setState(enemy_state s) {
    if (s != enemy_dead) {
        applyState(s, true);
        return;
    }
    state = s;
    removeTimer(kMoveKey);
    removeTimer(kAttackKey);
    stopOwnChecks();
    if (animation) animation->setMovementHandler(nullptr);
    pause();
    if (Sprite* warn = warnSprite.get()) warn->removeFromParent();
    warnSprite.reset();
    if (bloodBar) bloodBar->setIsVisible(false);
    addExplode();
    if (animation) animation->play("dead");
    if (mainScene) {
        mainScene.link().reportMinionKill();
        perform(Shake::create(0.1f, 10, false));
    }
    playKillEffect();
}

void Enemy_Minion::crashIntoVehicle(bool spark) {
    Ptr<Enemy_Minion> keep(this); // the list may hold the last reference but for the scene's
    explodeOnDeath = false;
    if (animation) animation->setMovementHandler(nullptr);
    mainScene.link().enemyList().erase(this);
    MainCar* car = mainCar.get();
    if (car) car->collisionWithEnemyBullet(attackPower);
    state = enemy_dead;
    removeTimer(kContactKey);
    stopOwnChecks();
    if (bloodBar) bloodBar->setPercentage(maxBlood, maxBlood);
    setColor(kRed);
    addTimerOnce([this](float dt) { resetColor(dt); }, 0.4f, "resetColor");
    removeTimer(kMoveKey);
    removeTimer(kAttackKey);
    if (bloodBar) bloodBar->setIsVisible(false);
    addExplode();
    if (animation) animation->play("dead");
    if (car) car->perform(Shake::create(0.5f, 8, false));
    if (spark) CollisionEffect::create(kSparkOnVehicle, false);
    playKillEffect();
    // Its flight stops; the explosion fades it from its own node.
    haltActions();
}
