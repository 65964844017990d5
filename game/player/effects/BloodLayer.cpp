#include "player/effects/BloodLayer.h"

#include "battle/MainScene.h"
#include "kestrel/actions.h"
#include "player/effects/BattleHooks.h"

using namespace kestrel;

Ptr<BloodLayer> BloodLayer::create() {
    MainScene* scene = effects::battle();
    if (!scene) return nullptr;
    Ptr<BloodLayer> flash(new BloodLayer());
    flash->runAction(Sequence::create({DelayTime::create(kSeconds), RemoveSelf::create()}));
    scene->addChild(flash, kZOrder);
    return flash;
}
