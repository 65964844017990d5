#pragma once
// ZhanDouji_DaoDan: the fighter's bomb. It glides down to the ground line, sticks there with a
// burst of fire, and a moment later sets off the strike's explosion (ZhanDouji_DaoDan_Explode).
#include "battle/BattleHandle.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

class ZhanDouji_DaoDan : public kestrel::Sprite {
public:
    // Joins the battle at position. wudiBefore: the vehicle was invincible before the strike began
    // (without it, whatever it is now).
    static kestrel::Ptr<ZhanDouji_DaoDan> create(kestrel::Vec2 position);
    static kestrel::Ptr<ZhanDouji_DaoDan> create(kestrel::Vec2 position, const BattleHandle& battle,
                                                 bool wudiBefore);
    std::string className() const override { return "ZhanDouji_DaoDan"; }

    // One frame of the glide; lands on the first frame below landY.
    void update(float dt) override;
    bool hasLanded() const { return landed; }

    BattleHandle battle; // the battle it fights in
    float landY = 180;
    kestrel::Vec2 step{-2, 2}; // taken off the position every frame: 2 right, 2 down
    bool wudiBefore = false;

protected:
    ZhanDouji_DaoDan() = default;
    void init(kestrel::Vec2 position, const BattleHandle& link, bool wasWudi);

private:
    void land();
    bool landed = false;
};
