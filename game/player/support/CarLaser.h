#pragma once
// CarLaser: the vehicle's beam, fired by the battle's second W-part turret. It charges for a second,
// then sweeps the band in front of the vehicle once, hitting every enemy in it; it stays with the
// vehicle for the whole battle and can fire again and again.
#include "battle/BattleHandle.h"
#include "kestrel/flipbook.h"
#include "kestrel/geometry.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

// The sprite sheet holding every picture of the support weapons. The battle's loading screen loads it.
inline constexpr const char* kSupportSheet = "support/VDRX_support.plist";

class CarLaser : public kestrel::Sprite {
public:
    // Band the beam covers: an enemy is struck when y + height > kBandBottom and y < kBandTop.
    static constexpr float kBandBottom = 233;
    static constexpr float kBandTop = 300;
    static constexpr int kDamage = 11;

    // Hidden and mirrored at position; the vehicle adds it to the battle (z 303).
    static kestrel::Ptr<CarLaser> create(kestrel::Vec2 position);
    static kestrel::Ptr<CarLaser> create(kestrel::Vec2 position, const BattleHandle& battle);
    std::string className() const override { return "CarLaser"; }

    // One firing: charge (1 s), then the beam strikes the band and plays (0.6 s), then it hides. A
    // firing that is still running starts over.
    void _start();
    // The strike itself: every living enemy in the band takes a weak-spot hit; the killed leave the
    // battle's list. Returns how many it killed.
    int strikeBand();
    // The beam is charging or shining.
    bool isFiring() const;

    BattleHandle battle;                  // the battle it fights in
    kestrel::Ptr<kestrel::Flipbook> beam; // kept for every firing
    kestrel::Vec2 restPosition;           // where it was created

protected:
    CarLaser() = default;
    void init(kestrel::Vec2 position, const BattleHandle& link);

private:
    void shine();
    void rest();
};
