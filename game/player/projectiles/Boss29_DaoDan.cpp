/*
 * Launches a rocket whose heading and target both come from the caller, so nothing here is random.
 * init() fills in the shared homing state and update() steers, flies and then tests for a strike.
 */
#include "player/projectiles/Boss29_DaoDan.h"

using namespace kestrel;

Ptr<Boss29_DaoDan> Boss29_DaoDan::create(Vec2 position, float rotation, Vec2 target) {
    Ptr<Boss29_DaoDan> m(new Boss29_DaoDan());
    return m->init(position, rotation, target) ? m : nullptr;
}

bool Boss29_DaoDan::init(Vec2 position, float rotation, Vec2 aim) {
    Ptr<Flipbook> frames = findFrames("boss24_missile_%d.png", 1, 6, 0.1f, -1);
    // Drawn behind the bosses and the vehicle: the barrage comes from far back.
    if (!frames || !initWithPosition(position, 150)) return false;
    playFrames(frames);
    setScale(0.8f);
    setRotation(rotation);
    target = aim;
    damage = kDamage;
    flySpeed = kSpeed;
    homingStep = kHomingStep;
    takeCarRect();
    startUpdates();
    return true;
}

void Boss29_DaoDan::update(float) {
    // Zero growth keeps the speed at kSpeed for the whole flight.
    steerAndFly(0);
    strikeIfOnCar();
}
