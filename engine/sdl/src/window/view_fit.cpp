/*
 * Places the design area inside the window and maps window pixels back to design coordinates,
 * flipping y because design y grows upwards.
 */
#include "kestrel_sdl/view_fit.h"

#include <algorithm>
#include <cmath>

namespace kestrel_sdl {

kestrel::Rect ViewFit::viewport() const {
    if (!keepAspect || design.width <= 0 || design.height <= 0 || window.width <= 0 || window.height <= 0)
        return {0, 0, window.width, window.height};
    // The smaller ratio fits both ways: a 960x640 design in a 1920x1080 window scales by 1.6875 to
    // 1620x1080, leaving 150 pixels at each side.
    const float scale = std::min(window.width / design.width, window.height / design.height);
    // Whole pixels, so the picture's edges do not shimmer between frames.
    const float w = std::round(design.width * scale), h = std::round(design.height * scale);
    return {std::floor((window.width - w) / 2), std::floor((window.height - h) / 2), w, h};
}

kestrel::Vec2 ViewFit::toDesign(kestrel::Vec2 px) const {
    const kestrel::Rect vp = viewport();
    const float sx = vp.size.width > 0 ? design.width / vp.size.width : 1;
    const float sy = vp.size.height > 0 ? design.height / vp.size.height : 1;
    return {(px.x - vp.origin.x) * sx, design.height - (px.y - vp.origin.y) * sy};
}

} // namespace kestrel_sdl
