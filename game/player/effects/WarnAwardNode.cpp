/*
 * Builds and plays the banner shown before the survival waves, then reports to the battle.
 * create() assembles the picture, sounds the warning, adds the banner to the battle and leaves the
 * timing to the shared show-and-hide routine. That routine's callback leads to finish(), which
 * hands control back to the battle.
 */
#include "player/effects/WarnAwardNode.h"

#include "app/Pictures.h"
#include "battle/BattleHandle.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "kestrel/flipbook.h"
#include "kestrel/log.h"
#include "player/effects/BannerSupport.h"
#include "player/effects/StripeBand.h"

using namespace kestrel;

Ptr<WarnAwardNode> WarnAwardNode::create() {
    BattleLink& battle = currentBattle();
    Node* scene = battle.battleLayer();
    if (!scene) {
        log::warnOnce("effects", "WarnAwardNode: no battle; no survival banner");
        return nullptr;
    }
    Ptr<WarnAwardNode> warn(new WarnAwardNode());
    warn->build();
    Audio::shared().playSound("sound1/sound/warning.ogg");
    banner::addToBattle(warn, battle);
    WarnAwardNode* w = warn.get();
    banner::runShowAndHide(warn, battle.mirrored(), [w] { w->finish(); });
    return warn;
}

void WarnAwardNode::build() {
    Ptr<StripeBand> band = StripeBand::create("help/help_28.png");
    addChild(band);
    band_ = band.get();
    // A band is created standing still, so it has to be started here; it then runs from the
    // banner's first frame.
    band->setMoving(true);

    // Added after the band at the same depth, so that these pictures are drawn over the moving
    // strips.
    for (const char* name : {"help/help_27.png", "help/help_29.png"}) {
        Ptr<Sprite> s = pictures::sprite(name);
        s->setPosition(400, 240);
        addChild(s);
    }
    // Two glows, the left one facing the other way.
    for (bool left : {true, false}) {
        Ptr<Sprite> glow = Sprite::create();
        glow->setPosition(left ? 136 : 665, 240);
        if (left) glow->setRotationSkewY(180);
        glow->perform(actions::forever(
            actions::playFlipbook(Flipbook::fromFiles("help/help_3%d.png", 0, 2, kGlowFrameSeconds))));
        addChild(glow);
    }
}

void WarnAwardNode::finish() {
    // The battle is told before the banner detaches itself, since removal may release the last
    // reference to this object and nothing may touch it afterwards.
    currentBattle().survivalBannerDone();
    removeFromParent();
}
