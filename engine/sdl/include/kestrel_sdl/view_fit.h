#pragma once
// ViewFit: where the design picture lies in a window, stretched over all of it or kept to its aspect
// with borders, and the way back from window pixels to design points through the same transform.
#include "kestrel/geometry.h"

namespace kestrel_sdl {

struct ViewFit {
    kestrel::Size window;
    kestrel::Size design;
    bool keepAspect = false;

    // The drawn area in window pixels (y down).
    kestrel::Rect viewport() const;
    // Window pixels (y down) to design points (y up); points on a border map outside the design.
    kestrel::Vec2 toDesign(kestrel::Vec2 px) const;
};

} // namespace kestrel_sdl
