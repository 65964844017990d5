/*
 * Shows one picture, tinted, across the widget's box. A picture that is set successfully also
 * resizes the widget, so a different size must be given afterwards; a failed set leaves the size
 * alone.
 */
#include "kestrel/ui_widgets.h"

namespace kestrel::ui {

Ptr<Image> Image::create() { return Ptr<Image>(new Image()); }

Ptr<Image> Image::create(const std::string& picture, PictureSource source) {
    Ptr<Image> i(new Image());
    i->setPicture(picture, source);
    return i;
}

Image::Image() = default;

bool Image::setPicture(const std::string& picture, PictureSource source) {
    if (!picture_.set(picture, source)) return false;
    setSize(picture_.size());
    return true;
}

void Image::draw(Renderer& r, const Affine& world, float opacity) {
    const Size& s = size();
    picture_.draw(r, world, Rect(0, 0, s.width, s.height), tintOf(*this, opacity));
}

} // namespace kestrel::ui
