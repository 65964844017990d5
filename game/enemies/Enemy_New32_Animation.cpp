// The motorbike's ride, its wait and its charge.
#include "enemies/Enemy_New32_Animation.h"

#include "enemies/EnemyKinds.h"

using namespace kestrel;

// Moves a bike in three stages by removing and adding back one movement timer. It rides in at a
// steady 4 points a frame, stands still past kWaitLine while waitCheck() counts, then gets the
// timer back and speeds up. contactCheck() runs through all three stages.
Ptr<Enemy_New32_Animation> Enemy_New32_Animation::create(int startX, int stopLine, int y, float delay) {
    return Ptr<Enemy_New32_Animation>(new Enemy_New32_Animation(startX, stopLine, y, delay));
}

Enemy_New32_Animation::Enemy_New32_Animation(int startX, int stopLine, int y, float delay)
    : Enemy_Minion(enemyKindRow(kKind), startX, stopLine, y) {
    attackPower = 100;
    velocity = 4.0f;
    acceleration = 0;
    // Seconds become frames at 60 a second, with the fraction dropped: 1.5 gives 90.
    waitFrames = static_cast<int>(delay * 60);
    waitCount = 0;
    addTimer([this](float dt) { contactCheck(dt); }, kContactKey);
    addTimer([this](float dt) { waitCheck(dt); }, kWaitKey);
}

void Enemy_New32_Animation::move(float) {
    velocity += acceleration;
    setPosition(getPosition().x + velocity, getPosition().y);
}

void Enemy_New32_Animation::waitCheck(float) {
    if (state == enemy_dead || getPosition().x <= kWaitLine) return;
    waitCount += 1;
    // The first count alone stops the bike. The acceleration set here has no effect until move()
    // runs again.
    if (waitCount == 1) {
        acceleration = kAcceleration;
        removeTimer(kMoveKey);
    }
    // With 90 wait frames the charge begins on count 91.
    if (waitCount <= waitFrames) return;
    if (animation) animation->play("pao");
    addTimer([this](float dt) { move(dt); }, kMoveKey);
    removeTimer(kWaitKey);
}

void Enemy_New32_Animation::contactCheck(float) {
    if (state == enemy_dead || !touchesVehicle()) return;
    crashIntoVehicle(false);
}

// The charge is what a dead bike must never start; its contact check stays, held with the node.
void Enemy_New32_Animation::stopOwnChecks() { removeTimer(kWaitKey); }
