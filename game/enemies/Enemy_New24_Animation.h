#pragma once
// Enemy_New24_Animation: the chain-truck boss. It rides in on a truck of its own, throws a chain onto
// the player's vehicle and attacks while the chain drains it; once the chain is shot down it drives
// off, comes back and fights freely, adding a flame thrower and rams to its missiles and spray.
#include "enemies/Enemy_Boss.h"
#include "kestrel/armature.h"
#include "kestrel/sprite.h"

#include <string>
#include <vector>

class BossFireEffect;
class LianZi;

class Enemy_New24_Animation : public Enemy_Boss {
public:
    static constexpr EnemyKind kKind = EnemyKind::New24;
    static constexpr const char* kCarAnimation = "VDRX_Enemy_New24_Car_Animation";
    static constexpr int kCarTag = 123;
    static constexpr float kThrowDelay = 2;
    // Phase keys and the numbers attackPhase() reports for them.
    static constexpr const char* kMissileKey = "missilePhase";
    static constexpr const char* kSprayKey = "sprayPhase";
    static constexpr const char* kFlameKey = "flamePhase";
    static constexpr const char* kFlameHurtKey = "flameHurt"; // the flame's damage, every frame
    enum Phase { missilePhase = 1, sprayPhase = 2, flamePhase = 3 };

    static kestrel::Ptr<Enemy_New24_Animation> create(int startX, int stopLine, int y, bool flag);
    std::string className() const override { return "Enemy_New24_Animation"; }

    const std::vector<kestrel::Rect>& getBoundingBox() override;
    void removeSelf() override;
    void setState(enemy_state s) override;
    void chooseAttack() override;
    // Past its stop line it throws the chain instead of wandering.
    void arrived() override;

    // ---- fields ----
    kestrel::Weak<kestrel::Armature> rideCar;
    kestrel::Weak<LianZi> chain;
    kestrel::Weak<kestrel::Sprite> throwWarning; // over the boss while the throw is pending
    kestrel::Weak<BossFireEffect> fireEffect;
    kestrel::Weak<kestrel::Action> rushAction;
    int attackChoices = 2;
    bool chainReleased = false; // the chain is gone: drives off, comes back, then wanders
    bool wandering = false;     // back from the drive-off: the wander and the rams run

private:
    Enemy_New24_Animation(int startX, int stopLine, int y, bool flag);

    void throwChain();
    void chainCheck(float dt);
    void chainTookHold();
    void releaseChain();
    void startBob();
    // After the chain: to a random point high over the field at a slow pace, maybe a ram, then again.
    void wander();
    void rushTest();
    void rushCheck(float dt);

    void missileStep(float dt);
    void sprayStep(float dt);
    void flameStep(float dt);
    void onFrameEvent(const std::string& event);

    std::vector<kestrel::Rect> boxes_;
};
