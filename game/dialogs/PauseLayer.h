#pragma once
// PauseLayer: freezes a running battle under a small dialog that offers resume, sound on or off and
// leaving the battle. At most one is open at a time; closing it gives the battle back exactly the
// pause state and time scale it had.
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/ui_widget.h"
#include "kestrel/ui_widgets.h"

class MainScene;

class PauseLayer : public kestrel::Layer {
public:
    static constexpr int kZOrder = 10010001;
    static constexpr const char* kLayout = "ui/PauseLayer.ExportJson";

    // Opens the dialog on the root scene over the live battle; null when one is already open (also
    // while it closes) or there is no root scene.
    static PauseLayer* open();
    // The open dialog, null when none.
    static PauseLayer* current();
    std::string className() const override { return "PauseLayer"; }

    // Touch end on resumeBtn, soundBtn or quitBtn.
    void buttonCallback(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);
    void resumeBattle();
    void toggleSound();
    void quitBattle();
    bool isClosing() const { return closing_; }
    void onExit() override;

    kestrel::Weak<MainScene> mainScene;
    kestrel::Weak<kestrel::ui::Button> resumeBtn, soundBtn, quitBtn, touchMask;

private:
    PauseLayer();
    void build();
    void showSoundPicture();
    // Everything the dialog froze goes back as it was.
    void restoreBattle();

    bool wasPaused_ = false;
    float timeScale_ = 1;
    bool musicWasPlaying_ = false;
    bool autoPauseWas_ = true;
    bool closing_ = false;
    bool overBattle_ = false;
    int watch_ = 0; // the frame-end call that closes the dialog when its battle goes away
    kestrel::Ptr<kestrel::KeyListener> keys_;
};
