#pragma once
// Boss1_DaoDan_Explode: the small explosion of an enemy projectile that has struck. It deals its damage
// to the player's vehicle the moment it is made, plays its frames once and goes after 65 frames.
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

class Boss1_DaoDan_Explode : public kestrel::Sprite {
public:
    static constexpr int kLifeFrames = 65;

    // The damage reaches the vehicle (which ignores it while invincible) whatever else happens; the
    // explosion itself needs the battle scene and its frames, and is null without them.
    static kestrel::Ptr<Boss1_DaoDan_Explode> create(kestrel::Vec2 position, int damage);
    std::string className() const override { return "Boss1_DaoDan_Explode"; }

    void update(float dt) override;

    int frameCount = 0;

protected:
    Boss1_DaoDan_Explode() = default;
};
