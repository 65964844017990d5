#include "ui/clip_mark.h"

#include "kestrel/renderer.h"

namespace kestrel::ui::detail {

Ptr<ClipMark> ClipMark::create(Kind kind) { return Ptr<ClipMark>(new ClipMark(kind)); }

void ClipMark::draw(Renderer& r, const Affine& world, float) {
    if (kind_ == Kind::End) {
        r.popClip();
        return;
    }
    // The mark sits at the container's origin untransformed, so world is the container's own.
    Size s = getParent() ? getParent()->getContentSize() : Size();
    r.pushClip(world.applyRect(Rect(0, 0, s.width, s.height)));
}

} // namespace kestrel::ui::detail
