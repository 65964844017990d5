#pragma once
// Enemy_New4_Animation: the chain truck. It drives in to its line, shoots a chain into the player's
// vehicle and, once the chain has hold, slows the whole battle (the field scrolls slower, the waves
// come later). It never fires and has no weak spot. Its death speeds the battle up again when its chain
// held; a chain still on its way when the truck dies never takes hold.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_CatalogueInfantry.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

class Enemy_New4_Animation : public Enemy_CatalogueInfantry {
public:
    static constexpr EnemyKind kKind = EnemyKind::New4;
    // The chain flies out in four pictures of 0.2 s.
    static constexpr int kChainFrames = 4;
    static constexpr float kChainFrameSeconds = 0.2f;

    static kestrel::Ptr<Enemy_New4_Animation> create(int startX, int stopLine, int y);
    std::string className() const override { return "Enemy_New4_Animation"; }

    // Drives in; past stopX it stops (still entering, never firing) and shoots its chain.
    void move(float dt) override;
    // The infantry's change; every death also speeds the battle up.
    void setState(enemy_state s) override;
    // 1 from the chain's shot on, while it lives.
    int attackPhase() const override { return state != enemy_dead && chain ? 1 : 0; }

    // The chain, once shot; it shows its last picture from the moment it holds.
    kestrel::Weak<kestrel::Sprite> chain;
    // The chain holds and the battle is slowed on this truck's account.
    bool chainHeld = false;

protected:
    Enemy_New4_Animation(int startX, int stopLine, int y);

private:
    void addChain();
    // The chain has hold: the battle slows and the truck raises its warning (never once it is dead).
    void chainTookHold();
};
