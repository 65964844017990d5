#pragma once
// Upright quads drawn by SDL's software renderer as rectangle copies. Handed over as geometry, a
// quad reaches SDL's copy only when its corners and texture coordinates survive float rounding as an
// exact rectangle; otherwise it is stretched a pixel through a slow smooth-scaling path, or filled
// triangle by triangle. Here the rectangles are whole pixels, and a picture drawn at its own size
// stays a plain copy.
#include <SDL.h>

namespace kestrel_sdl {

// p: bottom-left, bottom-right, top-right, top-left in output pixels; source in texture pixels.
// False when the quad is not upright or not safely inside the integer range (draw it as geometry).
bool copyUpright(SDL_Renderer* r, SDL_Texture* texture, const SDL_FPoint p[4], const SDL_FRect& source,
                 SDL_Color c, SDL_BlendMode mode, int outW, int outH);

} // namespace kestrel_sdl
