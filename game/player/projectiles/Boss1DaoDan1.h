#pragma once
// Boss1DaoDan1: a bomb dropped from above. It falls slowly toward a landing height picked at random;
// a bomb meant to land on the vehicle's lane strikes the vehicle's body when it meets it, every other
// bomb bursts near the vehicle for less when it reaches its landing height.
#include "player/projectiles/DaoDan.h"

class Boss1DaoDan1 : public DaoDan {
public:
    static constexpr int kLaneLow = 181, kLaneHigh = 209; // landing heights that aim at the vehicle
    static constexpr float kLaneFloor = 200;              // where a lane bomb that missed bursts
    static constexpr int kHitDamage = 10, kLaneMissDamage = 15, kNearDamage = 5;

    // Null (and nothing added to the battle) when its frames or the battle scene are missing.
    static kestrel::Ptr<Boss1DaoDan1> create(kestrel::Vec2 position);
    std::string className() const override { return "Boss1DaoDan1"; }

    void update(float dt) override;

    int landY = 0;

protected:
    Boss1DaoDan1() = default;
    bool init(kestrel::Vec2 position);
};
