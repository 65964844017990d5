#pragma once
// Upright pictures stretched with smooth filtering (each pixel weighs the four texels around its
// centre), as SDL's software renderer stretches them, but in one pass straight into the target,
// without SDL's scratch surfaces. Texels outside the picture's rectangle are never read: its edge
// texels stand in for them.
#include "render/raster/pixel_views.h"

namespace kestrel_sdl::raster {

// The picture's texels src (whole texels) stretched over the output pixels dst; writes only inside
// clip and the target.
void fillUprightSmooth(const Target& target, const Box& clip, const Box& dst, const Box& src,
                       const Shading& shading);

} // namespace kestrel_sdl::raster
