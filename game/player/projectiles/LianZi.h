#pragma once
// LianZi: the chain the chain-truck boss throws onto the player's vehicle. Once it has taken hold the
// battlefield slows, the boss starts attacking and the vehicle is drained every 1/30 s until the boss
// lets go or dies; the player can shoot the chain down (it takes 150 damage).
#include "player/projectiles/DaoDan.h"

#include <functional>

class LianZi : public DaoDan {
public:
    static constexpr int kHitPoints = 150;
    static constexpr int kZ = 231;
    static constexpr float kFrameSeconds = 0.2f;
    static constexpr float kDrainSeconds = 1.0f / 30;

    // Null (and nothing added to the battle) when its frames or the battle scene are missing.
    static kestrel::Ptr<LianZi> create(kestrel::Vec2 position);
    std::string className() const override { return "LianZi"; }

    // Set by the boss that threw it: its first attack and warning mark, when the chain takes hold.
    // The boss holds the chain, so the callback must not outlive the boss (capture it weakly).
    std::function<void()> onTookHold;
    // Set by the boss too: whether it still lives. A chain whose thrower has died never takes hold.
    std::function<bool()> throwerAlive;
    bool holding = false;

protected:
    LianZi() = default;
    bool init(kestrel::Vec2 position);
    void takeHold();
};
