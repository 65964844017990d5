#include "render/geometry_batch.h"

#include "kestrel/log.h"
#include "render/clip_polygon.h"

#include <string>

namespace kestrel_sdl {

void GeometryBatch::addQuad(SDL_Texture* texture, const SDL_FPoint p[4], SDL_Color c, const SDL_FPoint* uv) {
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
    if (texture != texture_ && !vertices_.empty()) flush();
    texture_ = texture;
    const int b = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + n);
    for (int i = 1; i + 1 < n; ++i)
        indices_.insert(indices_.end(), {b, b + i, b + i + 1});
}

void GeometryBatch::flush() {
    if (vertices_.empty()) return;
    if (SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size())) != 0)
        kestrel::log::warnOnce("sdl", std::string("drawing failed: ") + SDL_GetError());
    ++calls_;
    vertices_.clear();
    indices_.clear();
}

} // namespace kestrel_sdl
