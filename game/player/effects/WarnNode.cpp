/*
 * Plays the wave banner as one chain of timed actions and brackets it with two calls to the
 * battle. create() builds the children, reports waveBannerShown() and starts the chain; finish()
 * reports waveBannerDone() at its end. In between, the chain slides the banner in, blinks the
 * lamp, swaps the captions and fades everything out.
 */
#include "player/effects/WarnNode.h"

#include "app/Pictures.h"
#include "battle/BattleHandle.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "kestrel/log.h"
#include "kestrel/ui_widgets.h"
#include "player/effects/BannerSupport.h"
#include "player/effects/StripeBand.h"

using namespace kestrel;

namespace {
// Both captions have depth 0 and pass across the lamp as they slide left; the higher depth keeps
// the lamp on top.
constexpr int kLampZ = 5;
constexpr int kBlinkTag = 0x424c;
} // namespace

Ptr<WarnNode> WarnNode::create(int value) {
    BattleLink& battle = currentBattle();
    Node* scene = battle.battleLayer();
    if (!scene) {
        log::warnOnce("effects", "WarnNode: no battle; no wave banner");
        return nullptr;
    }
    Ptr<WarnNode> warn(new WarnNode(value));
    warn->mirrored_ = battle.mirrored();
    warn->build();
    Audio::shared().playSound("sound1/sound/warning.ogg");

    battle.waveBannerShown();

    banner::addToBattle(warn, battle);
    warn->setPosition(warn->mirrored_ ? 0 : 800, 0);
    // The actions below belong to the banner, so a plain pointer is enough. A Ptr captured in them
    // would make the banner hold itself alive.
    WarnNode* w = warn.get();
    const Vec2 shift(kCaptionShift, 0);
    // The steps take 1 + 1 + 1 + 3 = 6 seconds. The last group lasts as long as its longer member,
    // so finish() comes one second after the 2 second fade has ended.
    warn->perform(actions::series({
        actions::glide(kSlideSeconds, Vec2(warn->mirrored_ ? 800 : 0, 0)),
        actions::call([w] { w->startBlinking(); }),
        actions::wait(kCaptionDelay),
        actions::together({actions::onNode(w->oldCaption_, actions::shift(kCaptionSeconds, shift)),
                           actions::onNode(w->newCaption_, actions::shift(kCaptionSeconds, shift))}),
        actions::call([w] { w->stopBlinking(); }),
        actions::together({banner::fadeSubtree(w, kFadeSeconds, 0), actions::wait(kEndAfterFadeStart)}),
        actions::call([w] { w->finish(); }),
    }));
    return warn;
}

void WarnNode::build() {
    Ptr<StripeBand> band = StripeBand::create("tishi/tishi1_2.png");
    addChild(band);
    band_ = band.get();

    auto put = [this](const char* name, Vec2 at, int z = 0) {
        Ptr<Sprite> s = pictures::sprite(name);
        s->setPosition(at);
        addChild(s, z);
        return s.get();
    };
    put("tishi/tishi1_1.png", {120, 240});
    put("tishi/tishi1_1.png", {680, 240})->setRotation(180);
    put("tishi/tishi1_0.png", {400, 249});
    lamp_ = put("tishi/tishi1_4.png", {129, 237}, kLampZ);
    oldCaption_ = put("tishi/tishi1_5.png", {400, 237});
    // Waits off to the right: the shift of -700 brings it from 1100 to 400, while the old caption
    // goes from 400 to -300.
    newCaption_ = put("tishi/tishi1_3.png", {1100, 237});
}

void WarnNode::startBlinking() {
    Ptr<Action> blink =
        actions::forever(actions::series({actions::vanish(kBlinkSeconds), actions::appear(kBlinkSeconds)}));
    // The tag lets stopBlinking() halt this endless action without holding a pointer to it.
    blink->setTag(kBlinkTag);
    lamp_->perform(blink);
    band_->setMoving(true);
}

void WarnNode::stopBlinking() {
    lamp_->haltActionTagged(kBlinkTag);
    // The blink is cut off mid-cycle: 2 seconds hold three 0.6 second cycles and 0.2 seconds of
    // the next fade, so full opacity has to be restored by hand.
    lamp_->setOpacity(255);
}

void WarnNode::finish() {
    currentBattle().waveBannerDone(value_ == 1);
    removeFromParent();
}
