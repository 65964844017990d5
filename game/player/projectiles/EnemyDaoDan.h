#pragma once
// EnemyDaoDan: the missile trooper's rocket. Aimed once at the middle of the vehicle when it is
// launched, it flies straight and ever faster until it reaches the vehicle's hit rectangle.
#include "player/projectiles/HomingDaoDan.h"

class EnemyDaoDan : public HomingDaoDan {
public:
    static constexpr float kStartSpeed = 3;
    static constexpr float kSpeedGrowth = 0.15f;
    static constexpr int kDamage = 20;

    // Null (and nothing added to the battle) when its picture or the battle scene is missing.
    static kestrel::Ptr<EnemyDaoDan> create(kestrel::Vec2 position);
    std::string className() const override { return "EnemyDaoDan"; }

    void update(float dt) override;

protected:
    EnemyDaoDan() = default;
    bool init(kestrel::Vec2 position);
};
