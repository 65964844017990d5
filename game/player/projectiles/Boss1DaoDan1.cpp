/*
 * Drops a bomb whose random landing height, chosen in init(), settles its depth and its rule for
 * bursting. update() lowers and enlarges it a little per frame, then follows either the lane rule,
 * which tests for contact, or the plain height rule.
 */
#include "player/projectiles/Boss1DaoDan1.h"

#include "app/GameRandom.h"
#include "player/projectiles/HomingSteer.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

Ptr<Boss1DaoDan1> Boss1DaoDan1::create(Vec2 position) {
    Ptr<Boss1DaoDan1> m(new Boss1DaoDan1());
    return m->init(position) ? m : nullptr;
}

bool Boss1DaoDan1::init(Vec2 position) {
    Ptr<Flipbook> frames = findFrames("npc20_%d.png", 1, 2, 0.15f, -1);
    if (!frames) return false;
    // Gives whole heights from 160 to 239. A height of 170 gets depth 190, one of 230 gets depth
    // 130.
    landY = static_cast<int>(200 + 40 * game_random::signedBelowOne());
    // Bombs that land lower are nearer the viewer.
    if (!initWithPosition(position, 360 - landY)) return false;
    playFrames(frames);
    setScale(0.3f);
    setRotation(90);
    startUpdates();
    return true;
}

void Boss1DaoDan1::update(float) {
    setPositionY(getPositionY() - 1);
    setScale(getScale() + 0.001f);
    if (landY >= kLaneLow && landY <= kLaneHigh) {
        MainCar* car = vehicle();
        if (car && getBoundingRect().intersects(car->getRealyBoundingRect())) {
            explodeOnVehicle(kHitDamage);
            removeSelf();
        } else if (getPositionY() < kLaneFloor) {
            explodeOnVehicle(kLaneMissDamage);
            removeSelf();
        }
        // Keeps lane bombs away from the height rule below; with landY 205 that rule would burst
        // the bomb before it reached kLaneFloor at 200.
        return;
    }
    if (getPositionY() < static_cast<float>(landY)) {
        explodeOnVehicle(kNearDamage);
        removeSelf();
    }
}
