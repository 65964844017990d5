#pragma once
// Enemy_Armature: the common base of every enemy in a battle. Only what the battle scene's lists and
// dumps read so far; the enemy family builds its behaviour on top of it.
#include "kestrel/armature.h"

#include <string>

enum enemy_state : int {
    enemy_entering = 0,
    enemy_attacking = 1,
    enemy_dead = 2,
};

class Enemy_Armature : public kestrel::Armature {
public:
    std::string className() const override { return "Enemy_Armature"; }

    int maxBlood = 0;
    int hurtBlood = 0;
    enemy_state state = enemy_entering;

protected:
    explicit Enemy_Armature(const std::string& animationName) : kestrel::Armature(animationName) {}
};
