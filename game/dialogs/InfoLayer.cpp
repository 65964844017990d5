/*
 * Builds a message box once, hidden, and afterwards only swaps its picture and toggles its
 * visibility, so the same widgets and key listener serve each showing. The close button and the
 * back key both end in hide(), which also readies the button for the next touch.
 */
#include "dialogs/InfoLayer.h"

#include "dialogs/DialogKit.h"
#include "kestrel/actions.h"

using namespace kestrel;

InfoLayer::InfoLayer() { dialog::addBackdrop(*this, 20); }

Ptr<InfoLayer> InfoLayer::create() {
    Ptr<InfoLayer> d(new InfoLayer());
    d->build();
    return d;
}

void InfoLayer::build() {
    dialog::loadLayout(*this, kLayout);
    message = dialog::find<ui::Image>(*this, "message");
    closeArea = dialog::find<ui::Button>(*this, "closeArea");
    dialog::wire(closeArea.get(), [this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
    // The two shifts cancel out: the pointer glides 10 down in 0.3 s, jumps back at once and does
    // not drift as the loop repeats.
    if (auto* pointer = dialog::find<ui::Widget>(*this, "pointer"))
        pointer->perform(actions::forever(
            actions::series({actions::shift(0.3f, Vec2(0, -10)), actions::shift(0, Vec2(0, 10))})));
    keys_ = KeyListener::create();
    keys_->onKeyReleased = [this](Key k) {
        // The listener stays registered while the box is hidden, so without the visibility test it
        // would act on back presses meant for the screen.
        if (k == Key::Back && isVisible()) hide();
    };
    InputDispatcher::shared().addKeyListener(keys_, this);
    setVisible(false);
}

void InfoLayer::setMyVisible(int n) {
    if (n >= 0 && n <= kComingLater) {
        messagePicture_ = kMessages[n];
        if (auto* m = message.get()) m->setPicture(messagePicture_);
    }
    setVisible(true);
}

void InfoLayer::buttonCallback(ui::Widget* sender, ui::TouchEvent event) {
    if (sender == closeArea.get() && event == ui::TouchEvent::Began) hide();
}

void InfoLayer::hide() {
    setVisible(false);
    // A hidden widget hears no more of the touch that hid it: it lets go of it now, so the next
    // showing takes the next touch.
    if (auto* area = closeArea.get()) {
        area->setTouchEnabled(false);
        area->setTouchEnabled(true);
    }
}
