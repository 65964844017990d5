/*
 * Applies an enemy hit to the vehicle and shows a short explosion for it. create() does both, and
 * update() counts frames until the explosion removes itself.
 */
#include "player/projectiles/Boss1_DaoDan_Explode.h"

#include "battle/BattleHandle.h"
#include "kestrel/flipbook.h"
#include "player/projectiles/DaoDan.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
// Where the vehicle stands in the battle when there is none to ask.
constexpr int kVehicleZ = 160;
} // namespace

Ptr<Boss1_DaoDan_Explode> Boss1_DaoDan_Explode::create(Vec2 position, int damage) {
    BattleLink& battle = currentBattle();
    Node* scene = battle.battleLayer();
    MainCar* car = battle.vehicle();
    // Comes before the checks below, so the damage counts even when no explosion can be shown.
    if (car) car->collisionWithEnemyBullet(damage);
    if (!scene) return nullptr;
    Ptr<Flipbook> frames = DaoDan::findFrames("effect1_%d.png", 0, 6, 0.1f, 1);
    if (!frames) return nullptr;
    Ptr<Boss1_DaoDan_Explode> e(new Boss1_DaoDan_Explode());
    e->setPosition(position);
    // Gives the sprite a picture at once, before the flipbook takes its first step.
    e->setFrame(frames->getFrames().front().get());
    scene->addChild(e, (car ? car->zOrder() : kVehicleZ) + 1);
    e->perform(actions::playFlipbook(frames));
    e->startUpdates();
    return e;
}

void Boss1_DaoDan_Explode::update(float) {
    // The count goes from 0 to 64 in 64 updates and the 65th removes the node. It returns straight
    // away because removal may free this object.
    if (frameCount >= kLifeFrames - 1) {
        stopUpdates();
        removeFromParent(true);
        return;
    }
    ++frameCount;
}
