/*
 * Holds the single set of hooks, built on the first call, and the look-ups of the live battle.
 * Each look-up reads the game context afresh, so callers get null rather than an old scene once
 * the context's reference is empty.
 */
#include "player/effects/BattleHooks.h"

#include "app/Global.h"
#include "battle/MainScene.h"
#include "kestrel/stage.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
constexpr int kUiLayerTag = 123456;
} // namespace

EffectHooks& EffectHooks::shared() {
    static EffectHooks hooks;
    return hooks;
}

namespace effects {

MainScene* battle() { return Global::instance()->mainScene.get(); }

MainCar* vehicle() {
    MainScene* scene = battle();
    return scene ? scene->mainCar.get() : nullptr;
}

Node* hudLayer() {
    if (MainScene* scene = battle())
        if (Layer* ui = scene->uiLayer.get()) return ui;
    Scene* root = Stage::shared().getRunningScene();
    return root ? root->getChildByTag(kUiLayerTag) : nullptr;
}

} // namespace effects
