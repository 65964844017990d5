// The falling bomber's sink, glide and dive.
#include "enemies/Enemy_New28_Animation.h"

#include "app/GameRandom.h"
#include "enemies/EnemyKinds.h"
#include "kestrel/actions.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

// Drives one falling bomber with two per-frame timers that hand over to longer actions. move()
// lowers it step by step, then gives way to a single glide. contactCheck() watches for a touch
// from the start and gives way to the "attack" movement, whose completion sets off the crash.
Ptr<Enemy_New28_Animation> Enemy_New28_Animation::create(int startX, int stopLine, int y) {
    return Ptr<Enemy_New28_Animation>(new Enemy_New28_Animation(startX, stopLine, y));
}

Enemy_New28_Animation::Enemy_New28_Animation(int startX, int stopLine, int y)
    : Enemy_Minion(enemyKindRow(kKind), startX, stopLine, y) {
    attackPower = 300;
    // Measured once from the release point. From 400 the limit is 300, and steps of 3 pass it on
    // the 34th call, at 298.
    dropY = getPosition().y - kSinkDepth;
    addTimer([this](float dt) { contactCheck(dt); }, kContactKey);
}

void Enemy_New28_Animation::move(float) {
    if (getPosition().y > dropY) {
        setPosition(getPosition().x, getPosition().y - kSinkPerFrame);
        return;
    }
    Rect body;
    if (MainCar* car = mainCar.get()) body = car->getRealyBoundingRect();
    // The target is drawn once, so a vehicle that moves on is not followed.
    const float r1 = game_random::uniform(), r2 = game_random::uniform();
    const Vec2 target{body.minX() + r1 * (body.maxX() - body.minX()),
                      body.minY() + r2 * (body.maxY() - body.minY())};
    perform(actions::glide(getPosition().distance(target) / kGlideSpeed, target));
    // Left running, this timer would draw a new target and begin another glide on the next frame.
    removeTimer(kMoveKey);
}

void Enemy_New28_Animation::contactCheck(float) {
    if (state == enemy_dead || !touchesVehicle()) return;
    // Contact counts once; otherwise each further frame of overlap would restart the dive.
    removeTimer(kContactKey);
    if (!animation) {
        crashIntoVehicle(true);
        return;
    }
    animation->play("attack");
    animation->setMovementHandler([this](Armature*, MovementEventType type, const std::string& movement) {
        // Shot during the dive, it is already dead and the handler gone; a stray event changes nothing.
        if (type != MovementEventType::Complete || movement != "attack" || state == enemy_dead) return;
        crashIntoVehicle(true);
    });
}

void Enemy_New28_Animation::stopOwnChecks() { removeTimer(kContactKey); }
