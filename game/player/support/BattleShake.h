#pragma once
// shakeBattle: the jolt the support weapons give the battle layer. The layer always rests at the
// origin, so the shake puts it back there.
#include "app/Shake.h"
#include "battle/BattleLink.h"
#include "kestrel/node.h"

inline void shakeBattle(BattleLink& battle, float duration, float strength) {
    if (kestrel::Node* layer = battle.battleLayer()) layer->perform(Shake::create(duration, strength, true));
}
