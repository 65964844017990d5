#pragma once
// Car_Prop_Armature: the supply trucks. Destroyed, one drops its load one time in three: the prop
// flies to its place in the HUD and refills health, money or ammunition when it lands.
#include "enemies/Car_Armature.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

class Car_Prop_Armature : public Car_Armature {
public:
    std::string className() const override { return "Car_Prop_Armature"; }

    enum PropKind : int { health = 0, money = 1, ammunition = 2 };

    void setState(enemy_state s) override;
    // The kind's prop leaves the wreck for the HUD.
    virtual void addProb() = 0;

    kestrel::Weak<kestrel::Sprite> propSprite; // the prop in flight; it belongs to the battle
    int propKind = health;

protected:
    Car_Prop_Armature(const std::string& animationName, kestrel::Vec2 position);

    // The prop picture at the vehicle's position flies to target (mirroredTarget on a mirrored
    // stage) at 400 points a second, refills on landing, fades out and goes.
    void dropProp(const char* picture, float scale, kestrel::Vec2 target, kestrel::Vec2 mirroredTarget);
};
