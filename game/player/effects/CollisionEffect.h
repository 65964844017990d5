#pragma once
// CollisionEffect: the spark where something rams or crushes the player's vehicle. A short frame
// animation on the vehicle that removes itself when its frames have played.
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

class CollisionEffect : public kestrel::Sprite {
public:
    static constexpr int kZOrder = 998;
    static constexpr float kFrameSeconds = 0.1f;

    // position in the vehicle's space; flip mirrors the spark. Null (nothing shown) without a vehicle.
    static kestrel::Ptr<CollisionEffect> create(kestrel::Vec2 position, bool flip);
    std::string className() const override { return "CollisionEffect"; }

protected:
    CollisionEffect() = default;
};
