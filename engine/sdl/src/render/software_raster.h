#pragma once
// Pictures that SDL's software renderer would fill triangle by triangle (turned ones) or stretch
// through scratch surfaces (upright ones), drawn instead by our own fills (render/raster) straight
// into the window's pixels, several times faster. Only pictures whose texels can be read (atlas
// pages made streaming, 32-bit with alpha) onto a window surface of the same layout; anything else
// is left to SDL. Both keep SDL's clip and viewport; what SDL holds queued is drawn first.
#include <SDL.h>

namespace kestrel_sdl {

class SoftwareRaster {
public:
    explicit SoftwareRaster(SDL_Renderer* r) : renderer_(r) {}

    // KESTREL_RASTER=0 leaves every quad to SDL (to compare the two).
    static bool wanted();

    // p: bottom-left, bottom-right, top-right, top-left in output pixels; texels: the texture's pixel
    // coordinates at each corner; source: the picture's rectangle in the texture. Nearest texels.
    // False when SDL is to draw the quad.
    bool drawQuad(SDL_Texture* texture, const SDL_FPoint p[4], const SDL_FPoint texels[4],
                  const SDL_Rect& source, SDL_Color c, SDL_BlendMode mode);
    // The texels src stretched smoothly over the output pixels dst. False when SDL is to copy it.
    bool stretch(SDL_Texture* texture, const SDL_Rect& dst, const SDL_Rect& src, SDL_Color c,
                 SDL_BlendMode mode);

private:
    struct Frame;
    bool begin(SDL_Texture* texture, SDL_BlendMode mode, SDL_Color c, Frame& f);
    SDL_Renderer* renderer_;
};

} // namespace kestrel_sdl
