#pragma once
// ZhanDouji_DaoDan_Explode: the fighter strike's explosion. It shakes the battle, hits every enemy on
// the field, ends the vehicle's strike invincibility and, 50 frames later, lets the bomb button call
// the next strike.
#include "battle/BattleHandle.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

class ZhanDouji_DaoDan_Explode : public kestrel::Sprite {
public:
    static constexpr int kReadyFrame = 50;

    // Joins the battle at position and strikes at once. wudiBefore: the vehicle was invincible before
    // the strike began (without it, whatever it is now); it then stays so.
    static kestrel::Ptr<ZhanDouji_DaoDan_Explode> create(kestrel::Vec2 position);
    static kestrel::Ptr<ZhanDouji_DaoDan_Explode> create(kestrel::Vec2 position, const BattleHandle& battle,
                                                         bool wudiBefore);
    std::string className() const override { return "ZhanDouji_DaoDan_Explode"; }

    // Counts frames; on the 50th the bomb is ready again and the explosion goes.
    void update(float dt) override;

    BattleHandle battle; // the battle it fights in
    int frames = 0;

protected:
    ZhanDouji_DaoDan_Explode() = default;
    void init(kestrel::Vec2 position, const BattleHandle& link, bool wudiBefore);

private:
    void endInvincibility(bool wudiBefore);
};
