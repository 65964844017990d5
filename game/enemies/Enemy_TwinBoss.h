#pragma once
// Enemy_TwinBoss: one of the twin bosses, which always come as a pair and share one bar. Each records
// itself in the battle under its number so the shared bar can read both; each flies on a looping
// flame, bobs, and between legs of its wander fires a stream of homing missiles or drops a bomber.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_Boss.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <string>

// What tells the twins apart.
struct TwinNumbers {
    const char* flameFrames; // "%d" from 1 to flameFrameCount
    int flameFrameCount = 0;
    kestrel::Vec2 flameAt;
    const char* missilePicture;
    kestrel::Vec2 missileFrom; // from the twin's position
    bool wanderFires = true;
};

class Enemy_TwinBoss : public Enemy_Boss {
public:
    enum Phase { missiles = 1, drop = 2 };
    static constexpr const char* kMissileKey = "twinMissiles";
    static constexpr const char* kDropKey = "twinDrop";
    static constexpr const char* kStartKey = "twinStart";
    static constexpr int kPhaseFrames = 600;
    // The missile phase fires on every 20th count from 20 to 180.
    static constexpr int kMissileEvery = 20, kLastMissile = 180, kSecondMovementCount = 200;
    static constexpr int kMissileDamage = 10;

    std::string className() const override { return "Enemy_TwinBoss"; }

    // Past its line: the wander at once, the warning and the first attack 0, 1 or 2 s later.
    void arrived() override;
    // One draw in four the drop, otherwise the missiles.
    void chooseAttack() override;
    bool wanderFires() const override { return twin_.wanderFires; }
    void missilePhase(float dt);
    void dropPhase(float dt);

    bool hasBossBar = false;
    kestrel::Weak<kestrel::Sprite> flameSprite;

protected:
    Enemy_TwinBoss(const EnemyKindRow& row, const BossNumbers& numbers, const TwinNumbers& twin, int startX,
                   int stopLine, int y, bool flag);
    ~Enemy_TwinBoss() override;

    // The damage stops at the twin's own health, and the shared bar reads both twins again.
    void healthChanged() override;
    // The battle forgets this twin, so the shared bar counts it as gone.
    void onDeath() override;

private:
    TwinNumbers twin_;
};
