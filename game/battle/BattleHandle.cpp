/*
 * Turns the weak handle into a link that can be called at once: link_ is used only while its owner
 * lives, otherwise the null link answers.
 */
#include "battle/BattleHandle.h"

#include "app/Global.h"
#include "battle/MainScene.h"
#include "battle/NullBattleLink.h"

BattleLink& BattleHandle::link() const {
    if (live() && link_) return *link_;
    return NullBattleLink::shared();
}

MainScene* BattleHandle::get() const { return live() ? dynamic_cast<MainScene*>(link_) : nullptr; }

BattleHandle::operator kestrel::Weak<MainScene>() const { return kestrel::Weak<MainScene>(get()); }

BattleLink& currentBattle() { return Global::instance()->mainScene.link(); }
