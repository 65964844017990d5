/*
 * Dims the 800 by 480 screen behind a picture and removes the whole layer once a touch on the
 * close button ends.
 */
#include "screens/AboutLayer.h"
#include "app/Pictures.h"

#include "kestrel/sprite.h"

using namespace kestrel;

Ptr<AboutLayer> AboutLayer::create() {
    Ptr<AboutLayer> d(new AboutLayer());
    d->build();
    return d;
}

void AboutLayer::build() {
    addChild(ColorLayer::create(Color4{0, 0, 0, 155}, 800, 480), 0);
    auto picture = pictures::sprite("about.png");
    picture->setPosition(400, 240);
    addChild(picture, 1);
    auto close = ui::Button::create("new/newlibao_18.png");
    close->setPosition(650, 380);
    close->setScale(0.8f);
    close->setTouchHandler([this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
    addChild(close, 2);
    // Only a weak reference, so the child list has to keep the button alive once build returns.
    closeBtn = close;
}

void AboutLayer::buttonCallback(ui::Widget* sender, ui::TouchEvent event) {
    // Began and the other events pass without effect, so the layer goes only on Ended.
    if (sender == closeBtn.get() && event == ui::TouchEvent::Ended) removeFromParent();
}
