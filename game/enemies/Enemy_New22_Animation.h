#pragma once
// Enemy_New22_Animation: the first of the twin bosses. It builds the pair's shared bar, and its wander ends
// now and then in a missile or two.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_TwinBoss.h"
#include "kestrel/ref.h"

#include <string>

class Enemy_New22_Animation : public Enemy_TwinBoss {
public:
    static constexpr EnemyKind kKind = EnemyKind::New22;

    static kestrel::Ptr<Enemy_New22_Animation> create(int startX, int stopLine, int y, bool flag);
    std::string className() const override { return "Enemy_New22_Animation"; }

protected:
    Enemy_New22_Animation(int startX, int stopLine, int y, bool flag);
};
