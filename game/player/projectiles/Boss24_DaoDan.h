#pragma once
// Boss24_DaoDan: the chain-truck boss's slow-turning rocket. It leaves climbing at 14 degrees and bends
// gently toward a point scattered around the middle of the vehicle, speeding up every frame.
#include "player/projectiles/HomingDaoDan.h"

class Boss24_DaoDan : public HomingDaoDan {
public:
    static constexpr float kStartRotation = 14;
    static constexpr float kStartSpeed = 3;
    static constexpr float kSpeedGrowth = 0.1f;
    static constexpr float kHomingStep = 0.5f;
    static constexpr int kDamage = 15;

    // Null (and nothing added to the battle) when its frames or the battle scene are missing.
    static kestrel::Ptr<Boss24_DaoDan> create(kestrel::Vec2 position);
    std::string className() const override { return "Boss24_DaoDan"; }

    void update(float dt) override;

protected:
    Boss24_DaoDan() = default;
    bool init(kestrel::Vec2 position);
};
