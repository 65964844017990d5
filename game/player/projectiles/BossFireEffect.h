#pragma once
// BossFireEffect: the flame of the chain-truck boss's flame thrower, a looping picture stretched wide.
// It deals no damage itself: the boss burns the vehicle while it shows.
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

class BossFireEffect : public kestrel::Sprite {
public:
    // Placed at the position; the boss adds it. Null when its frames are missing.
    static kestrel::Ptr<BossFireEffect> create(kestrel::Vec2 position);
    std::string className() const override { return "BossFireEffect"; }

protected:
    BossFireEffect() = default;
    bool init(kestrel::Vec2 position);
};
