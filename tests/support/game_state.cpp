// The game's process-wide state put back as a fresh process has it.
#include "fresh_process.h"

#include "app/GameApplication.h"
#include "app/Global.h"
#include "app/HostBridge.h"
#include "app/MyData.h"
#include "battle/MainScene.h"
#include "enemies/EnemyHooks.h"
#include "player/BattleHooks.h"

namespace fresh_process {

void resetGame() {
    // Hooks and openers first: what they capture may hold on to a battle.
    EffectHooks::shared().clear();
    EnemyHooks::shared().restoreDefaults();
    MainScene::setReviveOffer({});
    GameApplication::setFirstScreen(nullptr);
    GameApplication::setPauseOpener(nullptr);
    HostBridge::setSender(nullptr);
    myScene = nullptr;
    Global::instance()->resetForTests();
    MyData::sharedMyData()->document().SetNull();
}

} // namespace fresh_process
