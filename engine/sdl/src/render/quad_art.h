#pragma once
// What stands in for a missing picture: a filled, outlined box, or a digit string in the built-in
// bitmap font stretched over the quad.
#include "render/geometry_batch.h"

#include <string_view>

namespace kestrel_sdl {

// p: bottom-left, bottom-right, top-right, top-left in output pixels.
void drawPlaceholderBox(GeometryBatch& batch, const SDL_FPoint p[4], SDL_Color fill);
void drawBitmapDigits(GeometryBatch& batch, const SDL_FPoint p[4], std::string_view text, SDL_Color c);

} // namespace kestrel_sdl
