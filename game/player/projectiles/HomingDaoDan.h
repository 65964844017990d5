#pragma once
// HomingDaoDan: a missile aimed at the player's vehicle. It takes the vehicle's hit rectangle when it
// is launched and strikes when it reaches that rectangle; the homing kinds also turn toward a fixed
// target point every frame.
#include "player/projectiles/DaoDan.h"

class HomingDaoDan : public DaoDan {
public:
    std::string className() const override { return "HomingDaoDan"; }

    kestrel::Vec2 target;
    kestrel::Rect carRect; // the vehicle's hit rectangle at launch
    bool hasCarRect = false;
    float flySpeed = 0;
    float homingStep = 0; // degrees per frame
    int damage = 0;       // what the explosion deals when the missile strikes

protected:
    HomingDaoDan() = default;
    // carRect from the vehicle as it stands now; without a vehicle the missile can never strike.
    void takeCarRect();
    // The centre of carRect (the origin without one).
    kestrel::Vec2 carCentre() const;
    // One frame of the homing kinds: turn toward the target, speed up, fly a step.
    void steerAndFly(float speedGrowth);
    void flyStep();
    // The picture's box meets carRect: the explosion, and the missile leaves without its puff.
    bool strikeIfOnCar();
};
