#pragma once
// Boss29_DaoDan: the leaping boss's barrage rocket. Launched at a given heading toward a given point,
// it turns hard toward that point at a steady speed.
#include "player/projectiles/HomingDaoDan.h"

class Boss29_DaoDan : public HomingDaoDan {
public:
    static constexpr float kSpeed = 4;
    static constexpr float kHomingStep = 2;
    static constexpr int kDamage = 15;

    // Null (and nothing added to the battle) when its frames or the battle scene are missing.
    static kestrel::Ptr<Boss29_DaoDan> create(kestrel::Vec2 position, float rotation, kestrel::Vec2 target);
    std::string className() const override { return "Boss29_DaoDan"; }

    void update(float dt) override;

protected:
    Boss29_DaoDan() = default;
    bool init(kestrel::Vec2 position, float rotation, kestrel::Vec2 aim);
};
