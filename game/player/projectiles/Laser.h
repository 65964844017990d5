#pragma once
// Laser: the beam of the laser trooper. It waits hidden on its owner; when fired it charges (grows for
// a second), then flashes across to the vehicle, which takes the hit and shakes, and goes back to rest.
// The beam always hits.
#include "kestrel/flipbook.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

class MainCar;

class Laser : public kestrel::Sprite {
public:
    static constexpr float kChargeSeconds = 1;
    static constexpr float kChargeScale = 2;
    static constexpr int kDamage = 40;
    static constexpr float kShakeSeconds = 0.2f;
    static constexpr float kShakeStrength = 10;

    // rest: where the beam waits in its owner's space. The owner adds it. Null when the picture is missing.
    static kestrel::Ptr<Laser> create(kestrel::Vec2 rest);
    std::string className() const override { return "Laser"; }

    // Fires: charge, beam with the hit, back to rest. A shot still running is cut short.
    void _start();
    void start() { _start(); }

    kestrel::Vec2 restPosition;
    kestrel::Weak<MainCar> vehicle; // taken at creation; the battle's current one when that has gone
    kestrel::Ptr<kestrel::Flipbook> beam;

protected:
    Laser() = default;
    bool init(kestrel::Vec2 rest);

private:
    void fire();
    void backToRest();
    MainCar* target() const;
};
