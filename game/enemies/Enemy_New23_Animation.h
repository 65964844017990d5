#pragma once
// Enemy_New23_Animation: the second of the twin bosses. It shows on the bar its twin built, and it wanders
// without firing.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_TwinBoss.h"
#include "kestrel/ref.h"

#include <string>

class Enemy_New23_Animation : public Enemy_TwinBoss {
public:
    static constexpr EnemyKind kKind = EnemyKind::New23;

    static kestrel::Ptr<Enemy_New23_Animation> create(int startX, int stopLine, int y, bool flag);
    std::string className() const override { return "Enemy_New23_Animation"; }

protected:
    Enemy_New23_Animation(int startX, int stopLine, int y, bool flag);
};
