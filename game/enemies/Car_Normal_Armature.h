#pragma once
// Car_Normal_Armature: the vehicles that carry nothing (cars, trucks and motorbikes). Destroyed, one
// pays its kill coins and counts for the vehicle mission.
#include "enemies/Car_Armature.h"

#include <string>

class Car_Normal_Armature : public Car_Armature {
public:
    std::string className() const override { return "Car_Normal_Armature"; }
    // Driving plays "run"; escaped leaves at once; destroyed explodes, pays and counts.
    void setState(enemy_state s) override;

protected:
    Car_Normal_Armature(const std::string& animationName, kestrel::Vec2 position);
};
