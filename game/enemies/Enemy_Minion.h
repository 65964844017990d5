#pragma once
// Enemy_Minion: a boss's minion. It has health of its own, no head, and never counts for the stage:
// neither its arrival nor its death changes the wave or the enemies left, though its kill counts
// and pays. It crashes into the vehicle for heavy damage and blows up there.
#include "enemies/Enemy_CatalogueInfantry.h"
#include "kestrel/geometry.h"

#include <string>

class Enemy_Minion : public Enemy_CatalogueInfantry {
public:
    static constexpr int kHealth = 200;
    static constexpr const char* kContactKey = "contactCheck";

    // Aim assist finds no point of its own on a minion.
    kestrel::Vec2 getDeadlyPosition() const override { return {}; }
    // Shot down (or blown up): it stops where it is and explodes, and only the kill is counted.
    void setState(enemy_state s) override;

protected:
    Enemy_Minion(const EnemyKindRow& row, int startX, int stopLine, int y);

    // True once its box meets the vehicle's full body.
    bool touchesVehicle() const;
    // It has reached the vehicle: the vehicle takes the hit and shakes, and the minion blows up
    // without a chain blast. spark adds the collision spark on the vehicle.
    void crashIntoVehicle(bool spark);
    // What a shot-down minion stops besides the walk and the bursts.
    virtual void stopOwnChecks() {}
};
