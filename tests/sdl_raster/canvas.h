#pragma once
// Small pixel buffers for the software fills: a target ringed by canary pixels that no fill may
// touch, and a picture ringed by texels no fill may read (magenta, which no picture here has).
#include "render/raster/pixel_views.h"

#include <cstdint>
#include <vector>

namespace rastertest {

using kestrel_sdl::raster::Blend;
using kestrel_sdl::raster::Box;
using kestrel_sdl::raster::Shading;
using kestrel_sdl::raster::Target;

inline constexpr std::uint32_t kCanary = 0x5a5a5a5au;
inline constexpr std::uint32_t kOutside = 0xffff00ffu;
inline constexpr std::uint32_t kWhite = 0xffffffffu;
inline constexpr std::uint32_t kBlack = 0xff000000u;

class Canvas {
public:
    static constexpr int kRing = 8;

    Canvas(int w, int h, std::uint32_t fill = kBlack)
        : w_(w), h_(h), pitch_(w + 2 * kRing),
          px_(std::size_t(pitch_) * std::size_t(h + 2 * kRing), kCanary) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                at(x, y) = fill;
    }
    Target target() { return {&at(0, 0), w_, h_, pitch_}; }
    Box all() const { return {0, 0, w_, h_}; }
    int width() const { return w_; }
    int height() const { return h_; }
    std::uint32_t& at(int x, int y) { return px_[std::size_t((y + kRing) * pitch_ + x + kRing)]; }
    std::uint32_t at(int x, int y) const { return px_[std::size_t((y + kRing) * pitch_ + x + kRing)]; }
    // True while no pixel of the ring around the target was written.
    bool ringIntact() const {
        for (int y = -kRing; y < h_ + kRing; ++y)
            for (int x = -kRing; x < w_ + kRing; ++x)
                if ((x < 0 || y < 0 || x >= w_ || y >= h_) && at(x, y) != kCanary) return false;
        return true;
    }
    int count(std::uint32_t v) const {
        int n = 0;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                n += at(x, y) == v;
        return n;
    }

private:
    int w_, h_, pitch_;
    std::vector<std::uint32_t> px_;
};

// A picture of w x h texels inside a larger page; texel (i, j) of the picture is page texel
// (x0 + i, y0 + j).
class Picture {
public:
    static constexpr int x0 = 3, y0 = 2;

    Picture(int w, int h, std::uint32_t fill)
        : w_(w), h_(h), pw_(w + 7), texels_(std::size_t(pw_) * std::size_t(h + 5), kOutside) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                texel(i, j) = fill;
    }
    std::uint32_t& texel(int i, int j) { return texels_[std::size_t((y0 + j) * pw_ + x0 + i)]; }
    Shading shading(std::uint32_t tint = kWhite, Blend blend = Blend::kOver) const {
        Shading s;
        s.texels = {texels_.data(), pw_, h_ + 5, pw_};
        s.source = {x0, y0, x0 + w_, y0 + h_};
        s.tint = tint;
        s.blend = blend;
        return s;
    }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    int w_, h_, pw_;
    std::vector<std::uint32_t> texels_;
};

} // namespace rastertest
