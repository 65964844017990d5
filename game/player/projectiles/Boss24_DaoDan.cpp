/*
 * Launches a rocket that accelerates toward a scattered point near the vehicle. init() sets the
 * values that the shared homing code works with, and update() steers and flies first, then tests
 * for a strike.
 */
#include "player/projectiles/Boss24_DaoDan.h"

#include "app/GameRandom.h"
#include "player/projectiles/HomingSteer.h"

using namespace kestrel;

Ptr<Boss24_DaoDan> Boss24_DaoDan::create(Vec2 position) {
    Ptr<Boss24_DaoDan> m(new Boss24_DaoDan());
    return m->init(position) ? m : nullptr;
}

bool Boss24_DaoDan::init(Vec2 position) {
    Ptr<Flipbook> frames = findFrames("boss24_missile_%d.png", 1, 6, 0.1f, -1);
    if (!frames || !initWithPosition(position, 998)) return false;
    playFrames(frames);
    setRotation(kStartRotation);
    damage = kDamage;
    flySpeed = kStartSpeed;
    homingStep = kHomingStep;
    takeCarRect();
    // Two separate statements fix the order of the draws; C++ does not fix the order in which call
    // arguments are evaluated. With u 0.5 and v -0.5 the target is (50, -20) from the centre.
    float u = game_random::signedBelowOne();
    float v = game_random::signedBelowOne();
    target = carCentre() + Vec2(100 * u, 40 * v);
    startUpdates();
    return true;
}

void Boss24_DaoDan::update(float) {
    steerAndFly(kSpeedGrowth);
    strikeIfOnCar();
}
