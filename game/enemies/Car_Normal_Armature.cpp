/*
 * Turns each state into its effects: entering plays the animation, enemy_attacking means leaving,
 * and death wrecks the vehicle before reporting and tallying it.
 */
#include "enemies/Car_Normal_Armature.h"

namespace {
constexpr int kVehicleDestroyed = 2;
} // namespace

Car_Normal_Armature::Car_Normal_Armature(const std::string& animationName, kestrel::Vec2 position)
    : Car_Armature(animationName, position) {
    // The qualified call names this class's version, since a subclass's override can't run while
    // its own part is unbuilt.
    Car_Normal_Armature::setState(enemy_entering);
}

void Car_Normal_Armature::setState(enemy_state s) {
    switch (s) {
    case enemy_entering:
        state = s;
        if (animation) animation->play("run");
        break;
    case enemy_attacking:
        escape();
        break;
    case enemy_dead:
        state = s;
        wreck();
        playKillEffect();
        mainScene.link().missionEvent(kVehicleDestroyed);
        addStageTally();
        break;
    }
}
