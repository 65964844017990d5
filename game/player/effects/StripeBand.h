#pragma once
// StripeBand: the endless moving band behind the three battle banners. Two upper strips run left and
// two lower strips run right; a strip that has left the screen is put back right behind its partner,
// so each pair always overlaps and the band never shows a hole.
#include "kestrel/node.h"
#include "kestrel/ref.h"

#include <array>
#include <string>

class StripeBand : public kestrel::Node {
public:
    // Geometry of a strip: a tile with four more tiles in a row on it.
    static constexpr float kStripStartA = 86, kStripStartB = 935;
    static constexpr float kUpperY = 280, kLowerY = 199;
    static constexpr float kUpperStep = -7, kLowerStep = 5;
    static constexpr float kWrap = 765;

    // A band of tiles of that picture (an empty tile when it is missing), standing still.
    static kestrel::Ptr<StripeBand> create(const std::string& tile);
    std::string className() const override { return "StripeBand"; }

    // Moves once per frame while on.
    void setMoving(bool on);
    bool isMoving() const { return moving_; }
    // One frame of movement with its wrap.
    void step();
    void update(float dt) override;

    const std::array<kestrel::Node*, 2>& upperStrips() const { return upper_; }
    const std::array<kestrel::Node*, 2>& lowerStrips() const { return lower_; }

protected:
    StripeBand() = default;

private:
    kestrel::Node* addStrip(const std::string& tile, float x, float y);
    // Children of this node, so plain pointers stay valid as long as the band.
    std::array<kestrel::Node*, 2> upper_{};
    std::array<kestrel::Node*, 2> lower_{};
    bool moving_ = false;
};
