#pragma once
// ReviveLayer: the offer to revive the wrecked vehicle. Built hidden with the HUD and shown when the
// vehicle's death sequence has ended; accepting revives the vehicle on the spot with 5 health packs
// and 5 bombs and the battle goes on, declining blows the vehicle up and opens the defeat dialog.
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/ui_widgets.h"

class MainScene;

class ReviveLayer : public kestrel::Layer {
public:
    static constexpr int kZOrder = 10003;
    static constexpr const char* kLayout = "ui/ReviveLayer.ExportJson";
    static constexpr int kRewardPacks = 5;
    static constexpr int kRewardBombs = 5;

    // Built hidden into the battle's HUD layer, which owns it.
    static ReviveLayer* create(MainScene& battle, kestrel::Node& hud);
    std::string className() const override { return "ReviveLayer"; }

    // Shows the offer and pauses the battle.
    void setVisibleTrue();
    // The revive itself.
    void getCallBack();
    // Touch listener of reviveBtn and closeBtn.
    void buttonCallback(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);
    // Declined: the dialog closes, then the give-up step.
    void decline();
    // The vehicle blows up; the defeat dialog follows the explosion.
    void giveUp();
    // Times the offer was accepted in this battle.
    int revives = 0;

    kestrel::Weak<MainScene> mainScene;
    kestrel::Weak<kestrel::ui::Button> reviveBtn, closeBtn, touchMask;

private:
    ReviveLayer();
    void build();
    void openDefeat();
    bool choosing() const;
    bool defeatOpened_ = false;
    kestrel::Ptr<kestrel::KeyListener> keys_;
};
