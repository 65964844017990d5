#include "player/effects/BloodLayer.h"

#include "battle/BattleHandle.h"
#include "kestrel/actions.h"

using namespace kestrel;

Ptr<BloodLayer> BloodLayer::create() {
    BattleLink& battle = currentBattle();
    Node* scene = battle.battleLayer();
    if (!scene) return nullptr;
    Ptr<BloodLayer> flash(new BloodLayer());
    flash->runAction(Sequence::create({DelayTime::create(kSeconds), RemoveSelf::create()}));
    scene->addChild(flash, kZOrder);
    return flash;
}
