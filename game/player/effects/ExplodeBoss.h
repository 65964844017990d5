#pragma once
// ExplodeBoss: one of the large blasts that go off over a dying boss or the wrecked player vehicle.
// Plays once at a point of the given parent and removes itself.
#include "kestrel/armature.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

class ExplodeBoss : public kestrel::Armature {
public:
    static constexpr const char* kAnimation = "VDRX_Bomb_Animation";
    static constexpr int kZOrder = 10;

    // Null (nothing shown) without a parent.
    static kestrel::Ptr<ExplodeBoss> create(kestrel::Node* parent, kestrel::Vec2 position);
    std::string className() const override { return "ExplodeBoss"; }

protected:
    ExplodeBoss() : kestrel::Armature(kAnimation) {}
};
