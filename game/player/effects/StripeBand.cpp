#include "player/effects/StripeBand.h"

#include "app/Pictures.h"
#include "player/effects/BannerSupport.h"

using namespace kestrel;

namespace {
// The four tiles on a strip, in the strip tile's own space.
constexpr Vec2 kTileOffsets[4] = {{255, 5.5f}, {425, 5.5f}, {595, 5.5f}, {765, 5.5f}};
} // namespace

Ptr<StripeBand> StripeBand::create(const std::string& tile) {
    Ptr<StripeBand> band(new StripeBand());
    band->upper_ = {band->addStrip(tile, kStripStartA, kUpperY), band->addStrip(tile, kStripStartB, kUpperY)};
    band->lower_ = {band->addStrip(tile, kStripStartA, kLowerY), band->addStrip(tile, kStripStartB, kLowerY)};
    return band;
}

Node* StripeBand::addStrip(const std::string& tile, float x, float y) {
    Ptr<Node> strip = pictures::sprite(tile);
    strip->setPosition(x, y);
    for (Vec2 offset : kTileOffsets) {
        Ptr<Node> more = pictures::sprite(tile);
        more->setPosition(offset);
        strip->addChild(more);
    }
    addChild(strip);
    return strip.get();
}

void StripeBand::setMoving(bool on) {
    if (on == moving_) return;
    moving_ = on;
    if (on)
        startUpdates();
    else
        stopUpdates();
}

void StripeBand::update(float) { step(); }

void StripeBand::step() {
    for (Node* s : upper_)
        s->setPositionX(s->getPositionX() + kUpperStep);
    for (Node* s : lower_)
        s->setPositionX(s->getPositionX() + kLowerStep);
    // A strip is put back against its partner, never at a fixed place, so the pair cannot drift apart.
    for (int i = 0; i < 2; ++i) {
        Node* s = upper_[i];
        if (s->getPositionX() < -kWrap) s->setPositionX(upper_[1 - i]->getPositionX() + kWrap);
        Node* t = lower_[i];
        if (t->getPositionX() > kWrap) t->setPositionX(lower_[1 - i]->getPositionX() - kWrap);
    }
}
