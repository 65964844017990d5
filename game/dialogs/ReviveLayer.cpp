/*
 * Keeps the state of the offer in two visibility flags: the layer's own and that of touchMask. The
 * layer is built hidden; setVisibleTrue shows it and pauses the battle, and a choice counts while
 * the layer is visible and the mask is not. Accepting runs getCallBack, which resumes the battle
 * and hides the layer for a later offer. Declining runs decline, giveUp and openDefeat in turn,
 * the last step waiting for the explosion. Both button paths raise the mask before the closing
 * animation, so a second press during it is ignored.
 */
#include "dialogs/ReviveLayer.h"

#include "app/Global.h"
#include "battle/MainScene.h"
#include "dialogs/DialogKit.h"
#include "dialogs/LoseLayer.h"
#include "kestrel/actions.h"
#include "kestrel/armature.h"
#include "kestrel/audio.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
constexpr int kBlastZ = 10002;
} // namespace

ReviveLayer::ReviveLayer() { dialog::addBackdrop(*this, 100); }

ReviveLayer* ReviveLayer::create(MainScene& battle, Node& hud) {
    // The local Ptr holds the layer until the HUD has taken it as a child. The returned pointer
    // does not own it.
    Ptr<ReviveLayer> d(new ReviveLayer());
    d->mainScene = &battle;
    d->build();
    hud.addChild(d, kZOrder);
    return d.get();
}

void ReviveLayer::build() {
    dialog::loadLayout(*this, kLayout);
    reviveBtn = dialog::find<ui::Button>(*this, "reviveBtn");
    closeBtn = dialog::find<ui::Button>(*this, "closeBtn");
    touchMask = dialog::find<ui::Button>(*this, "touchMask");
    for (ui::Button* b : {reviveBtn.get(), closeBtn.get()})
        dialog::wire(b, [this](ui::Widget* s, ui::TouchEvent e) { buttonCallback(s, e); });
    // The mask is not wired to buttonCallback; the code here uses nothing but its visibility.
    if (auto* m = touchMask.get()) m->setVisible(false);
    // The back key declines, as the close button does.
    keys_ = KeyListener::create();
    // The listener is registered while the layer is still hidden, so choosing() keeps the back key
    // without effect until the offer is up.
    keys_->onKeyReleased = [this](Key k) {
        if (k == Key::Back && choosing()) decline();
    };
    InputDispatcher::shared().addKeyListener(keys_, this);
    setVisible(false);
}

// A missing mask counts as hidden, so a layout without one still takes a choice.
bool ReviveLayer::choosing() const {
    const Node* mask = touchMask.get();
    return isVisible() && !(mask && mask->isVisible());
}

void ReviveLayer::setVisibleTrue() {
    Audio::shared().playSound("sound1/sound/libao.ogg");
    // Held off for as long as the offer is up. Both ways out set it again: the closing step of
    // getCallBack and giveUp.
    Global::instance()->autoPauseAllowed = false;
    if (auto* b = reviveBtn.get()) b->setTouchEnabled(true);
    // A closing animation still under way ends here; its last step would otherwise hide the dialog
    // that is just being shown.
    haltActions();
    setVisible(true);
    if (auto* m = touchMask.get()) m->setVisible(false);
    dialog::popIn(*this);
    if (MainScene* battle = mainScene.get()) battle->setAllPause(battle, true);
}

void ReviveLayer::buttonCallback(ui::Widget* sender, ui::TouchEvent event) {
    if (!sender) return;
    if (event == ui::TouchEvent::Began) {
        Audio::shared().playSound("sound1/sound/libaoMenu.ogg");
        return;
    }
    // The choice falls on release, and a release after the choice has been made does nothing.
    if (event != ui::TouchEvent::Ended || !choosing()) return;
    if (sender == reviveBtn.get()) {
        if (auto* m = touchMask.get()) m->setVisible(true);
        getCallBack();
    } else if (sender == closeBtn.get()) {
        decline();
    }
}

void ReviveLayer::getCallBack() {
    MainScene* battle = mainScene.get();
    if (!battle) return;
    battle->setAllPause(battle, false);
    MainCar* car = battle->mainCar.get();
    if (car) {
        car->revive();
        // Nothing hits the vehicle before the offer has gone from the screen.
        car->setWudi(true);
    }
    // The gifts and the closing do not depend on the vehicle, so they follow even when the battle
    // has none.
    battle->addPropNum(1, kRewardPacks);
    battle->addPropNum(2, kRewardBombs);
    ++revives;
    Audio::shared().playSound("sound1/sound/libaoClose.ogg");
    // Weak, because the battle may drop the vehicle while the dialog is still closing.
    Weak<MainCar> vehicle(car);
    perform(actions::series({dialog::popOut(), actions::call([this, vehicle] {
                                 if (auto* m = touchMask.get()) m->setVisible(false);
                                 setVisible(false);
                                 // The layer is hidden and not removed, so a later offer has to
                                 // find it at normal scale.
                                 setScale(1);
                                 Global::instance()->autoPauseAllowed = true;
                                 if (MainCar* c = vehicle.get()) c->setWudi(false);
                             })}));
}

void ReviveLayer::decline() {
    // The back key and the close button both end here. Once the mask is up this test fails, so the
    // give-up step is queued once.
    if (!choosing()) return;
    if (auto* m = touchMask.get()) m->setVisible(true);
    Audio::shared().playSound("sound1/sound/libaoClose.ogg");
    perform(actions::series(
        {dialog::popOut(), actions::wait(1.0f / 30.0f), actions::call([this] { giveUp(); })}));
}

void ReviveLayer::giveUp() {
    setVisible(false);
    // Set before the battle is looked up, so the flag comes back even when the battle is gone.
    Global::instance()->autoPauseAllowed = true;
    MainScene* battle = mainScene.get();
    if (!battle) return;
    battle->setAllPause(battle, false);
    dialog::removeVictory(*battle);
    Ptr<Armature> blast = Armature::create("VDRX_Bomb_Animation");
    blast->setScale(2.0f);
    // Without a vehicle the blast sits at the battle's origin. With one at (100, 60) and a body of
    // 200 by 80 it sits at (200, 150): half the width across, half the height plus 50 up.
    Vec2 at(0, 0);
    if (MainCar* car = battle->mainCar.get())
        at = car->getPosition() + Vec2(car->bodyWidth / 2, car->bodyHeight / 2 + 50);
    blast->setPosition(at);
    battle->addChild(blast, kBlastZ);
    // The blast stays and goes with the battle; its end opens the defeat dialog.
    MovementPlayer* anim = blast->movements();
    // An armature without data or movements would not report Complete, so the other branch opens
    // the defeat dialog through an action of this layer.
    if (blast->hasData() && anim->getMovementCount() > 0) {
        // The blast belongs to the battle and may outlast this dialog, so its handler must not
        // hold a plain pointer to it.
        Weak<ReviveLayer> self(this);
        anim->setMovementHandler([self](Armature*, MovementEventType type, const std::string&) {
            if (type == MovementEventType::Complete)
                if (ReviveLayer* d = self.get()) d->openDefeat();
        });
        anim->playByIndex(0, 0);
    } else {
        perform(actions::call([this] { openDefeat(); }));
    }
}

void ReviveLayer::openDefeat() {
    // The flag is not cleared again, so a repeated Complete cannot open a second defeat dialog.
    if (defeatOpened_) return;
    defeatOpened_ = true;
    if (MainScene* battle = mainScene.get()) LoseLayer::create(*battle);
}
