/*
 * Builds the title screen from its layout file and turns its touches, buttons and back key into
 * screen requests, host messages and setting changes. The info box is always created, while the
 * daily reward is laid over the screen only when today's is still open. The sound state lives in
 * the saved setting and in a copy in Global, and setSound applies that copy. A successful move to
 * the level select sets leaving_, which ends the handling of background touches.
 */
#include "screens/FirstScene.h"

#include "app/Global.h"
#include "app/HostBridge.h"
#include "app/SaveKeys.h"
#include "dialogs/DialogKit.h"
#include "dialogs/InfoLayer.h"
#include "kestrel/audio.h"
#include "kestrel/settings.h"
#include "rewards/MeiRiJiangLiLayer.h"
#include "rewards/PerDayCheck.h"
#include "screens/AboutLayer.h"
#include "screens/ScreenKit.h"

using namespace kestrel;

Ptr<FirstScene> FirstScene::create() {
    Ptr<FirstScene> s(new FirstScene());
    s->build();
    return s;
}

void FirstScene::build() {
    Global* g = Global::instance();
    g->firstScene = this;
    // The copy in Global is what setSound reads, so it must be filled from the save before the
    // call further down.
    g->soundOn = Settings::shared().getBool(save::kSound);
    screens::startMenuMusicIfPending();
    touches_ = TouchListener::create();
    touches_->setSwallowTouches(true);
    touches_->onTouchBegan = [this](Touch*) { return touchAnywhere(); };
    InputDispatcher::shared().addTouchListener(touches_, this);

    dialog::loadLayout(*this, kLayout);
    if (auto* blink = dialog::find<ui::Widget>(*this, "djks")) g->runFadeAction(blink, 0.8f);
    moreBtn = dialog::find<ui::Button>(*this, "moreBtn");
    aboutBtn = dialog::find<ui::Button>(*this, "aboutBtn");
    quitBtn = dialog::find<ui::Button>(*this, "quitBtn");
    soundBtn = dialog::find<ui::Button>(*this, "soundBtn");
    for (ui::Button* b : {moreBtn.get(), aboutBtn.get(), quitBtn.get(), soundBtn.get()})
        dialog::wire(b, [this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
    // Comes after the button lookup because it also chooses the picture of soundBtn, which would
    // still be empty earlier.
    setSound();

    keys_ = KeyListener::create();
    keys_->onKeyReleased = [this](Key k) {
        if (k != Key::Back) return;
        quitting_ = true;
        HostBridge::send("QuitGame");
    };
    InputDispatcher::shared().addKeyListener(keys_, this);

    Ptr<InfoLayer> box = InfoLayer::create();
    addChild(box, InfoLayer::kZOrder);
    info = box;

    // Once a calendar day, until today's reward is taken; it takes every touch while it is up.
    if (!isGetedPerDayMF()) {
        Ptr<MeiRiJiangLiLayer> daily = MeiRiJiangLiLayer::create();
        addChild(daily, MeiRiJiangLiLayer::kZOrder);
        dailyReward = daily;
    }
}

void FirstScene::setSound() {
    const bool on = Global::instance()->soundOn;
    Audio::shared().setSoundVolume(on ? 1.0f : 0.0f);
    Audio::shared().setMusicVolume(on ? 1.0f : 0.0f);
    if (ui::Button* b = soundBtn.get()) b->setNormalPicture(on ? kSoundOnPicture : kSoundOffPicture);
}

bool FirstScene::touchAnywhere() {
    // The screen change waits for the frame's end, so a second touch before then is swallowed
    // instead of making another request.
    if (leaving_) return true;
    if (dailyReward) return true; // the daily dialog is up: the touch is its own
    // Not claiming the touch leaves it to other listeners while the info box is showing.
    if (InfoLayer* box = info.get(); box && box->isVisible()) return false;
    Audio::shared().playSound("sound1/sound/go.ogg");
    // The level select shows its tutorial variant itself while one is pending.
    leaving_ = screens::go(ScreenId::LevelSelect);
    // Reached when no maker is registered for the level select: the info box then says so, and
    // leaving_ stays false so the player can try again.
    if (!leaving_) screens::goOrSayLater(ScreenId::LevelSelect, info.get());
    return true;
}

void FirstScene::buttonCallback(ui::Widget* sender, ui::TouchEvent event) {
    if (event == ui::TouchEvent::Began) {
        Audio::shared().playSound("sound1/sound/menu.ogg");
        return;
    }
    if (event != ui::TouchEvent::Ended) return;
    if (sender == quitBtn.get()) {
        HostBridge::send("QuitGame");
    } else if (sender == soundBtn.get()) {
        Settings& st = Settings::shared();
        const bool on = !st.getBool(save::kSound);
        // The save, the copy in Global and the volumes with the button's picture change together,
        // so the next start of this screen shows the same state.
        st.setBool(save::kSound, on);
        Global::instance()->soundOn = on;
        setSound();
    } else if (sender == moreBtn.get()) {
        HostBridge::send("MoreGames");
    } else if (sender == aboutBtn.get()) {
        addChild(AboutLayer::create(), AboutLayer::kZOrder);
    }
}
