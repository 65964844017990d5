#include "battle/NullBattleLink.h"

#include "enemies/Enemy_Armature.h"
#include "player/projectiles/DaoDan.h"

using namespace kestrel;

NullBattleLink& NullBattleLink::shared() {
    static NullBattleLink none;
    return none;
}

RefList<Enemy_Armature>& NullBattleLink::enemyList() {
    // Anyone may append to it; nothing of no battle is kept.
    static RefList<Enemy_Armature> none;
    none.clear();
    return none;
}

RefList<DaoDan>& NullBattleLink::missileList() {
    static RefList<DaoDan> none;
    none.clear();
    return none;
}
