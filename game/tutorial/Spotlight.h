#pragma once
// The tutorials' dimmed overlay: dark pieces that cover the screen except one lit window, and a
// pointer picture (a bubble or an arrow) with its caption as a child. Built hidden; the tutorial shows
// one at a time. The window is also an empty node named "litWindow", so a driver can tap what is lit.
#include "kestrel/geometry.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace spotlight {

inline constexpr std::uint8_t kDarkAlpha = 155;
inline constexpr int kPointerZ = 999;
inline constexpr const char* kWindowName = "litWindow";

struct Picture {
    std::string name; // empty: none
    kestrel::Vec2 at;
};

struct Layout {
    const char* name;      // the overlay node's name
    kestrel::Rect window;  // the lit window, screen points
    Picture pointer;       // placed in the overlay
    Picture caption;       // placed in the pointer picture
    bool flipped = false;  // pointer and caption turned upside down (skew in X of 180)
    bool mirrored = false; // the pointer turned left for right, its caption still reading forwards
};

// Rectangles that together cover the 800 x 480 screen except window, without overlapping (so the dark
// is even); a window reaching past the screen is cut to it.
std::vector<kestrel::Rect> darkPieces(kestrel::Rect window);

// The hidden overlay laid out so.
kestrel::Ptr<kestrel::Node> build(const Layout& layout);

} // namespace spotlight
