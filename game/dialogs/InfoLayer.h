#pragma once
// InfoLayer: the menu screens' message box. Built hidden on top of its screen, it shows one of three
// message pictures on request; a touch anywhere (or the back key) hides it again.
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_widgets.h"

class InfoLayer : public kestrel::Layer {
public:
    static constexpr int kZOrder = 9999;
    static constexpr const char* kLayout = "ui/InfoLayer.ExportJson";
    // The message pictures by number: upgrade in order, maximum level, prize received, and the
    // notice of a screen still to come.
    static constexpr int kComingLater = 3;
    static constexpr const char* kMessages[4] = {"gun/gun_kuang2.png", "gun/gun_kuang3.png",
                                                 "gun/gun_kuang4.png", "gun/gun_kuang6.png"};

    // Hidden; the screen adds it at kZOrder.
    static kestrel::Ptr<InfoLayer> create();
    std::string className() const override { return "InfoLayer"; }

    // Shows message n (0..3); any other number keeps the message it had.
    void setMyVisible(int message);
    // A touch beginning on the full-screen button hides the dialog.
    void buttonCallback(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);
    void hide();
    // The picture of the message shown last; empty before the first.
    const std::string& messagePicture() const { return messagePicture_; }

    kestrel::Weak<kestrel::ui::Image> message;
    kestrel::Weak<kestrel::ui::Button> closeArea;

private:
    InfoLayer();
    void build();
    std::string messagePicture_;
    kestrel::Ptr<kestrel::KeyListener> keys_;
};
