#pragma once
// Enemy_New10_Animation: the heavy machine gunner. A big soldier with a belt-fed gun who, once at his
// line, fires long bursts with a flame at the muzzle: 31 shots in 160 frames of every 401, each a
// hit mark on the vehicle but no muzzle flash of its own (the flame is it).
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_CatalogueInfantry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

class Enemy_New10_Animation : public Enemy_CatalogueInfantry {
public:
    static constexpr EnemyKind kKind = EnemyKind::New10;
    // The long burst: shots every 5 frames up to frame 155, the flame gone at 160, 401 frames a cycle.
    static constexpr int kFlameOffCount = 160;
    static constexpr int kLongCycleFrames = 400;

    static kestrel::Ptr<Enemy_New10_Animation> create(int startX, int stopLine, int y);
    std::string className() const override { return "Enemy_New10_Animation"; }

    // Every frame while attacking: one step of the long burst.
    void attack(float dt) override;
    // The infantry's change; the flame is put out on every change.
    void setState(enemy_state s) override;

    // The muzzle flame, looping, shown while a burst fires.
    kestrel::Weak<kestrel::Sprite> flameSprite;

protected:
    Enemy_New10_Animation(int startX, int stopLine, int y);
};
