#pragma once
// Turned pictures that SDL's software renderer would fill triangle by triangle through its generic
// blender, drawn instead by our own fill (render/raster) straight into the window's pixels, several
// times faster. Only pictures whose texels can be read (atlas pages made streaming, 32-bit with
// alpha) onto a window surface of the same layout; anything else is left to SDL. SDL's clip and
// viewport hold; what SDL holds queued is drawn first.
#include <SDL.h>

namespace kestrel_sdl {

class SoftwareRaster {
public:
    explicit SoftwareRaster(SDL_Renderer* r) : renderer_(r) {}

    // KESTREL_RASTER=0 leaves every turned quad to SDL (to compare the two).
    static bool wanted();

    // p: bottom-left, bottom-right, top-right, top-left in output pixels; texels: the texture's pixel
    // coordinates at each corner; source: the picture's rectangle in the texture. Nearest texels.
    // False when SDL is to draw the quad.
    bool drawQuad(SDL_Texture* texture, const SDL_FPoint p[4], const SDL_FPoint texels[4],
                  const SDL_Rect& source, SDL_Color c, SDL_BlendMode mode);

private:
    struct Frame;
    bool begin(SDL_Texture* texture, SDL_BlendMode mode, SDL_Color c, Frame& f);
    SDL_Renderer* renderer_;
};

} // namespace kestrel_sdl
