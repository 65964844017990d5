#pragma once
// Boss3_DaoDan: the bosses' homing missile, with the picture and damage of its launcher. It turns
// toward a point scattered around the middle of the vehicle and speeds up every frame.
#include "player/projectiles/HomingDaoDan.h"

#include <string>

class Boss3_DaoDan : public HomingDaoDan {
public:
    static constexpr float kStartSpeed = 3;
    static constexpr float kSpeedGrowth = 0.1f;
    static constexpr float kHomingStep = 1.5f;

    // Null (and nothing added to the battle) when the picture or the battle scene is missing.
    static kestrel::Ptr<Boss3_DaoDan> create(const std::string& picture, kestrel::Vec2 position, int damage,
                                             float rotation);
    std::string className() const override { return "Boss3_DaoDan"; }

    void update(float dt) override;

protected:
    Boss3_DaoDan() = default;
    bool init(const std::string& picture, kestrel::Vec2 position, int hurt, float rotation);
};
