/*
 * Shows the victory banner and carries the battle over to its result. create() builds the banner,
 * registers it with the battle, saves the vehicle's health and shields the vehicle before the
 * show-and-hide routine starts. finish() then rates the stars and reports the end, while onExit()
 * tells the battle whenever the banner leaves the tree.
 */
#include "player/effects/WinNode.h"

#include "app/Global.h"
#include "app/Pictures.h"
#include "app/SaveKeys.h"
#include "battle/BattleHandle.h"
#include "kestrel/audio.h"
#include "kestrel/log.h"
#include "kestrel/settings.h"
#include "player/effects/BannerSupport.h"
#include "player/effects/StripeBand.h"
#include "player/vehicle/MainCar.h"

#include <algorithm>

using namespace kestrel;

Ptr<WinNode> WinNode::create() {
    BattleLink& battle = currentBattle();
    Node* scene = battle.battleLayer();
    if (!scene) {
        log::warnOnce("effects", "WinNode: no battle; no victory banner");
        return nullptr;
    }
    Ptr<WinNode> win(new WinNode());
    win->build();
    Audio::shared().playSound("sound1/sound/killLastOne.ogg");
    battle.victoryBannerShown(win.get());
    // A health of -3 is saved as 1 and one of 40 as 40; the vehicle's own value is left as it is.
    // Without a vehicle nothing is saved and the banner still plays.
    if (MainCar* car = battle.vehicle()) {
        // A last hit can leave the health at or below 0 without killing (the low-health warning
        // takes that hit); the next stage must not start with a dead vehicle.
        Settings::shared().setInt(save::kNowBlood, std::max(1, car->nowBlood));
        car->isWudi = true;
    }
    banner::addToBattle(win, battle);
    WinNode* w = win.get();
    banner::runShowAndHide(win, battle.mirrored(), [w] { w->finish(); });
    return win;
}

void WinNode::build() {
    Ptr<StripeBand> band = StripeBand::create("help/help_28.png");
    addChild(band);
    band_ = band.get();
    band->setMoving(true);
    for (const char* name : {"help/help_27.png", "help/help_39.png"}) {
        Ptr<Sprite> s = pictures::sprite(name);
        s->setPosition(400, 240);
        addChild(s);
    }
}

void WinNode::onExit() {
    // Also covers a banner taken down before finish() has run, so that the battle can forget the
    // pointer it got in create().
    currentBattle().victoryBannerGone(this);
    Node::onExit();
}

void WinNode::finish() {
    // The rating comes before victoryBannerDone(), which opens the dialog that follows it. The
    // return value is not needed here.
    Global::instance()->getStarLevel();
    currentBattle().victoryBannerDone(this);
    removeFromParent();
}
