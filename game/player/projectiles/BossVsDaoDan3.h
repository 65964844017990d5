#pragma once
// BossVsDaoDan3: the bosses' hand grenade. Thrown along a curve toward the front of the screen, it
// spins and grows as it flies and strikes like the thrown missile, only harder, when it is big enough.
#include "player/projectiles/BossVsDaoDan.h"

class BossVsDaoDan3 : public BossVsDaoDan {
public:
    static constexpr float kFlightSeconds = 4;

    // Null (and nothing added to the battle) when its picture or the battle scene is missing.
    static kestrel::Ptr<BossVsDaoDan3> create(kestrel::Vec2 position);
    std::string className() const override { return "BossVsDaoDan3"; }

    // Where the throw was scattered to: the curve ends at (600, 120) plus this.
    kestrel::Vec2 scatter;

protected:
    BossVsDaoDan3() = default;
    bool init(kestrel::Vec2 position);
};
