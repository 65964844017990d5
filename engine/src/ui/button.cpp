/*
 * A button that draws one of three pictures by its state, with disabled taking precedence over
 * pressed. When the picture for a state is empty, the normal one stands in, darkened. The normal
 * picture also sets the widget's size, so a size of one's own has to be given after it. A disabled
 * button refuses touches before the base class is asked.
 */
#include "kestrel/ui_widgets.h"

namespace kestrel::ui {
namespace {

// Looks for buttons without a picture of their own for a state.
constexpr float kPressedShade = 0.75f;
constexpr float kDisabledShade = 0.5f;

Color4 shaded(Color4 c, float k) {
    // The added 0.5 rounds to nearest: 255 at 0.5 gives 128, at 0.75 gives 191. Alpha is passed
    // through, so shading darkens without changing opacity.
    auto f = [k](std::uint8_t v) { return static_cast<std::uint8_t>(v * k + 0.5f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

} // namespace

Ptr<Button> Button::create() { return Ptr<Button>(new Button()); }

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                           PictureSource source) {
    Ptr<Button> b(new Button());
    b->setNormalPicture(normal, source);
    if (!pressed.empty()) b->setPressedPicture(pressed, source);
    if (!disabled.empty()) b->setDisabledPicture(disabled, source);
    return b;
}

Button::Button() { setTouchEnabled(true); }

bool Button::setNormalPicture(const std::string& picture, PictureSource source) {
    // A failed set leaves the size as it was.
    if (!normal_.set(picture, source)) return false;
    setSize(normal_.size());
    return true;
}

bool Button::setPressedPicture(const std::string& picture, PictureSource source) {
    return pressed_.set(picture, source);
}

bool Button::setDisabledPicture(const std::string& picture, PictureSource source) {
    return disabled_.set(picture, source);
}

void Button::setEnabled(bool on) { enabled_ = on; }

bool Button::acceptsTouch(const Touch* t) const { return enabled_ && Widget::acceptsTouch(t); }

void Button::draw(Renderer& r, const Affine& world, float opacity) {
    const Size& s = size();
    Rect box(0, 0, s.width, s.height);
    Color4 c = tintOf(*this, opacity);
    if (!enabled_) {
        if (!disabled_.empty())
            disabled_.draw(r, world, box, c);
        else
            normal_.draw(r, world, box, shaded(c, kDisabledShade));
    } else if (isPressed()) {
        if (!pressed_.empty())
            pressed_.draw(r, world, box, c);
        else
            normal_.draw(r, world, box, shaded(c, kPressedShade));
    } else {
        normal_.draw(r, world, box, c);
    }
}

} // namespace kestrel::ui
