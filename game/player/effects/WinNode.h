#pragma once
// WinNode: the victory banner after the last kill. From its first frame the vehicle takes no more
// damage and its health is saved for the next stage; when the banner has faded out the stars are
// rated and the victory dialog opens.
#include "kestrel/node.h"
#include "kestrel/ref.h"

class StripeBand;

class WinNode : public kestrel::Node {
public:
    // Null without a battle.
    static kestrel::Ptr<WinNode> create();
    std::string className() const override { return "WinNode"; }

    StripeBand* getBand() const { return band_; }
    void onExit() override;

protected:
    WinNode() = default;

private:
    void build();
    void finish();
    StripeBand* band_ = nullptr; // a child
};
