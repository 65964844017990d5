#pragma once
// BossVsDaoDan: a missile thrown at the screen itself. It hangs where it was thrown, spinning and
// growing as it comes at the player, and strikes when it has grown large enough: a red flash and heavy
// damage, unless the player shoots it down first.
#include "player/projectiles/DaoDan.h"

#include <string>

class BossVsDaoDan : public DaoDan {
public:
    static constexpr float kStartScale = 0.3f;
    static constexpr float kSpinSeconds = 0.5f;

    // Null (and nothing added to the battle) when its picture or the battle scene is missing.
    static kestrel::Ptr<BossVsDaoDan> create(kestrel::Vec2 position);
    std::string className() const override { return "BossVsDaoDan"; }

    void update(float dt) override;

    float growth = 0.003f;    // scale added per frame
    float impactScale = 0.8f; // strikes once the scale is beyond this
    int impactDamage = 80;

protected:
    BossVsDaoDan() = default;
    bool init(const std::string& picture, kestrel::Vec2 position);
};
