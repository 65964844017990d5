// The helicopter's flight, its three attack phases and its rotor.
#include "enemies/Enemy_New11_Animation.h"

#include "app/GameRandom.h"
#include "app/Global.h"
#include "app/Pictures.h"
#include "enemies/EnemyKinds.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "player/projectiles/Boss1DaoDan1.h"
#include "player/projectiles/BossVsDaoDan.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
constexpr InfantryNumbers kNumbers = {
    .attackPower = 4,
    .muzzle = {79.3f, -4.5f},
    .tracer = {119.3f, -4.5f},
    .warnOffset = {89.1f, 17.82f},
    .barAboveTop = 8,
    .head = {51.3f, -2.3f},
    .headSize = {9, 11.34f},
};
// It flies over the soldiers: drawn by height over a taller field than theirs.
constexpr int kSkyHeight = 800;
// Its shadow on the ground far below, over everything of its own.
constexpr Vec2 kShadowAt{-4, -161};
constexpr int kShadowZ = 900;
// The wander keeps to the left of the field: x in [0, 200), y in [100, 300).
constexpr int kWanderWidth = 200, kWanderLow = 100, kWanderHeight = 200;
// Bombs leave from under its belly and tail, on these counts of the bombing phase.
constexpr int kBombEvery = 20, kLastBomb = 120;
constexpr int kBombOffset = 146, kBombSpread = 130;
// Missiles thrown at the screen on these counts of the missile phase.
constexpr int kMissileEvery = 60, kLastMissile = 180;
} // namespace

Ptr<Enemy_New11_Animation> Enemy_New11_Animation::create(int startX, int stopLine, int y) {
    return Ptr<Enemy_New11_Animation>(new Enemy_New11_Animation(startX, stopLine, y));
}

Enemy_New11_Animation::Enemy_New11_Animation(int startX, int stopLine, int y)
    : Enemy_CatalogueInfantry(enemyKindRow(kKind), kNumbers, startX, stopLine, y) {
    setZOrder(static_cast<int>(static_cast<float>(kSkyHeight) - getPosition().y));
    rotorSoundId = Audio::shared().playSound(kRotorSound, true);
    Ptr<Sprite> s = pictures::sprite("enemyShadow11.png");
    s->setPosition(kShadowAt);
    s->setScale(0.9f, 1.0f);
    addChild(s, kShadowZ);
    shadow = s;
}

Enemy_New11_Animation::~Enemy_New11_Animation() { stopRotor(); }

void Enemy_New11_Animation::stopRotor() {
    if (rotorSoundId == 0) return;
    Audio::shared().stopSound(rotorSoundId);
    rotorSoundId = 0;
}

void Enemy_New11_Animation::onExit() {
    stopRotor();
    Enemy_CatalogueInfantry::onExit();
}

void Enemy_New11_Animation::move(float) {
    setPosition(getPosition().x + speed, getPosition().y);
    if (getPosition().x <= static_cast<float>(stopX)) return;
    attackCount = 0;
    if (!Global::instance()->guiding1) startPhase(bursts);
    wander();
    removeTimer(kMoveKey);
    addWarnSpr();
}

void Enemy_New11_Animation::setState(enemy_state s) {
    applyState(s, true);
    if (s != enemy_dead) return;
    stopRotor();
    for (const char* key : kPhaseKeys)
        removeTimer(key);
    // The wander and a flight to a bombing run end here; its death shake stays.
    haltFlight();
}

void Enemy_New11_Animation::haltFlight() {
    if (Action* a = wanderAction.get()) haltAction(a);
    if (Action* a = flightAction.get()) haltAction(a);
    wanderAction.reset();
    flightAction.reset();
}

void Enemy_New11_Animation::flyTo(Vec2 target, Action* then) {
    const float seconds = getPosition().distance(target) / kFlightSpeed;
    flightAction = perform(actions::series({actions::glide(seconds, target), then}));
}

void Enemy_New11_Animation::wander() {
    if (state == enemy_dead) return;
    const float x = static_cast<float>(game_random::below(kWanderWidth));
    const float y = static_cast<float>(kWanderLow + game_random::below(kWanderHeight));
    const float pause = static_cast<float>(game_random::below(2));
    const Vec2 target{x, y};
    const float seconds = getPosition().distance(target) / kFlightSpeed;
    Action* leg = perform(actions::series(
        {actions::glide(seconds, target), actions::wait(pause), actions::call([this] { wander(); })}));
    wanderAction = leg;
}

Vec2 Enemy_New11_Animation::bombingPoint() {
    Rect car;
    if (MainCar* c = mainCar.get()) car = c->getBoundingRect();
    const float u = game_random::signedUniform();
    const float v = static_cast<float>(game_random::below(30));
    return {car.midX() - bodyWidth / 2 - 100 + 30 * u, car.midY() + 40 + v};
}

void Enemy_New11_Animation::chooseNextPhase() { startPhase(static_cast<Phase>(game_random::below(3))); }

void Enemy_New11_Animation::startPhase(Phase p) {
    if (state == enemy_dead) return;
    switch (p) {
    case bursts:
        addTimer([this](float dt) { phaseA(dt); }, kPhaseKeys[bursts]);
        break;
    case bombingRun:
        // The wander gives way to the run; phase B starts over the vehicle.
        haltActions();
        flyTo(bombingPoint(), actions::call([this] {
                  if (state != enemy_dead) addTimer([this](float dt) { phaseB(dt); }, kPhaseKeys[bombingRun]);
              }));
        break;
    case missiles:
        addTimer([this](float dt) { phaseC(dt); }, kPhaseKeys[missiles]);
        break;
    }
}

void Enemy_New11_Animation::endPhase(Phase p) {
    attackCount = 0;
    removeTimer(kPhaseKeys[p]);
    chooseNextPhase();
}

void Enemy_New11_Animation::phaseA(float) {
    // The nose gun's tracer blinks without the soldiers' pulse.
    burstStep(false);
    if (attackCount > kBurstPhaseFrames) endPhase(bursts);
}

void Enemy_New11_Animation::phaseB(float) {
    attackCount += 1;
    if (attackCount % kBombEvery == 0 && attackCount <= kLastBomb) {
        const Vec2& p = getPosition();
        Boss1DaoDan1::create({p.x + static_cast<float>(kBombOffset + game_random::below(kBombSpread)), p.y});
        if (attackCount == kLastBomb) wander();
    }
    if (attackCount == kLastPhaseCount) endPhase(bombingRun);
}

void Enemy_New11_Animation::phaseC(float) {
    attackCount += 1;
    if (attackCount % kMissileEvery == 0 && attackCount <= kLastMissile)
        BossVsDaoDan::create(getDeadlyPosition());
    if (attackCount == kLastPhaseCount) endPhase(missiles);
}
