// The suicide runner's numbers, its contact with the vehicle and its death.
#include "enemies/Enemy_New14_Animation.h"

#include "app/Shake.h"
#include "enemies/EnemyKinds.h"
#include "player/bars/BloodBar.h"
#include "player/effects/CollisionEffect.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
constexpr const EnemyKindRow& kRow = enemyKindRow(Enemy_New14_Animation::kKind);
constexpr int kAttackPower = 50;
constexpr Vec2 kFirePoint{92, 87};
constexpr Vec2 kWarnOffset{20.4f, 30};
constexpr float kBarAboveTop = 10;
constexpr float kBombX = -73, kBombY = 9.6f, kBombSize = 42.4f;
constexpr Color3 kRed{255, 0, 0};
constexpr Vec2 kSparkAt{-166, 45};
} // namespace

Ptr<Enemy_New14_Animation> Enemy_New14_Animation::create(int startX, int stopLine, int y) {
    return Ptr<Enemy_New14_Animation>(new Enemy_New14_Animation(startX, stopLine, y));
}

Enemy_New14_Animation::Enemy_New14_Animation(int startX, int stopLine, int y)
    : Enemy_HumanArmature(kRow.animation, startX, stopLine, y) {
    maxBlood = static_cast<int>(mainScene.link().enemyBlood(kRow.healthEntry));
    hurtBlood = 0;
    attackPower = kAttackPower;
    firePointX = kFirePoint.x;
    firePointY = kFirePoint.y;
    fireEffectType = 0;
    warnOffset = kWarnOffset;
    bloodBar = BloodBar::create(this, bodyWidth / 2, bodyHeight + kBarAboveTop);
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

std::vector<Rect> Enemy_New14_Animation::getBoundingBox() { return bodyBoxList(kRow.bodyBoxList); }

Rect Enemy_New14_Animation::getDeadlyBoundingBox() const {
    const Vec2& p = getPosition();
    return {p.x + bodyWidth / 2 + kBombX, p.y + bodyHeight / 2 + kBombY, kBombSize, kBombSize};
}

Vec2 Enemy_New14_Animation::getDeadlyPosition() const {
    const Rect r = getDeadlyBoundingBox();
    return {r.midX(), r.midY()};
}
