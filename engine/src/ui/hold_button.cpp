/*
 * A button that reports the stages of a touch as separate events, each with at most one handler.
 * onTouchPhase turns the phases into events and passes them to fire, which does nothing for an
 * event without a handler. Without a pressed picture the normal one is drawn unshaded in both
 * states, and disabling makes no difference to the drawing.
 */
#include "kestrel/ui_widgets.h"

namespace kestrel::ui {

Ptr<HoldButton> HoldButton::create() { return Ptr<HoldButton>(new HoldButton()); }

Ptr<HoldButton> HoldButton::create(const std::string& normal, const std::string& pressed,
                                   PictureSource source) {
    Ptr<HoldButton> b(new HoldButton());
    b->setNormalPicture(normal, source);
    if (!pressed.empty()) b->setPressedPicture(pressed, source);
    return b;
}

HoldButton::HoldButton() { setTouchEnabled(true); }

// Once the size differs from the default Size(), a later normal picture leaves it alone, and that
// includes a size taken from an earlier picture.
bool HoldButton::setNormalPicture(const std::string& picture, PictureSource source) {
    if (!normal_.set(picture, source)) return false;
    // Until a preferred size is given, the picture's own.
    if (size() == Size()) setSize(normal_.size());
    return true;
}

bool HoldButton::setPressedPicture(const std::string& picture, PictureSource source) {
    return pressed_.set(picture, source);
}

void HoldButton::setPreferredSize(Size s) { setSize(s); }

// An empty handler removes the entry, so handlers_ holds only callables that fire can invoke.
void HoldButton::setHandler(HoldEvent event, Handler handler) {
    if (handler)
        handlers_[event] = std::move(handler);
    else
        handlers_.erase(event);
}

void HoldButton::setEnabled(bool on) { enabled_ = on; }

bool HoldButton::acceptsTouch(const Touch* t) const { return enabled_ && Widget::acceptsTouch(t); }

void HoldButton::fire(HoldEvent e) {
    auto it = handlers_.find(e);
    if (it == handlers_.end()) return;
    Handler h = it->second; // the handler may replace itself
    h(this);
}

void HoldButton::onTouchPhase(TouchPhase phase, bool wasPressed) {
    // The plain touch handler, when one is set, hears the same touch too.
    Widget::onTouchPhase(phase, wasPressed);
    switch (phase) {
    case TouchPhase::Began:
        fire(HoldEvent::TouchDown);
        break;
    case TouchPhase::Moved:
        // isPressed() is the state after this move and wasPressed the one before, so a finger
        // sliding off fires DragExit once (true, then false), and moves that stay on one side fire
        // nothing.
        if (wasPressed && !isPressed())
            fire(HoldEvent::DragExit);
        else if (!wasPressed && isPressed())
            fire(HoldEvent::DragEnter);
        break;
    case TouchPhase::ReleasedInside:
        fire(HoldEvent::TouchUpInside);
        break;
    case TouchPhase::ReleasedOutside:
        fire(HoldEvent::TouchUpOutside);
        break;
    case TouchPhase::Cancelled:
        fire(HoldEvent::Cancelled);
        break;
    }
}

void HoldButton::draw(Renderer& r, const Affine& world, float opacity) {
    const Size& s = size();
    Rect box(0, 0, s.width, s.height);
    const Picture& look = isPressed() && !pressed_.empty() ? pressed_ : normal_;
    look.draw(r, world, box, tintOf(*this, opacity));
}

} // namespace kestrel::ui
