#include "player/PlayerBattleLink.h"

#include "app/Global.h"
#include "battle/MainScene.h"

PlayerBattleLink PlayerBattleLink::fromScene() {
    PlayerBattleLink link;
    MainScene* scene = Global::instance()->mainScene.get();
    if (!scene) return link;
    link.scene = scene;
    link.isMirror = scene->isMirror;
    link.littlePassIndex = scene->littlePassIndex;
    // The HUD widgets and the battle operations join here as the battle scene comes to offer them.
    return link;
}
