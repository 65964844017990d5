/*
 * Fills a textured quad straight into the window surface's pixels, going around SDL's renderer.
 * drawQuad has begin check the texture, window and render state, lock the texture and describe
 * both pixel areas in a Frame, then shifts the corners into the window and hands over to fillQuad.
 * When begin refuses, nothing has been drawn and the false result lets the caller draw the quad
 * another way.
 */
#include "render/software_raster.h"

#include "render/raster/textured_fill.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kestrel_sdl {

bool SoftwareRaster::wanted() {
    // Read once; changing the variable later has no effect.
    static const bool on = [] {
        const char* v = std::getenv("KESTREL_RASTER");
        return !(v && std::strcmp(v, "0") == 0);
    }();
    return on;
}

// The window's pixels and the texture's, while the texture is locked.
struct SoftwareRaster::Frame {
    raster::Target target;
    raster::Box clip;
    raster::Shading shading;
    int x = 0, y = 0; // the viewport's top-left in the window
    SDL_Texture* texture = nullptr;
    // Unlocks only what begin locked, after the fill is done, as the Frame lives until drawQuad
    // returns.
    ~Frame() {
        if (texture) SDL_UnlockTexture(texture);
    }
};

bool SoftwareRaster::begin(SDL_Texture* texture, SDL_BlendMode mode, SDL_Color c, Frame& f) {
    if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD) return false;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    // Only streaming textures can be locked, and the fill reads texels as 32-bit ARGB.
    if (!texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (!window || SDL_GetRenderTarget(renderer_) || scaleX != 1 || scaleY != 1) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    // Red, green and blue in the same places as the texels'; the top byte may be unused.
    if (!surface || SDL_MUSTLOCK(surface) || surface->pitch % 4 != 0 ||
        (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
         surface->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    SDL_RenderFlush(renderer_); // what came before stays below
    void* pixels = nullptr;
    int pitch = 0;
    // Locked after the other checks, so no earlier return leaves a lock behind.
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    f.texture = texture;
    SDL_Rect view{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &view);
    SDL_Rect clip{0, 0, view.w, view.h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    f.x = view.x;
    f.y = view.y;
    f.target = {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
    // The clip is the viewport's.
    f.clip = {view.x + std::max(clip.x, 0), view.y + std::max(clip.y, 0),
              view.x + std::min(clip.x + clip.w, view.w), view.y + std::min(clip.y + clip.h, view.h)};
    f.shading.texels = {static_cast<const std::uint32_t*>(pixels), w, h, pitch / 4};
    f.shading.tint = Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
    f.shading.blend = mode == SDL_BLENDMODE_ADD ? raster::Blend::kAdd : raster::Blend::kOver;
    return true;
}

bool SoftwareRaster::drawQuad(SDL_Texture* texture, const SDL_FPoint p[4], const SDL_FPoint texels[4],
                              const SDL_Rect& source, SDL_Color c, SDL_BlendMode mode) {
    Frame f;
    if (!begin(texture, mode, c, f)) return false;
    f.shading.source = {source.x, source.y, source.x + source.w, source.y + source.h};
    raster::Point corners[4], at[4];
    for (int i = 0; i < 4; ++i) {
        // Corners arrive relative to the viewport, while the target starts at the window's corner.
        corners[i] = {p[i].x + float(f.x), p[i].y + float(f.y)};
        at[i] = {texels[i].x, texels[i].y};
    }
    raster::fillQuad(f.target, f.clip, corners, at, f.shading);
    return true;
}

} // namespace kestrel_sdl
