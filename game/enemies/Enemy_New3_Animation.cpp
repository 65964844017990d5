// The rammer's numbers, his two phases and the ram.
#include "enemies/Enemy_New3_Animation.h"

#include "enemies/EnemyKinds.h"
#include "kestrel/actions.h"
#include "player/effects/CollisionEffect.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
constexpr InfantryNumbers kNumbers = {
    .attackPower = 2,
    .muzzle = {36, 9},
    // The mounted gun's tracer hangs below its muzzle.
    .tracer = {36, 5},
    .warnOffset = {0, 23.4f},
    .barAboveTop = 0,
    // The driver's head over the armour: 7.2 points square.
    .head = {-4.5f, 11},
    .headSize = {7.2f, 7.2f},
};
// The ram: the vehicle is shoved forward, eases back and settles on its own spot; the spark is drawn
// at its rear in its own space.
constexpr float kBackOffSeconds = 1;
constexpr Vec2 kShove{20, 0};
constexpr Vec2 kVehicleSpot{500, 155};
constexpr Vec2 kSparkAt{-166, 45};
} // namespace

Ptr<Enemy_New3_Animation> Enemy_New3_Animation::create(int startX, int stopLine, int y) {
    return Ptr<Enemy_New3_Animation>(new Enemy_New3_Animation(startX, stopLine, y));
}

Enemy_New3_Animation::Enemy_New3_Animation(int startX, int stopLine, int y)
    : Enemy_CatalogueInfantry(enemyKindRow(kKind), kNumbers, startX, stopLine, y) {
    homePoint = {static_cast<float>(stopLine) - bodyWidth, static_cast<float>(y)};
}

void Enemy_New3_Animation::move(float) {
    setPosition(getPosition().x + speed, getPosition().y);
    if (getPosition().x <= static_cast<float>(stopX)) return;
    attackCount = 0;
    phase_ = 1;
    // Also in the battle tutorial: the state stays entering, so nothing holds his fire.
    addTimer([this](float dt) { burstPhase(dt); }, kBurstKey);
    removeTimer(kMoveKey);
    addWarnSpr();
}

void Enemy_New3_Animation::setState(enemy_state s) {
    if (s == enemy_dead) {
        // Nothing of his may run on after his death: not the next phase, not a rush under way.
        removeTimer(kBurstKey);
        removeTimer(kRushPhaseKey);
        removeTimer(kRushKey);
        haltActions();
    }
    applyState(s, true);
}

void Enemy_New3_Animation::burstPhase(float) {
    // The mounted gun's tracer blinks without the soldiers' pulse.
    burstStep(false);
    if (attackCount > kPhaseFrames) {
        attackCount = 0;
        phase_ = 2;
        removeTimer(kBurstKey);
        addTimer([this](float dt) { rushPhase(dt); }, kRushPhaseKey);
    }
}

void Enemy_New3_Animation::rushPhase(float) {
    const int c = attackCount;
    attackCount = c + 1;
    if (c == 0) addTimer([this](float dt) { rush(dt); }, kRushKey);
    if (attackCount > kPhaseFrames) {
        attackCount = 0;
        phase_ = 1;
        removeTimer(kRushPhaseKey);
        addTimer([this](float dt) { burstPhase(dt); }, kBurstKey);
    }
}

void Enemy_New3_Animation::rush(float) {
    setPosition(getPosition().x + kRushSpeed, getPosition().y);
    MainCar* car = mainCar.get();
    if (car && getBoundingRect().intersects(car->getRealyBoundingRect())) ram();
}

void Enemy_New3_Animation::ram() {
    removeTimer(kRushKey);
    perform(actions::glide(kBackOffSeconds, homePoint));
    MainCar* car = mainCar.get();
    if (!car) return;
    car->perform(actions::series(
        {actions::shift(0.3f, kShove), actions::shift(1.0f, -kShove), actions::glide(1.0f, kVehicleSpot)}));
    car->collisionWithEnemyBullet(kRamDamage);
    CollisionEffect::create(kSparkAt, false);
}
