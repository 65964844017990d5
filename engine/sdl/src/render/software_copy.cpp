#include "render/software_copy.h"

#include <algorithm>
#include <cmath>

namespace kestrel_sdl {

namespace {
// Within this of the picture's size, a side is drawn at the picture's size; corners within this of
// an upright rectangle's are taken as its corners. A player cannot tell a fraction of a pixel, and a
// plain copy is many times cheaper than a stretch or a fill by triangles.
constexpr float kSubPixel = 0.5f;
// Coordinates safely inside int for SDL's clipping arithmetic.
constexpr float kFar = 1 << 20;

bool near(float a, float b) { return std::fabs(a - b) < kSubPixel; }
int whole(float v) { return int(std::floor(v + 0.5f)); }
} // namespace

bool copyUpright(SDL_Renderer* r, SDL_Texture* texture, const SDL_FPoint p[4], const SDL_FRect& source,
                 SDL_Color c, SDL_BlendMode mode, int outW, int outH) {
    // Upright and unmirrored: the bottom edge level, the left edge plumb, right and down positive.
    if (!near(p[0].y, p[1].y) || !near(p[0].x, p[3].x) || !near(p[2].x, p[1].x) || !near(p[2].y, p[3].y))
        return false;
    const float x0 = (p[0].x + p[3].x) / 2, x1 = (p[1].x + p[2].x) / 2;
    const float y0 = (p[2].y + p[3].y) / 2, y1 = (p[0].y + p[1].y) / 2;
    if (!(x1 > x0 && y1 > y0)) return false;
    if (!(x0 > -kFar && x1 < kFar && y0 > -kFar && y1 < kFar)) return false;
    SDL_Rect src{int(std::lround(source.x)), int(std::lround(source.y)), int(std::lround(source.w)),
                 int(std::lround(source.h))};
    if (src.w <= 0 || src.h <= 0) return false;
    SDL_Rect dst;
    const bool sameW = near(x1 - x0, float(src.w)), sameH = near(y1 - y0, float(src.h));
    dst.x = whole(x0);
    dst.y = whole(y0);
    dst.w = sameW ? src.w : whole(x1) - dst.x;
    dst.h = sameH ? src.h : whole(y1) - dst.y;
    if (dst.w <= 0 || dst.h <= 0) return true; // thinner than a pixel: nothing to fill
    if ((!sameW || !sameH) && (dst.x < 0 || dst.y < 0 || dst.x + dst.w > outW || dst.y + dst.h > outH)) {
        // SDL stretches a rectangle crossing the output's edge in a scratch surface as large as the
        // whole rectangle: cut it to the output first, its source with it (to the nearest texel).
        const int cx0 = std::max(dst.x, 0), cy0 = std::max(dst.y, 0);
        const int cx1 = std::min(dst.x + dst.w, outW), cy1 = std::min(dst.y + dst.h, outH);
        if (cx1 <= cx0 || cy1 <= cy0) return true;
        const float kx = float(src.w) / float(dst.w), ky = float(src.h) / float(dst.h);
        const int sx0 = src.x + whole(float(cx0 - dst.x) * kx), sx1 = src.x + whole(float(cx1 - dst.x) * kx);
        const int sy0 = src.y + whole(float(cy0 - dst.y) * ky), sy1 = src.y + whole(float(cy1 - dst.y) * ky);
        if (sx1 <= sx0 || sy1 <= sy0) return true;
        src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
        dst = {cx0, cy0, cx1 - cx0, cy1 - cy0};
    }
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_BlendMode before = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &before);
    if (before != mode) SDL_SetTextureBlendMode(texture, mode);
    SDL_RenderCopy(r, texture, &src, &dst);
    if (before != mode) SDL_SetTextureBlendMode(texture, before);
    // Geometry takes its colours from the vertices; leave the texture untinted for it.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

} // namespace kestrel_sdl
