#pragma once
// AboutLayer: the about dialog over the title screen, one picture and a close button.
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/ui_widgets.h"

class AboutLayer : public kestrel::Layer {
public:
    static constexpr int kZOrder = 9999999;
    static kestrel::Ptr<AboutLayer> create();
    std::string className() const override { return "AboutLayer"; }
    void buttonCallback(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);

    kestrel::Weak<kestrel::ui::Button> closeBtn;

private:
    AboutLayer() = default;
    void build();
};
