/*
 * Draws a widget's background: a flat colour if one is set, then a picture stretched over the same
 * box.
 */
#include "kestrel/renderer.h"
#include "kestrel/ui_widget.h"

#include <algorithm>

namespace kestrel::ui {

Ptr<Panel> Panel::create() { return Ptr<Panel>(new Panel()); }

Ptr<Panel> Panel::create(Size size) {
    Ptr<Panel> p(new Panel());
    p->setSize(size);
    return p;
}

// Positions refer to the lower left corner, unlike the centred pivot Widget sets.
Panel::Panel() { setPivot({0, 0}); }

void Panel::setClippingEnabled(bool on) { clipping_ = on; }

bool Panel::setBackgroundPicture(const std::string& name, PictureSource source) {
    return background_.set(name, source);
}

void Panel::draw(Renderer& r, const Affine& world, float opacity) {
    const Size& s = this->size();
    Rect box(0, 0, s.width, s.height);
    if (hasColor_) {
        Color4 c = color_;
        // The colour's own alpha is scaled by the opacity and rounded: 201 at 0.5 gives 100.5 +
        // 0.5 = 101.
        c.a = static_cast<std::uint8_t>(c.a * std::clamp(opacity, 0.0f, 1.0f) + 0.5f);
        drawBox(r, world, box, c, "", getName());
    }
    background_.draw(r, world, box, tintOf(*this, opacity));
}

} // namespace kestrel::ui
