#pragma once
// Cutting a convex polygon to a rectangle, carrying texture coordinates along. Used for quads that
// reach far off the output, whose coordinates SDL's rasterisers would overflow.
#include <SDL.h>

namespace kestrel_sdl {

inline constexpr int kMaxClippedVertices = 8; // a triangle or quad cut by four edges

// Writes the part of in[0..n) inside r to out and returns its vertex count (0 when none).
// n is at most 4.
int clipToRect(const SDL_Vertex* in, int n, const SDL_FRect& r, SDL_Vertex* out);

} // namespace kestrel_sdl
