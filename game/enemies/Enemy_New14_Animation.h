#pragma once
// Enemy_New14_Animation: the suicide runner, a buggy loaded with a bomb that the level script sends
// straight through the field. Its warning shows from the start; if it reaches the player's vehicle it
// blows up on it: a heavy hit, the kill's coins, one enemy less on the counter and in the wave, but
// no kill for the player. Shot first (the bomb on its back is the weak spot), it dies like infantry.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_CatalogueInfantry.h"
#include "kestrel/ref.h"

#include <string>

class Enemy_New14_Animation : public Enemy_CatalogueInfantry {
public:
    static constexpr EnemyKind kKind = EnemyKind::New14;
    static constexpr const char* kContactKey = "contact";

    static kestrel::Ptr<Enemy_New14_Animation> create(int startX, int stopLine, int y);
    std::string className() const override { return "Enemy_New14_Animation"; }

    // The infantry's change without holding the node at death; the contact check ends with it, and
    // the explosion comes after the kill's reward.
    void setState(enemy_state s) override;

    // Every frame from its creation: has it run into the vehicle?
    void contactCheck(float dt);

protected:
    Enemy_New14_Animation(int startX, int stopLine, int y);

private:
    void blowUpOnVehicle();
};
