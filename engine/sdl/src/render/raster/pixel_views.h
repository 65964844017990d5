#pragma once
// Plain views of 32-bit pixels (alpha in the top byte, then red, green, blue), free of any window
// system: what the software fill writes into and reads its texels from.
#include <cstdint>

namespace kestrel_sdl::raster {

// Pixels x0 <= x < x1, y0 <= y < y1.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

struct Target {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0; // pixels from one row to the next
};

struct Texels {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0; // pixels from one row to the next
};

enum class Blend {
    kOver, // alpha blending
    kAdd,  // weighted by alpha, added, each colour at most 255
};

// What a fill draws with.
struct Shading {
    Texels texels;
    Box source;                       // the only texels read: the picture's rectangle in its page
    std::uint32_t tint = 0xffffffffu; // multiplies each texel: alpha, red, green, blue packed like a pixel
    Blend blend = Blend::kOver;
};

} // namespace kestrel_sdl::raster
