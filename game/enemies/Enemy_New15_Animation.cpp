// The helicopter boss's circuit: gun, missiles, the mirrored bomb run, the low drop and the dash back.
#include "enemies/Enemy_New15_Animation.h"

#include "app/GameRandom.h"
#include "app/Pictures.h"
#include "enemies/EnemyKinds.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "player/projectiles/Boss1DaoDan1.h"
#include "player/projectiles/Boss1DaoDan2.h"
#include "player/projectiles/BossVsDaoDan.h"
#include "player/vehicle/MainCar.h"

#include <algorithm>

using namespace kestrel;

namespace {
const BossNumbers kNumbers = {
    .number = 15,
    .firePoint = {110.4f, -57.6f},
    .barSegments = 2,
    .flaggedBarSegments = 2,
    .shadowAt = {-4, -161},
    .shadowScale = {0.9f, 1.0f},
    .weakSpot = {0, -12},
    .weakSpotSize = {12, 12},
};
constexpr Vec2 kWarnOffset{74.4f, 9.6f};
constexpr float kTracerBelowMuzzle = 3;
// Gun: a shot every third count while the count is below this; on it the missiles follow.
constexpr int kGunCounts = 151, kGunShotEvery = 3;
// Missiles: thrown on every 60th count up to the last, each with a step forward.
constexpr int kMissileEvery = 60, kLastMissile = 180;
constexpr Vec2 kStepForward{100, 0};
constexpr float kStepSeconds = 1;
// Bombs: every 20th count up to the last, in the bomb run and the drop alike.
constexpr int kBombEvery = 20, kLastBomb = 300;
constexpr int kBombBehind = 200, kBombSpread = 200;
// The circuit's turns: off the right edge, off the left, and the speeds of the legs.
constexpr float kRightTurn = 1200, kLeftTurn = -500, kLowPassX = -50, kDashX = 50;
constexpr float kOutSpeed = 300, kBackSpeed = 200;
constexpr float kComeBackHigher = 50, kComeBackLower = 100;
constexpr float kLowPassSeconds = 2.25f, kRestSeconds = 3, kDashSeconds = 1.0f / 3;
// Facing left, the aim snaps this far left of its position.
constexpr float kMirroredAimLeft = 300;
} // namespace

Ptr<Enemy_New15_Animation> Enemy_New15_Animation::create(int startX, int stopLine, int y, int type) {
    return Ptr<Enemy_New15_Animation>(new Enemy_New15_Animation(startX, stopLine, y, type));
}

Enemy_New15_Animation::Enemy_New15_Animation(int startX, int stopLine, int y, int t)
    : Enemy_Boss(enemyKindRow(kKind), kNumbers, startX, stopLine, y, t != 0), type(t) {
    attackPower = 3;
    warnOffset = kWarnOffset;
    setZOrder(kZOrder);
    if (Sprite* line = bulletLine.get())
        line->setPosition(firePointX - bodyWidth / 2, firePointY - bodyHeight / 2 - kTracerBelowMuzzle);
    // Its own, wider shadow in place of the common one.
    if (Sprite* s = shadow.get()) s->removeFromParent();
    Ptr<Sprite> s = pictures::sprite(kShadowPicture);
    s->setPosition(kNumbers.shadowAt);
    s->setScale(kNumbers.shadowScale.x, kNumbers.shadowScale.y);
    addChild(s, kShadowZ);
    shadow = s;
    rotorSoundId = Audio::shared().playSound(kRotorSound, true);
}

Enemy_New15_Animation::~Enemy_New15_Animation() { stopRotor(); }

void Enemy_New15_Animation::stopRotor() {
    if (rotorSoundId == 0) return;
    Audio::shared().stopSound(rotorSoundId);
    rotorSoundId = 0;
}

void Enemy_New15_Animation::onExit() {
    stopRotor();
    Enemy_Boss::onExit();
}

void Enemy_New15_Animation::onDeath() { stopRotor(); }

Rect Enemy_New15_Animation::getBoundingRect() const {
    // The content box through the node's own transform, which turns it over with the drawing.
    if (mirroredFlight()) return toParentTransform().applyRect(getContentRect());
    return Enemy_Boss::getBoundingRect();
}

Vec2 Enemy_New15_Animation::getDeadlyPosition() const {
    const Vec2 spot = Enemy_Boss::getDeadlyPosition();
    if (mirroredFlight()) return {getPosition().x - kMirroredAimLeft, spot.y};
    return spot;
}

float Enemy_New15_Animation::lowestY() const {
    // The weak spot's lower edge on the bottom of the screen, where the crosshair still reaches.
    return -(bodyHeight / 2 + kNumbers.weakSpot.y);
}

// No wander: the circuit starts with the gun.
void Enemy_New15_Animation::arrived() { chooseAttack(); }

void Enemy_New15_Animation::chooseAttack() {
    attackCount = 0;
    startPhase(kGunKey, gun, [this](float) { gunStep(); });
}

void Enemy_New15_Animation::gunStep() {
    if (attackCount == kGunCounts) {
        stopPhase(kGunKey);
        attackCount = 0;
        startPhase(kMissileKey, missiles, [this](float) { missileStep(); });
        return;
    }
    attackCount += 1;
    if (attackCount % kGunShotEvery == 0) gunShot(attackPower);
}

void Enemy_New15_Animation::missileStep() {
    if (attackCount > kLastMissile) {
        stopPhase(kMissileKey);
        attackCount = 0;
        return; // the last step forward ends by leaving to the right
    }
    attackCount += 1;
    if (attackCount % kMissileEvery != 0) return;
    // Thrown from the weak spot as it stands in the battle: the battle is drawn flipped as a whole on a
    // mirrored stage, which puts the missile on the helicopter's side there too.
    track(BossVsDaoDan::create(getDeadlyPosition()).get());
    if (attackCount == kLastMissile) {
        flightAction = perform(actions::series(
            {actions::shift(kStepSeconds, kStepForward), actions::call([this] { leaveRight(); })}));
    } else {
        perform(actions::shift(kStepSeconds, kStepForward));
    }
}

void Enemy_New15_Animation::leaveRight() {
    if (state == enemy_dead) return;
    const Vec2 p = getPosition();
    float cx = p.x;
    if (MainCar* car = mainCar.get()) cx = car->getPosition().x;
    const float y = p.y + kComeBackHigher;
    const float backTo = cx + 2 * bodyWidth / 3;
    flightAction = perform(actions::series({
        actions::glide(std::max(0.0f, (kRightTurn - p.x) / kOutSpeed), {kRightTurn, p.y}),
        actions::place({kRightTurn, y}),
        actions::call([this] { setRotationSkewY(180); }),
        actions::glide(std::max(0.0f, (kRightTurn - backTo) / kBackSpeed), {backTo, y}),
        actions::call([this] {
            if (state == enemy_dead) return;
            attackCount = 0;
            startPhase(kBombRunKey, bombRun, [this](float) { bombRunStep(); });
        }),
    }));
}

void Enemy_New15_Animation::bombRunStep() {
    if (attackCount > kLastBomb) {
        stopPhase(kBombRunKey);
        attackCount = 0;
        leaveLeft();
        return;
    }
    attackCount += 1;
    if (attackCount % kBombEvery != 0) return;
    const Vec2& p = getPosition();
    const float x = p.x - static_cast<float>(kBombBehind + game_random::below(kBombSpread));
    track(Boss1DaoDan1::create({x, p.y}).get());
}

void Enemy_New15_Animation::leaveLeft() {
    const Vec2 p = getPosition();
    // Each circuit comes back lower; below this floor it could no longer be shot.
    const float y = std::max(p.y - kComeBackLower, lowestY());
    flightAction = perform(actions::series({
        actions::glide(std::max(0.0f, (p.x - kLeftTurn) / kOutSpeed), {kLeftTurn, p.y}),
        actions::place({kLeftTurn, y}),
        actions::call([this] { setRotationSkewY(0); }),
        actions::glide(kLowPassSeconds, {kLowPassX, y}),
        actions::call([this] {
            if (state == enemy_dead) return;
            attackCount = 0;
            startPhase(kDropKey, drop, [this](float) { dropStep(); });
        }),
    }));
}

void Enemy_New15_Animation::dropStep() {
    if (attackCount > kLastBomb) {
        stopPhase(kDropKey);
        attackCount = 0;
        dashIn();
        return;
    }
    attackCount += 1;
    if (attackCount % kBombEvery != 0) return;
    const Vec2& p = getPosition();
    track(Boss1DaoDan2::create({p.x + bodyWidth / 2, p.y}).get());
}

void Enemy_New15_Animation::dashIn() {
    flightAction = perform(actions::series({
        actions::wait(kRestSeconds),
        actions::call([this] {
            if (state == enemy_dead) return;
            flightAction = perform(actions::series({
                actions::glide(kDashSeconds, {kDashX, getPosition().y}),
                actions::call([this] {
                    if (state != enemy_dead) chooseAttack();
                }),
            }));
        }),
    }));
}
