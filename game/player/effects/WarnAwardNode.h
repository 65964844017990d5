#pragma once
// WarnAwardNode: the banner that opens a survival stage. When it has faded out the vehicle waves and
// the survival clock start.
#include "kestrel/node.h"
#include "kestrel/ref.h"

class StripeBand;

class WarnAwardNode : public kestrel::Node {
public:
    static constexpr float kGlowFrameSeconds = 0.1f;

    // Null without a battle.
    static kestrel::Ptr<WarnAwardNode> create();
    std::string className() const override { return "WarnAwardNode"; }

    StripeBand* getBand() const { return band_; }

protected:
    WarnAwardNode() = default;

private:
    void build();
    void finish();
    StripeBand* band_ = nullptr; // a child
};
