#include "render/geometry_batch.h"

#include "kestrel/log.h"
#include "render/clip_polygon.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrel_sdl {

GeometryBatch::~GeometryBatch() {
    if (white_) SDL_DestroyTexture(white_);
}

SDL_Texture* GeometryBatch::solidTexture() {
    if (!whiteTried_) {
        whiteTried_ = true;
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const std::uint32_t pixel = 0xffffffffu;
        if (white_ && SDL_UpdateTexture(white_, nullptr, &pixel, sizeof pixel) != 0) {
            SDL_DestroyTexture(white_);
            white_ = nullptr;
        }
        if (!white_)
            kestrel::log::warnOnce("sdl", std::string("solid quads are blended only: ") + SDL_GetError());
    }
    return white_;
}

void GeometryBatch::addQuad(SDL_Texture* texture, const SDL_FPoint p[4], SDL_Color c, const SDL_FPoint* uv) {
    // The whole texture over the quad, so SDL's software renderer still copies it as a rectangle.
    static const SDL_FPoint kWhole[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_FPoint white, whiteBlock[4];
    if (!texture && pages_ && !vertices_.empty() && pages_->whiteOf(texture_, white)) {
        // Inside the block, away from its edge, so smooth filtering reads only white.
        const float du = white.x / 2, dv = white.y / 2;
        whiteBlock[0] = {white.x - du, white.y + dv};
        whiteBlock[1] = {white.x + du, white.y + dv};
        whiteBlock[2] = {white.x + du, white.y - dv};
        whiteBlock[3] = {white.x - du, white.y - dv};
        texture = texture_;
        uv = whiteBlock;
    } else if (!texture && blend_ != SDL_BLENDMODE_BLEND) {
        texture = solidTexture();
        if (texture) uv = kWhole;
    }
    if (texture != texture_ && !vertices_.empty()) flush();
    texture_ = texture;
    for (int i = 0; i < 4; ++i) {
        if (p[i].x < guard_.x || p[i].y < guard_.y || p[i].x > guard_.x + guard_.w ||
            p[i].y > guard_.y + guard_.h) {
            // Far-reaching quads (a background scaled up a hundredfold) overflow SDL's integer
            // rasterisers; the part near the output is all that can show anyway.
            SDL_Vertex in[4], out[kMaxClippedVertices];
            for (int k = 0; k < 4; ++k)
                in[k] = {p[k], c, uv ? uv[k] : SDL_FPoint{0, 0}};
            addPolygon(texture, out, clipToRect(in, 4, guard_, out));
            return;
        }
    }
    const int b = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({p[i], c, uv ? uv[i] : SDL_FPoint{0, 0}});
    // SDL's software renderer copies an upright pair of triangles sharing the diagonal from the
    // on-screen top-left to the bottom-right corner as a rectangle, many times faster than it
    // rasterises them. The copy keeps only two corners' texture coordinates, so a picture turned
    // in its sheet gets the other diagonal, which SDL leaves to the triangle path.
    const bool copyable =
        !uv || (uv[0].x == uv[3].x && uv[1].x == uv[2].x && uv[0].y == uv[1].y && uv[3].y == uv[2].y);
    const bool diagonal02IsTopLeftToBottomRight = (p[2].x - p[0].x) * (p[2].y - p[0].y) >= 0;
    if (copyable == diagonal02IsTopLeftToBottomRight)
        indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    else
        indices_.insert(indices_.end(), {b, b + 1, b + 3, b + 1, b + 2, b + 3});
}

void GeometryBatch::addPolygon(SDL_Texture* texture, const SDL_Vertex* v, int n) {
    if (n < 3) return;
    std::vector<SDL_Vertex> spanned;
    if (!texture && blend_ != SDL_BLENDMODE_BLEND && (texture = solidTexture())) {
        // Texture coordinates spanning the polygon's box, as addQuad gives a solid quad.
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        for (int i = 1; i < n; ++i) {
            x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
        }
        spanned.assign(v, v + n);
        for (SDL_Vertex& s : spanned)
            s.tex_coord = {x1 > x0 ? (s.position.x - x0) / (x1 - x0) : 0,
                           y1 > y0 ? (s.position.y - y0) / (y1 - y0) : 0};
        v = spanned.data();
    }
    if (texture != texture_ && !vertices_.empty()) flush();
    texture_ = texture;
    const int b = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + n);
    for (int i = 1; i + 1 < n; ++i)
        indices_.insert(indices_.end(), {b, b + i, b + i + 1});
}

void GeometryBatch::setBlendMode(SDL_BlendMode mode) {
    if (mode != blend_ && !vertices_.empty()) flush();
    blend_ = mode;
}

void GeometryBatch::flush() {
    if (vertices_.empty()) return;
    // SDL blends textured geometry by the texture's mode and solid geometry by the renderer's. Both
    // are shared with other batches, so a mode other than the usual one is set for this call only
    // (SDL copies it into the queued command).
    auto setMode = [this](SDL_BlendMode mode) {
        if (texture_)
            SDL_SetTextureBlendMode(texture_, mode);
        else
            SDL_SetRenderDrawBlendMode(renderer_, mode);
    };
    SDL_BlendMode before = SDL_BLENDMODE_BLEND;
    if (texture_)
        SDL_GetTextureBlendMode(texture_, &before);
    else
        SDL_GetRenderDrawBlendMode(renderer_, &before);
    if (before != blend_) setMode(blend_);
    if (SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size())) != 0)
        kestrel::log::warnOnce("sdl", std::string("drawing failed: ") + SDL_GetError());
    if (before != blend_) setMode(before);
    ++calls_;
    vertices_.clear();
    indices_.clear();
}

} // namespace kestrel_sdl
