#pragma once
// How one texel meets the pixel below: tinted, then blended over it or added onto it, with the
// arithmetic of SDL's own software blitter (colour and alpha truncated after each product), so that
// quads drawn here look like the ones SDL draws. Red and blue are worked on together in one word.
#include "render/raster/pixel_views.h"

#include <cstdint>

namespace kestrel_sdl::raster {

// v / 255 rounded down, for v up to 255 * 255.
constexpr std::uint32_t div255(std::uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }

// The same on both 16-bit halves of v at once (each up to 255 * 255).
constexpr std::uint32_t div255Pair(std::uint32_t v) {
    return ((v + 0x00010001u + ((v >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Texel t (alpha a, already tinted) over pixel d.
constexpr std::uint32_t over(std::uint32_t t, std::uint32_t a, std::uint32_t d) {
    const std::uint32_t ia = 255 - a;
    const std::uint32_t rb = div255Pair((t & 0x00ff00ffu) * a) + div255Pair((d & 0x00ff00ffu) * ia);
    const std::uint32_t ag =
        (div255(((t >> 8) & 0xffu) * a) | (a << 16)) + div255Pair(((d >> 8) & 0x00ff00ffu) * ia);
    return rb | (ag << 8);
}

// Texel t (alpha a, already tinted) weighted by its alpha and added onto pixel d, each colour at
// most 255; d keeps its alpha.
constexpr std::uint32_t added(std::uint32_t t, std::uint32_t a, std::uint32_t d) {
    std::uint32_t rb = (d & 0x00ff00ffu) + div255Pair((t & 0x00ff00ffu) * a);
    const std::uint32_t carry = rb & 0x01000100u;
    rb = (rb | (carry - (carry >> 8))) & 0x00ff00ffu;
    std::uint32_t g = ((d >> 8) & 0xffu) + div255(((t >> 8) & 0xffu) * a);
    if (g > 255) g = 255;
    return (d & 0xff000000u) | (g << 8) | rb;
}

// Texel t with each channel multiplied by the tint's (a, r, g, b packed like a pixel).
constexpr std::uint32_t tinted(std::uint32_t t, std::uint32_t tint) {
    const std::uint32_t b = (t & 0xffu) * (tint & 0xffu), r = ((t >> 16) & 0xffu) * ((tint >> 16) & 0xffu);
    const std::uint32_t g = ((t >> 8) & 0xffu) * ((tint >> 8) & 0xffu), a = (t >> 24) * (tint >> 24);
    const std::uint32_t rb = div255Pair(b | (r << 16)), ag = div255Pair(g | (a << 16));
    return rb | (ag << 8);
}

// How a fill's tint bears on its texels, so that the usual white tint costs nothing.
enum class Tint { kNone, kAlpha, kFull };

inline Tint tintOf(std::uint32_t tint) {
    if ((tint & 0xffffffu) != 0xffffffu) return Tint::kFull;
    return (tint >> 24) == 255 ? Tint::kNone : Tint::kAlpha;
}

// Texel t tinted and drawn onto pixel d.
template <Blend B, Tint T> inline void put(std::uint32_t t, std::uint32_t tint, std::uint32_t* d) {
    if constexpr (T != Tint::kNone)
        if ((t >> 24) == 0) return;
    std::uint32_t a;
    if constexpr (T == Tint::kNone) {
        a = t >> 24;
    } else if constexpr (T == Tint::kAlpha) {
        a = div255((t >> 24) * (tint >> 24));
    } else {
        t = tinted(t, tint);
        a = t >> 24;
    }
    if (a == 0) return;
    if constexpr (B == Blend::kOver) {
        *d = (T != Tint::kAlpha && a == 255) ? t : over(t, a, *d);
    } else {
        *d = added(t, a, *d);
    }
}

} // namespace kestrel_sdl::raster
