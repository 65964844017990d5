#pragma once
// BloodLayer: the red flash over the battle when a heavy missile strikes the vehicle; gone after 0.5 s.
#include "kestrel/node.h"
#include "kestrel/ref.h"

class BloodLayer : public kestrel::ColorLayer {
public:
    static constexpr int kZOrder = 1000;
    static constexpr float kSeconds = 0.5f;

    // Added to the battle scene; null (no flash) without a battle.
    static kestrel::Ptr<BloodLayer> create();
    std::string className() const override { return "BloodLayer"; }

protected:
    BloodLayer() : kestrel::ColorLayer(kestrel::Color4{255, 0, 0, 50}) {}
};
