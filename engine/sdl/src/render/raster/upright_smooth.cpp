#include "render/raster/upright_smooth.h"

#include "render/raster/texel_blend.h"

#include <algorithm>
#include <vector>

namespace kestrel_sdl::raster {

namespace {

using i64 = std::int64_t;

constexpr int kMaxSide = 1 << 14;
constexpr std::uint32_t kLanes = 0x00ff00ffu;

// Where a pixel's centre falls between two texels: their indices and the second one's weight (0..255).
struct Tap {
    int first, second;
    std::uint32_t weight;
};

// For each of n pixels from p0 on, over texels s0 .. s0 + sn stretched across the pixels d0 .. d0 + dn,
// the two texels around its centre, kept within lo .. hi.
void taps(int p0, int n, int d0, int dn, int s0, int sn, int lo, int hi, Tap* out) {
    // In 1/256 texel: centre of pixel p at s0 + (p - d0 + 1/2) * sn / dn, less half a texel.
    const i64 den = i64(dn) * 2;
    for (int i = 0; i < n; ++i) {
        const i64 num = (i64(p0 + i - d0) * 2 + 1) * sn * 256 - i64(dn) * 256;
        const i64 at = i64(s0) * 256 + (num >= 0 ? num / den : -((-num + den - 1) / den));
        const i64 whole = at >> 8;
        out[i] = {int(std::clamp<i64>(whole, lo, hi)), int(std::clamp<i64>(whole + 1, lo, hi)),
                  std::uint32_t(at & 255)};
    }
}

// a and b mixed, b weighing w / 256, on the two 8-bit lanes of each.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    return ((a * (256 - w) + b * w) >> 8) & kLanes;
}

inline std::uint32_t mixTexels(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    return mix(a & kLanes, b & kLanes, w) | mix((a >> 8) & kLanes, (b >> 8) & kLanes, w) << 8;
}

template <Blend B, Tint T>
void rows(const Target& target, const Box& area, const Tap* across, const Tap* down, const Shading& s) {
    const std::uint32_t* const texels = s.texels.pixels;
    const i64 pitch = s.texels.pitch;
    const std::uint32_t tint = s.tint;
    const int n = area.x1 - area.x0;
    for (int y = area.y0; y < area.y1; ++y) {
        const Tap& v = down[y - area.y0];
        const std::uint32_t* top = texels + i64(v.first) * pitch;
        const std::uint32_t* bottom = texels + i64(v.second) * pitch;
        std::uint32_t* dst = target.pixels + i64(y) * target.pitch + area.x0;
        for (int i = 0; i < n; ++i) {
            const Tap& u = across[i];
            const std::uint32_t a = top[u.first], b = top[u.second], c = bottom[u.first],
                                d = bottom[u.second];
            if (((a | b | c | d) >> 24) == 0) continue;
            const std::uint32_t upper = mixTexels(a, b, u.weight), lower = mixTexels(c, d, u.weight);
            put<B, T>(mixTexels(upper, lower, v.weight), tint, dst + i);
        }
    }
}

} // namespace

void fillUprightSmooth(const Target& target, const Box& clip, const Box& dst, const Box& src,
                       const Shading& shading) {
    const Texels& tx = shading.texels;
    if (!target.pixels || !tx.pixels || dst.empty() || src.empty()) return;
    if (tx.width > kMaxSide || tx.height > kMaxSide) return;
    const Box picture{std::max(shading.source.x0, 0), std::max(shading.source.y0, 0),
                      std::min({shading.source.x1, tx.width, tx.pitch}),
                      std::min(shading.source.y1, tx.height)};
    const Box area{std::max({clip.x0, dst.x0, 0}), std::max({clip.y0, dst.y0, 0}),
                   std::min({clip.x1, dst.x1, target.width, kMaxSide}),
                   std::min({clip.y1, dst.y1, target.height, kMaxSide})};
    if (picture.empty() || area.empty()) return;
    // Far-off rectangles would overflow the tap arithmetic; nothing that size is drawn.
    const i64 limit = i64(1) << 24;
    for (int v : {dst.x0, dst.x1, dst.y0, dst.y1, src.x0, src.x1, src.y0, src.y1})
        if (v < -limit || v > limit) return;
    thread_local std::vector<Tap> across, down;
    across.resize(std::size_t(area.x1 - area.x0));
    down.resize(std::size_t(area.y1 - area.y0));
    taps(area.x0, area.x1 - area.x0, dst.x0, dst.x1 - dst.x0, src.x0, src.x1 - src.x0, picture.x0,
         picture.x1 - 1, across.data());
    taps(area.y0, area.y1 - area.y0, dst.y0, dst.y1 - dst.y0, src.y0, src.y1 - src.y0, picture.y0,
         picture.y1 - 1, down.data());
    const Tint t = tintOf(shading.tint);
    if (shading.blend == Blend::kAdd) {
        if (t == Tint::kNone)
            rows<Blend::kAdd, Tint::kNone>(target, area, across.data(), down.data(), shading);
        if (t == Tint::kAlpha)
            rows<Blend::kAdd, Tint::kAlpha>(target, area, across.data(), down.data(), shading);
        if (t == Tint::kFull)
            rows<Blend::kAdd, Tint::kFull>(target, area, across.data(), down.data(), shading);
    } else {
        if (t == Tint::kNone)
            rows<Blend::kOver, Tint::kNone>(target, area, across.data(), down.data(), shading);
        if (t == Tint::kAlpha)
            rows<Blend::kOver, Tint::kAlpha>(target, area, across.data(), down.data(), shading);
        if (t == Tint::kFull)
            rows<Blend::kOver, Tint::kFull>(target, area, across.data(), down.data(), shading);
    }
}

} // namespace kestrel_sdl::raster
