#pragma once
// CarLaser: the vehicle's beam, fired by the battle's second W-part turret. It charges for a second,
// then sweeps the band in front of the vehicle once, hitting every enemy in it; it stays with the
// vehicle for the whole battle and can fire again and again.
//
// SupportBattleLink: what the vehicle's beam, missiles and the fighter strike need of the battle.
// fromScene() reads it off the live battle scene; tests build their own. Every hook may be empty and
// every pointer null: the weapons then do without.
#include "kestrel/animation.h"
#include "kestrel/geometry.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <functional>
#include <string>

class Enemy_Armature;

// The sprite sheet holding every picture of the support weapons. The battle's loading screen loads it.
inline constexpr const char* kSupportSheet = "support/VDRX_support.plist";

struct SupportBattleLink {
    kestrel::Weak<kestrel::Node> scene; // the battle layer: missiles, fighter, explosions, shakes
    // The battle's live enemies; null once the battle has gone.
    std::function<kestrel::RefList<Enemy_Armature>*()> enemies;
    // Area blast: every enemy whose box meets rect takes the damage (the battle's collisionWithBomb).
    std::function<void(kestrel::Rect rect, int damage)> collisionWithBomb;
    // The fighter strike's damage to every enemy on the field (the battle's EnemyHurtOfZDJ).
    std::function<void()> enemyHurtOfZDJ;
    // The vehicle's invincibility, read and set (false / nothing without a vehicle).
    std::function<bool()> isWudi;
    std::function<void(bool on)> setWudi;
    // The victory banner has started; it keeps the vehicle invincible to the end.
    std::function<bool()> victoryStarted;
    // The strike is over: the bomb button may call the next one.
    std::function<void()> setBombReady;

    // The battle scene of the game context; empty without one.
    static SupportBattleLink fromScene();
    // Helpers that read an empty hook as "no" / "nothing".
    bool vehicleInvincible() const { return isWudi && isWudi(); }
    bool victoryHasStarted() const { return victoryStarted && victoryStarted(); }
    void shakeScene(float duration, float strength) const;
};

class CarLaser : public kestrel::Sprite {
public:
    // Band the beam covers: an enemy is struck when y + height > kBandBottom and y < kBandTop.
    static constexpr float kBandBottom = 233;
    static constexpr float kBandTop = 300;
    static constexpr int kDamage = 11;

    // Hidden and mirrored at position; the vehicle adds it to the battle (z 303).
    static kestrel::Ptr<CarLaser> create(kestrel::Vec2 position);
    static kestrel::Ptr<CarLaser> create(kestrel::Vec2 position, const SupportBattleLink& battle);
    std::string className() const override { return "CarLaser"; }

    // One firing: charge (1 s), then the beam strikes the band and plays (0.6 s), then it hides. A
    // firing that is still running starts over.
    void _start();
    // The strike itself: every living enemy in the band takes a weak-spot hit; the killed leave the
    // battle's list. Returns how many it killed.
    int strikeBand();
    // The beam is charging or shining.
    bool isFiring() const;

    SupportBattleLink battle;
    kestrel::Ptr<kestrel::Animation> beam; // kept for every firing
    kestrel::Vec2 restPosition;            // where it was created

protected:
    CarLaser() = default;
    void init(kestrel::Vec2 position, const SupportBattleLink& link);

private:
    void shine();
    void rest();
};
