/*
 * Launches a homing projectile with a single still picture; the caller chooses picture, damage and
 * heading. init() scatters the target around the vehicle's centre, and update() steers and speeds
 * it up before testing for a strike.
 */
#include "player/projectiles/Boss3_DaoDan.h"

#include "app/GameRandom.h"
#include "player/projectiles/HomingSteer.h"

using namespace kestrel;

Ptr<Boss3_DaoDan> Boss3_DaoDan::create(const std::string& picture, Vec2 position, int damage,
                                       float rotation) {
    Ptr<Boss3_DaoDan> m(new Boss3_DaoDan());
    return m->init(picture, position, damage, rotation) ? m : nullptr;
}

bool Boss3_DaoDan::init(const std::string& picture, Vec2 position, int hurt, float rotation) {
    // Looked up before initWithPosition(), so that a missing picture leaves nothing behind in the
    // battle.
    Ptr<SheetFrame> frame = findPicture(picture);
    if (!frame || !initWithPosition(position, 998)) return false;
    setFrame(frame);
    setRotation(rotation);
    damage = hurt;
    flySpeed = kStartSpeed;
    homingStep = kHomingStep;
    takeCarRect();
    // Scattered so that a stream of them spreads over and around the vehicle.
    float u = game_random::signedBelowOne();
    float v = game_random::signedBelowOne();
    // The offset stays within 100 to either side and 50 up or down; u 0.5 and v 0.5 give (50, 25).
    target = carCentre() + Vec2(100 * u, 50 * v);
    startUpdates();
    return true;
}

void Boss3_DaoDan::update(float) {
    steerAndFly(kSpeedGrowth);
    strikeIfOnCar();
}
