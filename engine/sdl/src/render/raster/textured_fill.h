#pragma once
// Turned and stretched pictures filled straight into plain pixels, far faster than SDL's software
// triangles. A parallelogram is filled whole, any other quad as two triangles sharing its 0-2
// diagonal. A pixel is filled when its centre lies inside; a centre on an edge belongs to the shape
// right of it (below it, for a level edge), so shapes sharing an edge fill each pixel once. Corners
// snap to 1/256 pixel. Each pixel takes the nearest texel, never one outside the picture's rectangle.
#include "render/raster/pixel_views.h"

#include <cstdint>

namespace kestrel_sdl::raster {

struct Point {
    float x = 0, y = 0;
};

// corners in output pixels; texels: the texture's pixel coordinates at each corner. Writes only
// inside clip and the target; corners that are not numbers draw nothing.
void fillTriangle(const Target& target, const Box& clip, const Point corners[3], const Point texels[3],
                  const Shading& shading);
// corners in order around the quad; a corner that is not a number draws none of it.
void fillQuad(const Target& target, const Box& clip, const Point corners[4], const Point texels[4],
              const Shading& shading);

} // namespace kestrel_sdl::raster
