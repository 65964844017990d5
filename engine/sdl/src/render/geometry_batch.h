#pragma once
// Quads gathered per texture and blend mode and handed to SDL_RenderGeometry in one call when either
// changes or the owner flushes (before a clip change, at the end of the frame).
#include "render/atlas_pages.h"

#include <SDL.h>

#include <vector>

namespace kestrel_sdl {

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* r) : renderer_(r) {}
    ~GeometryBatch();
    GeometryBatch(const GeometryBatch&) = delete;
    GeometryBatch& operator=(const GeometryBatch&) = delete;

    // Quads reaching outside this rectangle are cut to it first (output pixels plus a margin).
    void setGuard(const SDL_FRect& guard) { guard_ = guard; }
    // Solid quads drawn while a batch of an atlas page is open take the page's white block, so the
    // batch goes on.
    void setPages(const AtlasPages* pages) { pages_ = pages; }
    // How the quads added from now on meet what is below (SDL_BLENDMODE_BLEND until told otherwise).
    // Solid quads in another mode are drawn with a white texture: SDL's software renderer fills
    // solid rectangles blended whatever the mode.
    void setBlendMode(SDL_BlendMode mode);

    // Corners in output pixels: bottom-left, bottom-right, top-right, top-left of the picture;
    // uv in the same order (null for a solid quad, texture null too).
    void addQuad(SDL_Texture* texture, const SDL_FPoint p[4], SDL_Color c, const SDL_FPoint* uv);
    // A convex polygon (at least 3 vertices) as a fan of triangles.
    void addPolygon(SDL_Texture* texture, const SDL_Vertex* v, int n);
    void flush();
    // SDL_RenderGeometry calls since the last reset.
    int calls() const { return calls_; }
    void resetCalls() { calls_ = 0; }

private:
    // The white texture solid geometry takes in a mode other than blending; null if it cannot be made.
    SDL_Texture* solidTexture();

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    SDL_Texture* white_ = nullptr;
    const AtlasPages* pages_ = nullptr;
    bool whiteTried_ = false;
    SDL_FRect guard_{-4096, -4096, 8192, 8192};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int calls_ = 0;
};

} // namespace kestrel_sdl
