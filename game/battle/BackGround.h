#pragma once
// BackGround: the scrolling battlefield of one chapter. Wide pictures come in pairs that leapfrog
// each other: when a piece has left the screen on the left it is put at the right end of its
// partner. Far layers scroll slower than near ones; the battle scene owns the speeds.
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <array>
#include <string>
#include <vector>

class BackGround {
public:
    static constexpr int kSpeedCount = 10;
    using Speeds = std::array<float, kSpeedCount>;

    struct Piece {
        kestrel::Weak<kestrel::Sprite> sprite;
        // Kept in double and copied to the sprite, so thousands of frames of fractional speeds (the
        // slow-down ramp) never open a seam between the two pieces of a pair.
        double x = 0;
    };
    struct Pair {
        std::string layer; // "far", "near", "whole", "sky", "road", "posts"
        std::array<Piece, 2> pieces;
        int speedIndex = 0;
        float speedFactor = 1;
        double wrapAt = 0; // a piece whose x (its right edge) is below this ...
        double wrapBy = 0; // ... goes to its partner's x plus this
    };

    // Builds the chapter's pieces as children of parent, under everything else. An unknown chapter
    // builds nothing.
    void build(kestrel::Node* parent, int chapter);
    // One frame: every piece moves left by its layer's speed, then each pair wraps at most one
    // piece, the first piece being tested first.
    void move(const Speeds& speeds);
    const std::vector<Pair>& pairs() const { return pairs_; }

private:
    struct PairLayout {
        const char* layer;
        const char* first;
        const char* second;
        kestrel::Vec2 at[2];
        int z;
        int speedIndex;
        float speedFactor;
        double wrapAt, wrapBy;
    };
    // The returned pair is valid until the next one is added.
    Pair& addPair(kestrel::Node* parent, const PairLayout& layout);
    std::vector<Pair> pairs_;
};
