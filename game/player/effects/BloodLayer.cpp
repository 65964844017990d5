/*
 * Hangs the flash on the battle layer with a timeline that waits and then detaches it, so the
 * caller need not keep the returned Ptr.
 */
#include "player/effects/BloodLayer.h"

#include "battle/BattleHandle.h"
#include "kestrel/actions.h"

using namespace kestrel;

Ptr<BloodLayer> BloodLayer::create() {
    BattleLink& battle = currentBattle();
    Node* scene = battle.battleLayer();
    if (!scene) return nullptr;
    Ptr<BloodLayer> flash(new BloodLayer());
    flash->perform(actions::series({actions::wait(kSeconds), actions::detach()}));
    scene->addChild(flash, kZOrder);
    return flash;
}
