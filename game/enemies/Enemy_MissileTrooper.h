#pragma once
// Enemy_MissileTrooper: an infantry kind that, besides its bursts, launches a rocket at the vehicle
// three times in every 601 frames while it stands and fires (never in the battle tutorial). The kinds
// differ in where the launcher sits.
#include "enemies/Enemy_CatalogueInfantry.h"
#include "kestrel/geometry.h"

class Enemy_MissileTrooper : public Enemy_CatalogueInfantry {
public:
    static constexpr const char* kMissileKey = "missileCycle";
    // Rockets leave on these counts of the missile cycle, which starts again after kMissileCycleFrames.
    static constexpr int kLaunchEvery = 50;
    static constexpr int kLastLaunch = 150;
    static constexpr int kMissileCycleFrames = 600;

    // The infantry's state change; attacking also starts the missile cycle, death stops it.
    void setState(enemy_state s) override;
    // Every frame while attacking: one step of the missile cycle.
    void missileCycle(float dt);

    int missileCount = 0;

protected:
    // launcher: the rocket's start, left of and above the middle of the body by (x, y).
    Enemy_MissileTrooper(const EnemyKindRow& row, const InfantryNumbers& numbers, kestrel::Vec2 launcher,
                         int startX, int stopLine, int y);

private:
    void launch();
    kestrel::Vec2 launcher_;
};
