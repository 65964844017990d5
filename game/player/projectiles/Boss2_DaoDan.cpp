/*
 * Flies a missile that weaves before it homes. init() stores the launch heading as the centre of
 * the weave, and update() moves the missile, advances the phase, sets the heading for the next
 * frame and tests for a strike.
 */
#include "player/projectiles/Boss2_DaoDan.h"

#include "player/projectiles/HomingSteer.h"

using namespace kestrel;

Ptr<Boss2_DaoDan> Boss2_DaoDan::create(Vec2 position, int turnSide, float rotation, Vec2 target) {
    Ptr<Boss2_DaoDan> m(new Boss2_DaoDan());
    return m->init(position, turnSide, rotation, target) ? m : nullptr;
}

bool Boss2_DaoDan::init(Vec2 position, int side, float rotation, Vec2 aim) {
    Ptr<Flipbook> frames = findFrames("npc21_%d.png", 7, 9, 0.1f, -1);
    if (!frames || !initWithPosition(position, 998)) return false;
    playFrames(frames);
    turnSide = side;
    baseRotation = rotation;
    setRotation(rotation);
    turnRate = side == 0 ? kTurnRate : -kTurnRate;
    target = aim;
    flySpeed = kSpeed;
    homingStep = kHomingStep;
    damage = kDamage;
    takeCarRect();
    startUpdates();
    return true;
}

void Boss2_DaoDan::update(float) {
    flyStep();
    float r = getRotation();
    // Read before the phase can change, so the frame that enters phase 3 still makes one weaving
    // turn and homing starts on the next.
    bool weaving = weavePhase < 3;
    // The swing ends past the far side of the launch heading; which side is far depends on turnSide.
    bool firstSwingDone = turnSide == 0 ? r > baseRotation + kSwing : r < baseRotation - kSwing;
    bool secondSwingDone = turnSide == 0 ? r < baseRotation - kSwing : r > baseRotation + kSwing;
    // With side 0 and a launch heading of 90 the missile turns by 2 a frame; 120 is not yet past
    // the limit, 122 is. It then turns back until 58, which is below 60.
    if (weavePhase == 1 && firstSwingDone) {
        turnRate = -turnRate;
        weavePhase = 2;
    } else if (weavePhase == 2 && secondSwingDone) {
        weavePhase = 3;
    }
    if (weaving)
        setRotation(r + turnRate);
    else
        setRotation(homing::steer(r, getPosition(), target, homingStep));
    strikeIfOnCar();
}
