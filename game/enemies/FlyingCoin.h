#pragma once
// FlyingCoin: one kill coin. It scatters from the dead enemy, flies to the HUD money counter and pays
// its worth into the battle when it arrives. It belongs to the battle scene, not to the enemy, so an
// enemy that is gone before its coins land still has them paid.
#include "battle/BattleHandle.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

class FlyingCoin : public kestrel::Sprite {
public:
    // Adds the coin to the battle at `from`; it moves to `scatter` at 100 points per second, then to
    // `target` at 700, pays `worth`, fades out over 0.3 s and removes itself. Null without a battle.
    static kestrel::Ptr<FlyingCoin> launch(const BattleHandle& battle, kestrel::Vec2 from,
                                           kestrel::Vec2 scatter, kestrel::Vec2 target, int worth);
    std::string className() const override { return "FlyingCoin"; }

    int getWorth() const { return worth_; }
    bool hasPaid() const { return paid_; }

protected:
    FlyingCoin() = default;

private:
    void pay();
    // Off the field, and parked for the battle's next coin.
    void leave();
    BattleHandle battle_;
    int worth_ = 0;
    bool paid_ = false;
};
