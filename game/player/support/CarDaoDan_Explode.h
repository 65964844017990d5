#pragma once
// CarDaoDan_Explode: the burst of the vehicle's missile. It jolts the battle and blasts the fixed
// stretch of field in front of the vehicle, wherever the missile came down, then plays out and goes.
#include "battle/BattleHandle.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

class CarDaoDan_Explode : public kestrel::Sprite {
public:
    // What the blast covers and deals; it does not depend on where the missile landed.
    static constexpr kestrel::Rect kBlastRect{100, 130, 300, 350};
    static constexpr int kDamage = 11;

    static kestrel::Ptr<CarDaoDan_Explode> create(kestrel::Vec2 position);
    static kestrel::Ptr<CarDaoDan_Explode> create(kestrel::Vec2 position, const BattleHandle& battle);
    std::string className() const override { return "CarDaoDan_Explode"; }

protected:
    CarDaoDan_Explode() = default;
    void init(kestrel::Vec2 position, const BattleHandle& battle);
};
