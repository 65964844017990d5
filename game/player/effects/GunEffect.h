#pragma once
// GunEffect: the flash where a shot lands, on an enemy (kind 0) or on the ground (kind 1). The caller
// places it and adds it; it plays its movement once and removes itself.
#include "kestrel/armature.h"
#include "kestrel/ref.h"

class GunEffect : public kestrel::Armature {
public:
    static constexpr const char* kAnimation = "VDRX_Player_GunEffect_Animation";
    static constexpr int kZOrder = 99999;

    // kind 0: a target was hit; kind 1: the shot hit nothing.
    static kestrel::Ptr<GunEffect> create(int kind);
    std::string className() const override { return "GunEffect"; }

protected:
    GunEffect() : kestrel::Armature(kAnimation) {}
};
