#pragma once
// Boss2_DaoDan: the weaving missile of the volley boss. It swings 30 degrees to one side of its launch
// heading, then past it 30 degrees to the other side, and from then on homes in on its target point.
#include "player/projectiles/HomingDaoDan.h"

class Boss2_DaoDan : public HomingDaoDan {
public:
    static constexpr float kSpeed = 4;
    static constexpr float kHomingStep = 2;
    static constexpr float kTurnRate = 2;
    static constexpr float kSwing = 30;
    static constexpr int kDamage = 10;

    // turnSide 0 swings to larger rotations first, anything else to smaller ones. Null (and nothing
    // added to the battle) when its frames or the battle scene are missing.
    static kestrel::Ptr<Boss2_DaoDan> create(kestrel::Vec2 position, int turnSide, float rotation,
                                             kestrel::Vec2 target);
    std::string className() const override { return "Boss2_DaoDan"; }

    void update(float dt) override;

    float baseRotation = 0;
    float turnRate = 0;
    int turnSide = 0;
    int weavePhase = 1; // 1 first swing, 2 swing back, 3 homing

protected:
    Boss2_DaoDan() = default;
    bool init(kestrel::Vec2 position, int side, float rotation, kestrel::Vec2 aim);
};
