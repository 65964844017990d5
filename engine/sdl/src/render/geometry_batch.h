#pragma once
// Quads gathered per texture and handed to SDL_RenderGeometry in one call when the texture
// changes or the owner flushes (before a clip change, at the end of the frame).
#include <SDL.h>

#include <vector>

namespace kestrel_sdl {

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* r) : renderer_(r) {}

    // Corners in output pixels: bottom-left, bottom-right, top-right, top-left of the picture;
    // uv in the same order (null for a solid quad, texture null too).
    void addQuad(SDL_Texture* texture, const SDL_FPoint p[4], SDL_Color c, const SDL_FPoint* uv);
    void flush();
    // SDL_RenderGeometry calls since the last reset.
    int calls() const { return calls_; }
    void resetCalls() { calls_ = 0; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_; // two triangles per quad, grown as needed and kept
    int calls_ = 0;
};

} // namespace kestrel_sdl
