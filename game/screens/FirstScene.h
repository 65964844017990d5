#pragma once
// FirstScene: the title screen. A touch anywhere outside its buttons goes to the level select; its
// buttons switch the sound, quit, open the about dialog and ask the host for its page of more games.
// Once a calendar day it opens the daily reward over itself.
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/ui_widgets.h"

class InfoLayer;
class MeiRiJiangLiLayer;

class FirstScene : public kestrel::Layer {
public:
    static constexpr const char* kLayout = "ui/FirstScene.ExportJson";
    static constexpr const char* kSoundOnPicture = "first/firstNewBtn4.png";
    static constexpr const char* kSoundOffPicture = "first/firstNewBtn3.png";

    static kestrel::Ptr<FirstScene> create();
    std::string className() const override { return "FirstScene"; }

    void setSound();
    void buttonCallback(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);
    bool isQuitting() const { return quitting_; }

    kestrel::Weak<kestrel::ui::Button> soundBtn, quitBtn, aboutBtn, moreBtn;
    kestrel::Weak<InfoLayer> info;
    kestrel::Weak<MeiRiJiangLiLayer> dailyReward; // the daily dialog while it is up

private:
    FirstScene() = default;
    void build();
    bool touchAnywhere();

    bool quitting_ = false;
    bool leaving_ = false;
    kestrel::Ptr<kestrel::TouchListener> touches_;
    kestrel::Ptr<kestrel::KeyListener> keys_;
};
