/*
 * Opening records the engine's pause state, time scale, music and auto-pause flag, then freezes
 * them and puts the dialog on the root scene. Resume, quit and the loss of the battle underneath
 * each set closing_ and call restoreBattle once, so whichever comes first shuts out the others. A
 * frame-end call watches the battle for as long as the dialog is in the scene. The sound button
 * changes the setting without closing anything.
 */
#include "dialogs/PauseLayer.h"

#include "app/GameApplication.h"
#include "app/Global.h"
#include "battle/MainScene.h"
#include "dialogs/DialogKit.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "kestrel/stage.h"

using namespace kestrel;

namespace {
// A weak handle: it lets current() find the dialog without keeping it alive after the scene drops
// it.
Weak<PauseLayer>& openDialog() {
    static Weak<PauseLayer> d;
    return d;
}
} // namespace

PauseLayer::PauseLayer() { dialog::addBackdrop(*this, 100); }

PauseLayer* PauseLayer::current() {
    // A dialog taken off the root is closed, even while the frame still keeps it.
    PauseLayer* d = openDialog().get();
    return d && d->getParent() ? d : nullptr;
}

PauseLayer* PauseLayer::open() {
    if (current() || !myScene) return nullptr;
    Ptr<PauseLayer> d(new PauseLayer());
    Global* g = Global::instance();
    Stage& stage = Stage::shared();
    Audio& audio = Audio::shared();
    d->mainScene = Weak<MainScene>(g->mainScene);
    // These four values must be read before the freeze below; read later, they would record the
    // dialog's own pause, and closing would leave the battle frozen.
    d->wasPaused_ = stage.isPaused();
    d->timeScale_ = stage.getTimeScale();
    d->musicWasPlaying_ = audio.isMusicPlaying();
    d->autoPauseWas_ = g->autoPauseAllowed;
    audio.pauseMusic();
    audio.stopAllSounds();
    stage.pause();
    g->autoPauseAllowed = false;
    d->build();
    myScene->addChild(d, kZOrder);
    openDialog() = d.get();
    // A battle taken down under the dialog (a host's command) takes the dialog with it, and the
    // engine runs again.
    d->overBattle_ = d->mainScene.get() != nullptr;
    // The call holds the dialog weakly, so the registered function does not prolong its life.
    Weak<PauseLayer> self(d.get());
    d->watch_ = stage.addFrameEndCall([self] {
        PauseLayer* p = self.get();
        // A dialog opened with no battle has overBattle_ false and is not closed for lacking one;
        // one already closing has restored the state itself.
        if (!p || !p->overBattle_ || p->closing_) return;
        MainScene* battle = p->mainScene.get();
        if (battle && battle->getParent()) return;
        p->closing_ = true;
        p->restoreBattle();
        p->removeFromParent();
    });
    return d.get();
}

void PauseLayer::onExit() {
    // The watch ends when the dialog leaves the scene, whichever way it was closed.
    Stage::shared().removeFrameEndCall(watch_);
    Layer::onExit();
}

void PauseLayer::build() {
    dialog::loadLayout(*this, kLayout);
    resumeBtn = dialog::find<ui::Button>(*this, "resumeBtn");
    soundBtn = dialog::find<ui::Button>(*this, "soundBtn");
    quitBtn = dialog::find<ui::Button>(*this, "quitBtn");
    touchMask = dialog::find<ui::Button>(*this, "touchMask");
    // The mask stays hidden while the buttons are in use; resumeBattle shows it for the closing
    // animation.
    if (auto* m = touchMask.get()) m->setVisible(false);
    for (ui::Button* b : {resumeBtn.get(), soundBtn.get(), quitBtn.get()})
        dialog::wire(b, [this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
    showSoundPicture();
    // The back key closes the dialog as its resume button does.
    keys_ = KeyListener::create();
    keys_->onKeyReleased = [this](Key k) {
        if (k == Key::Back) resumeBattle();
    };
    InputDispatcher::shared().addKeyListener(keys_, this);
}

void PauseLayer::showSoundPicture() {
    if (auto* b = soundBtn.get())
        b->setNormalPicture(Global::instance()->soundOn ? "pause/stop5.png" : "pause/stop6.png");
}

void PauseLayer::buttonCallback(ui::Widget* sender, ui::TouchEvent event) {
    if (!sender || event != ui::TouchEvent::Ended || closing_) return;
    if (sender == resumeBtn.get())
        resumeBattle();
    else if (sender == soundBtn.get())
        toggleSound();
    else if (sender == quitBtn.get())
        quitBattle();
}

void PauseLayer::restoreBattle() {
    Audio& audio = Audio::shared();
    audio.resumeAllSounds();
    if (musicWasPlaying_) audio.resumeMusic();
    Stage& stage = Stage::shared();
    stage.setTimeScale(timeScale_);
    // An engine that was already paused when the dialog opened stays paused, so closing the dialog
    // does not start a battle that something else had stopped.
    if (wasPaused_)
        stage.pause();
    else
        stage.resume();
    Global::instance()->autoPauseAllowed = autoPauseWas_;
}

void PauseLayer::resumeBattle() {
    if (closing_) return;
    closing_ = true;
    restoreBattle();
    if (auto* m = touchMask.get()) m->setVisible(true);
    if (wasPaused_) {
        // Nothing would play the closing under a paused engine.
        removeFromParent();
        return;
    }
    // The engine runs again by now, so the shrinking can play. Until the detach at its end the
    // dialog still has a parent, and current() keeps reporting it.
    perform(actions::series({dialog::popOut(), actions::detach()}));
}

void PauseLayer::toggleSound() {
    if (MainScene* battle = mainScene.get()) {
        battle->setSound();
    } else {
        Global::instance()->soundOn = !Global::instance()->soundOn;
    }
    // The flag is read again after the switch above, so both volumes and the button's picture
    // follow the value it was left with.
    const float volume = Global::instance()->soundOn ? 1.0f : 0.0f;
    Audio::shared().setSoundVolume(volume);
    Audio::shared().setMusicVolume(volume);
    showSoundPicture();
}

void PauseLayer::quitBattle() {
    if (closing_) return;
    // Set before anything is restored, so the frame-end watch does not restore a second time when
    // the battle goes.
    closing_ = true;
    restoreBattle();
    // No progress is written: the battle is simply lost. The level select takes over once it exists.
    dialog::leaveBattleFor(ScreenId::LevelSelect);
    // The dialog hangs on the root scene, not on the battle, so it is detached here itself.
    removeFromParent();
}
