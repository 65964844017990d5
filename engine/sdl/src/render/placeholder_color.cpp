#include "kestrel_sdl/sdl_renderer.h"

#include <cmath>
#include <cstdint>

namespace kestrel_sdl {

kestrel::Color4 placeholderColor(const std::string& name) {
    // FNV-1a: the same name gets the same colour in every run and on every machine.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Spread over the hue circle with moderate saturation and brightness, so white and black text
    // and outlines stay visible on every box.
    float hue = float(h % 360u);
    float sat = 0.45f + float((h >> 9) % 36u) / 100.0f;
    float val = 0.70f + float((h >> 17) % 26u) / 100.0f;
    float c = val * sat;
    float x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1));
    float m = val - c;
    float r = 0, g = 0, b = 0;
    switch (int(hue / 60.0f)) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    auto byte = [m](float v) { return static_cast<std::uint8_t>(std::lround((v + m) * 255)); };
    return {byte(r), byte(g), byte(b), 255};
}

} // namespace kestrel_sdl
