// The suicide runner's numbers, its contact with the vehicle and its death.
#include "enemies/Enemy_New14_Animation.h"

#include "app/Shake.h"
#include "enemies/EnemyKinds.h"
#include "player/bars/BloodBar.h"
#include "player/effects/CollisionEffect.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
constexpr InfantryNumbers kNumbers = {
    // What the blast on the vehicle does; it never fires.
    .attackPower = 50,
    .muzzle = {92, 87},
    .muzzleFromMiddle = false,
    .tracerPlaced = false,
    .tracer = {},
    .warnOffset = {20.4f, 30},
    .barAboveTop = 10,
    // The bomb: 42.4 points square at the back, above the middle.
    .head = {-73, 9.6f},
    .headSize = {42.4f, 42.4f},
};
constexpr Color3 kRed{255, 0, 0};
constexpr Vec2 kSparkAt{-166, 45};
} // namespace

Ptr<Enemy_New14_Animation> Enemy_New14_Animation::create(int startX, int stopLine, int y) {
    return Ptr<Enemy_New14_Animation>(new Enemy_New14_Animation(startX, stopLine, y));
}

Enemy_New14_Animation::Enemy_New14_Animation(int startX, int stopLine, int y)
    : Enemy_CatalogueInfantry(enemyKindRow(kKind), kNumbers, startX, stopLine, y) {
    addWarnSpr();
    addTimer([this](float dt) { contactCheck(dt); }, kContactKey);
}

void Enemy_New14_Animation::contactCheck(float) {
    MainCar* car = mainCar.get();
    if (state == enemy_dead || !car) return;
    if (getBoundingRect().intersects(car->getRealyBoundingRect())) blowUpOnVehicle();
}

void Enemy_New14_Animation::blowUpOnVehicle() {
    // Held while the scene lets go of it below.
    const Ptr<Enemy_New14_Animation> keep(this);
    state = enemy_dead;
    removeTimer(kContactKey);
    if (bloodBar) bloodBar->setPercentage(maxBlood, maxBlood);
    if (MainCar* car = mainCar.get()) car->collisionWithEnemyBullet(attackPower);
    setColor(kRed);
    addTimerOnce([this](float dt) { resetColor(dt); }, 0.4f, "resetColor");

    mainScene.link().enemyList().erase(this);
    removeTimer(kMoveKey);
    removeTimer(kAttackKey);
    if (bloodBar) bloodBar->setIsVisible(false);
    if (animation) animation->play("dead");
    CollisionEffect::create(kSparkAt, false);

    // Off the stage's count like a kill, yet no kill: the wave goes on without it, also in the tutorial.
    mainScene.link().countOffEnemy();
    if (MainCar* car = mainCar.get()) car->perform(Shake::create(0.5f, 8, false));
    leaveWave();
    playKillEffect();
    addExplode();
}

void Enemy_New14_Animation::setState(enemy_state s) {
    if (s != enemy_dead) {
        applyState(s, false);
        return;
    }
    state = s;
    removeTimer(kMoveKey);
    removeTimer(kAttackKey);
    removeTimer(kContactKey);
    if (Sprite* warn = warnSprite.get()) warn->removeFromParent();
    warnSprite.reset();
    if (Sprite* line = bulletLine.get()) line->removeFromParent();
    bulletLine.reset();
    if (bloodBar) bloodBar->setIsVisible(false);
    if (animation) animation->play("dead");
    reportDeath();
    playKillEffect();
    addExplode();
}
