#pragma once
// Enemy_New31_Animation: the missile gunship. Between legs of its wander it either opens its pods
// and lets a stream of homing missiles go, two at a time, or sweeps the vehicle with its gun.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_Boss.h"
#include "kestrel/ref.h"

#include <string>

class Enemy_New31_Animation : public Enemy_Boss {
public:
    static constexpr EnemyKind kKind = EnemyKind::New31;
    enum Phase { missiles = 1, gun = 2 };
    static constexpr const char* kMissileKey = "missilePhase";
    static constexpr const char* kStreamKey = "missileStream";
    static constexpr const char* kGunKey = "gunPhase";
    static constexpr int kMissilePhaseFrames = 300, kGunFrames = 200;
    // The stream: a pair on every 5th count to 100. The gun: a shot on every 5th count to 95.
    static constexpr int kStreamEvery = 5, kLastPair = 100;
    static constexpr int kShotEvery = 5, kLastShot = 95, kGunDone = 100;
    static constexpr int kMissileDamage = 10;

    static kestrel::Ptr<Enemy_New31_Animation> create(int startX, int stopLine, int y, bool flag);
    std::string className() const override { return "Enemy_New31_Animation"; }

    // An even draw the missiles, an odd one the gun.
    void chooseAttack() override;
    void missilePhase(float dt);
    void missileStream(float dt);
    void gunPhase(float dt);

    int missileCount = 0;

protected:
    Enemy_New31_Animation(int startX, int stopLine, int y, bool flag);
    void onDeath() override;
};
