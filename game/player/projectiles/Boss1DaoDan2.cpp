/*
 * Flies a bomb in two phases, a steady fall and then an accelerating run to the right. init()
 * picks the turning height and update() switches phase once the bomb is below it. Contact with the
 * vehicle is tested in both phases.
 */
#include "player/projectiles/Boss1DaoDan2.h"

#include "app/GameRandom.h"
#include "kestrel/stage.h"
#include "player/vehicle/MainCar.h"

#include <cstdlib>

using namespace kestrel;

namespace {
constexpr float kCeiling = 1000;
} // namespace

Ptr<Boss1DaoDan2> Boss1DaoDan2::create(Vec2 position) {
    Ptr<Boss1DaoDan2> m(new Boss1DaoDan2());
    return m->init(position) ? m : nullptr;
}

bool Boss1DaoDan2::init(Vec2 position) {
    Ptr<Flipbook> frames = findFrames("npc20_%d.png", 1, 2, 0.15f, -1);
    if (!frames || !initWithPosition(position, 800)) return false;
    playFrames(frames);
    setScale(0.3f);
    // A whole height from 200 to 299.
    turnY = 200 + game_random::below(100);
    startUpdates();
    return true;
}

void Boss1DaoDan2::update(float) {
    if (!skimming) {
        setPositionY(getPositionY() - 1);
        skimming = getPositionY() < static_cast<float>(turnY);
    } else {
        // The speed grows before the move, so the run starts with steps of 4, 5 and 6 from a
        // kStartSpeed of 3.
        flySpeed += 1;
        setPositionX(getPositionX() + flySpeed);
    }
    MainCar* car = vehicle();
    if (car && getBoundingRect().intersects(car->getBoundingRect())) {
        explodeOnVehicle(kDamage);
        removeSelf();
        return;
    }
    if (getPositionY() > kCeiling) {
        removeSelf();
        return;
    }
    // Running right it never meets the rule above; off the screen it is gone for good.
    Size screen = Stage::shared().viewSize();
    // Limited to the run, so that a bomb still falling in from above the screen is not removed
    // before it comes into view.
    if (skimming && !getBoundingBox().intersects(Rect(0, 0, screen.width, screen.height))) removeQuietly();
}
