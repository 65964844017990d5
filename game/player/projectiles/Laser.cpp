/*
 * Plays a shot as one action series: the charge, a call that moves the sprite to the muzzle and
 * deals the damage, the beam frames, and the return to rest. One sprite serves for both charge and
 * beam, so each stage sets the position and pivot it needs.
 */
#include "player/projectiles/Laser.h"

#include "app/Global.h"
#include "app/Shake.h"
#include "battle/BattleHandle.h"
#include "kestrel/actions.h"
#include "player/projectiles/DaoDan.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
// Where the beam leaves from, in the owner's space: the muzzle of the trooper's gun.
const Vec2 kMuzzle{36, 33};
} // namespace

Ptr<Laser> Laser::create(Vec2 rest) {
    Ptr<Laser> l(new Laser());
    return l->init(rest) ? l : nullptr;
}

bool Laser::init(Vec2 rest) {
    Ptr<SheetFrame> picture = DaoDan::findPicture("npc18_5.png");
    if (!picture) return false;
    setFrame(picture);
    setVisible(false);
    restPosition = rest;
    setPosition(rest);
    vehicle = currentBattle().vehicle();
    beam = DaoDan::findFrames("npc18_%d.png", 2, 4, 0.2f, 1);
    // The charge of the next shot shows the resting picture again, not the beam's last frame.
    if (beam) beam->setRestoresFirstFrame(true);
    return true;
}

MainCar* Laser::target() const {
    if (MainCar* car = vehicle.get()) return car;
    return currentBattle().vehicle();
}

void Laser::_start() {
    // A shot stopped halfway may have left the sprite at the muzzle with the beam's pivot, so it
    // goes back to rest before charging again.
    haltActions();
    backToRest();
    setVisible(true);
    Ptr<Zoom> charge = actions::zoom(kChargeSeconds, kChargeScale);
    Ptr<Call> shoot = actions::call([this] { fire(); });
    Ptr<PlayFlipbook> flash = actions::playFlipbook(beam.get());
    Ptr<Call> done = actions::call([this] { backToRest(); });
    perform(actions::series({charge.get(), shoot.get(), flash.get(), done.get()}));
}

void Laser::fire() {
    setPosition(kMuzzle);
    // With the pivot in the middle of the left edge, the beam extends from the muzzle; the scale
    // of 1 undoes the growth of the charge.
    setPivot({0, 0.5f});
    setScale(1);
    if (MainCar* car = target()) {
        car->collisionWithEnemyBullet(kDamage);
        car->perform(Shake::create(kShakeSeconds, kShakeStrength, false));
    }
}

void Laser::backToRest() {
    setVisible(false);
    setPivot({0.5f, 0.5f});
    setPosition(restPosition);
}
