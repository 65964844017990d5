/*
 * Reads the drawn output back as RGBA bytes and saves it as a PNG. readPixels widens the viewport
 * for the read and makes the result opaque; saveScreenshot wraps those bytes in a surface for
 * SDL_image. An empty rgba is how the first tells the second that it failed.
 */
#include "kestrel/log.h"
#include "kestrel_sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace kestrel_sdl {

kestrel::Color4 Pixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Rows follow each other without padding: in a picture 10 wide, (2, 1) starts at byte 48.
    const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Pixels SdlRenderer::readPixels() const {
    Pixels out;
    SDL_Renderer* r = sdlRenderer();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return out;
    out.rgba.resize(std::size_t(w) * h * 4);
    // The whole output, borders included, not only the viewport a kept aspect draws into.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(r, &viewport);
    SDL_RenderSetViewport(r, nullptr);
    const int read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4);
    // Done before the result is looked at, so a failed read puts the viewport back too.
    if (keepsAspect()) SDL_RenderSetViewport(r, &viewport);
    if (read != 0) {
        kestrel::log::warnOnce("sdl", std::string("cannot read the frame back: ") + SDL_GetError());
        out.rgba.clear();
        return out;
    }
    // What a window shows is opaque, whatever the back buffer kept in its alpha channel.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
    out.width = w;
    out.height = h;
    return out;
}

bool SdlRenderer::saveScreenshot(const std::string& path) const {
    Pixels px = readPixels();
    if (px.rgba.empty()) return false;
    // The surface borrows the bytes of px, which therefore has to outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.rgba.data(), px.width, px.height, 32, px.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) kestrel::log::warnOnce("sdl", "cannot save the screenshot " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

} // namespace kestrel_sdl
