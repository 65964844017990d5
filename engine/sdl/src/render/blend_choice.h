#pragma once
// Which blend mode a picture's quad is drawn in. A quad of a picture with no translucent pixel, at
// full opacity and not added, looks the same written over what is below as blended onto it; a
// tiling rasteriser (Mesa's llvmpipe) then skips the blending and drops what it hides in the tiles
// it covers whole. Only large quads are written so: a small one would end the batch for little.
#include <SDL.h>

#include <cstdint>

namespace kestrel_sdl {

// True when every pixel of the picture is fully opaque (any pixel format; a colour key or a
// palette entry with alpha counts as translucent). False for null or empty surfaces.
bool fullyOpaque(SDL_Surface* picture);

// Quads of at least this many output pixels may be written without blending.
inline constexpr float kOpaqueQuadArea = 128.0f * 128.0f;

// The mode for a quad with corners p (output pixels, in order around it).
SDL_BlendMode quadBlendMode(bool additive, bool opaquePicture, std::uint8_t opacity, const SDL_FPoint p[4]);

} // namespace kestrel_sdl
