#pragma once
// LoseLayer: the defeat dialog after the give-up explosion. Shows the battle's result like the
// victory dialog, offers the health refill, a retry of the same stage and the prize wheel. A defeat
// writes no progress; the vehicle enters the next battle with at most 500 health.
#include "dialogs/ResultPanel.h"
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/ui_widgets.h"

class MainScene;

class LoseLayer : public kestrel::Layer {
public:
    static constexpr int kZOrder = 10004;
    static constexpr const char* kLayout = "ui/LoseLayer.ExportJson";
    static constexpr int kDefeatHealth = 500;

    // Built into the battle's HUD layer, which owns it; null without one.
    static LoseLayer* create(MainScene& battle);
    std::string className() const override { return "LoseLayer"; }

    // Touch listener of playBtn and refillBtn.
    void buttonCallback(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);
    // The prize-wheel icon.
    void menuCallback();
    // The same stage again.
    void retry();

    kestrel::Weak<MainScene> mainScene;
    kestrel::Weak<kestrel::ui::Button> playBtn;
    ResultPanel result;

private:
    LoseLayer();
    void build(MainScene& battle);
    bool leaving_ = false;
    kestrel::Ptr<kestrel::KeyListener> keys_;
};
