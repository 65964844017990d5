#pragma once
// Boss1DaoDan2: the helicopter's skimming bomb. It drops to a random height and then races off to the
// right, faster every frame, striking the vehicle if it runs into it. A bomb that has missed is taken
// out of the battle once it has left the screen, since it can never come back.
#include "player/projectiles/DaoDan.h"

class Boss1DaoDan2 : public DaoDan {
public:
    static constexpr float kStartSpeed = 3;
    static constexpr int kDamage = 10;

    // Null (and nothing added to the battle) when its frames or the battle scene are missing.
    static kestrel::Ptr<Boss1DaoDan2> create(kestrel::Vec2 position);
    std::string className() const override { return "Boss1DaoDan2"; }

    void update(float dt) override;

    int turnY = 0;         // below this height the bomb stops falling and runs right
    bool skimming = false; // it has turned horizontal
    float flySpeed = kStartSpeed;

protected:
    Boss1DaoDan2() = default;
    bool init(kestrel::Vec2 position);
};
