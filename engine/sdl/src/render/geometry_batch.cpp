#include "render/geometry_batch.h"

#include "kestrel/log.h"

#include <string>

namespace kestrel_sdl {

void GeometryBatch::addQuad(SDL_Texture* texture, const SDL_FPoint p[4], SDL_Color c, const SDL_FPoint* uv) {
    if (texture != texture_ && !vertices_.empty()) flush();
    texture_ = texture;
    for (int i = 0; i < 4; ++i) vertices_.push_back({p[i], c, uv ? uv[i] : SDL_FPoint{0, 0}});
    // The two triangles share the bottom-left to top-right diagonal. SDL's software renderer
    // recognises such a pair as a rectangle and copies it instead of rasterising triangles.
    const std::size_t needed = vertices_.size() / 4 * 6;
    while (indices_.size() < needed) {
        const int b = static_cast<int>(indices_.size() / 6 * 4);
        indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
}

void GeometryBatch::flush() {
    if (vertices_.empty()) return;
    const int n = static_cast<int>(vertices_.size());
    if (SDL_RenderGeometry(renderer_, texture_, vertices_.data(), n, indices_.data(), n / 4 * 6) != 0)
        kestrel::log::warnOnce("sdl", std::string("drawing failed: ") + SDL_GetError());
    ++calls_;
    vertices_.clear();
}

} // namespace kestrel_sdl
