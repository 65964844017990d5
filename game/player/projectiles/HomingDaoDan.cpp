/*
 * Gives aimed missiles their shared flight and strike. Call takeCarRect before carCentre or
 * strikeIfOnCar: both work from the copied rectangle, not from where the vehicle is now.
 */
#include "player/projectiles/HomingDaoDan.h"

#include "player/projectiles/HomingSteer.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

void HomingDaoDan::takeCarRect() {
    MainCar* car = vehicle();
    hasCarRect = car != nullptr;
    if (car) carRect = car->getBoundingRect();
}

Vec2 HomingDaoDan::carCentre() const { return {carRect.midX(), carRect.midY()}; }

// The turn and the speed-up come before the step, so this frame already flies along the new
// heading at the new speed.
void HomingDaoDan::steerAndFly(float speedGrowth) {
    setRotation(homing::steer(getRotation(), getPosition(), target, homingStep));
    flySpeed += speedGrowth;
    flyStep();
}

void HomingDaoDan::flyStep() { setPosition(getPosition() + homing::stepAlong(getRotation(), flySpeed)); }

bool HomingDaoDan::strikeIfOnCar() {
    if (!hasCarRect || !getBoundingBox().intersects(carRect)) return false;
    explodeOnVehicle(damage);
    removeQuietly();
    return true;
}
