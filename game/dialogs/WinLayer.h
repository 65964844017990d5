#pragma once
// WinLayer: the dialog that closes a won battle. On construction it records the win (frontier,
// best stars, the spin of a first three-star clear), then shows the stars landing one by one, the
// battle's result and the health refill, and leads to the next battle, the level select or the
// prize wheel.
#include "dialogs/ResultPanel.h"
#include "dialogs/WinRecord.h"
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_widgets.h"

class MainScene;

class WinLayer : public kestrel::Layer {
public:
    static constexpr int kZOrder = 10012;
    static constexpr const char* kLayout = "ui/WinLayer.ExportJson";

    // Built into the battle's HUD layer, which owns it, with the context's star rating; null without
    // a HUD. A battle whose vehicle is wrecked records nothing.
    static WinLayer* create(MainScene& battle);
    std::string className() const override { return "WinLayer"; }

    // Touch listener of selectBtn, playBtn and refillBtn.
    void buttonCallback(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);
    // The prize-wheel icon.
    void menuCallback();
    void playNext();
    void toLevelSelect();
    // The stars have landed: the controls can be pressed.
    bool isReady() const;
    void onExit() override;

    kestrel::Weak<MainScene> mainScene;
    kestrel::Weak<kestrel::ui::Button> touchMask, selectBtn, playBtn;
    kestrel::Weak<kestrel::Sprite> titleSpr;
    ResultPanel result;
    WinRecord record;
    bool recorded = false;

private:
    WinLayer();
    void build(MainScene& battle);
    void addStars(int stars);
    void addTitle(int stars);
    bool leaving_ = false;
    kestrel::Ptr<kestrel::KeyListener> keys_;
};
