#pragma once
// Enemy_Boss: what every boss shares. A boss's health comes from the battle's boss base and the
// chapter, halved by the boss flag; it shows its damage on the large boss bar instead of the small
// one, plays the boss music, casts a shadow, wanders over the field between attacks and dies in five
// blasts. A kind sets its numbers (BossNumbers) and builds its attacks on the hooks below.
//
// Hooks for a kind:
//  - move(dt): the entering flight; the default flies in at `speed` and, past stopX, calls arrived().
//  - arrived(): once, when the entering flight ends; the default starts the wander and chooseAttack().
//  - chooseAttack(): picks and starts the next attack phase (every kind overrides it).
//  - wanderFires(): whether the wander fires its missiles at the end of a leg (default true).
//  - onDeath(): after the common death, for a kind's own parts (flames, handlers, its entry in the
//    battle); the node is already paused.
//  - healthChanged(): after each hit; the default updates this boss's own bar.
//  - attackPhase(): the phase for the driver's dump, 0 while entering or dead.
//  - missileOrigin(): where the wander's missiles leave.
// Helpers for a kind: startPhase(key, step) and endPhase(key) run a per-frame attack phase; track()
// keeps what the boss launched (missiles, minions) for the dump, never to call it back; flyTo() and
// stopWander() move the boss between attacks.
#include "enemies/EnemyKindRow.h"
#include "enemies/Enemy_HumanArmature.h"
#include "kestrel/action.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"

#include <functional>
#include <string>
#include <vector>

class BossBloodBar;

// A boss kind's numbers.
struct BossNumbers {
    int number = 0;                              // the boss's number: its bar's portrait
    kestrel::Vec2 firePoint;                     // from the middle of its content box
    int barSegments = 3, flaggedBarSegments = 1; // its own bar's layers, without and with the flag
    bool ownBar = true;                          // false: the battle's shared bar shows it
    float healthShare = 1;                       // 0.5 for each of the twins
    kestrel::Vec2 shadowAt{-4, -161};            // local, the shadow's middle
    kestrel::Vec2 shadowScale{0.6f, 0.8f};
    bool weakSpotOnBone = false; // the weak spot follows the bone "deadly"
    kestrel::Vec2 weakSpot;      // from the middle of the content box, or the bone
    kestrel::Size weakSpotSize;
};

class Enemy_Boss : public Enemy_HumanArmature {
public:
    static constexpr const char* kMusic = "sound1/bg/bossBg.ogg";
    static constexpr const char* kShadowPicture = "bossShadow.png";
    static constexpr const char* kDeadlyBone = "deadly";
    static constexpr float kSpeed = 5;
    static constexpr int kAttackPower = 1;
    static constexpr int kZOrder = 1000;
    static constexpr int kShadowZ = 900;
    static constexpr float kWanderSpeed = 300; // points per second
    static constexpr int kDeathBlasts = 5;
    static constexpr float kBlastEvery = 0.5f;

    // A boss's health: (1 + 0.5 (chapter - 1)) times the base, halved once by the flag. A twin's share
    // of one half is that halving: a twin is built with the flag, and the flag halves it no further.
    static int bossHealth(float base, int chapter, float share, bool flag);

    std::string className() const override { return "Enemy_Boss"; }

    void move(float dt) override;
    // The infantry's state change without the infantry's bursts; death also ends every phase, the
    // wander and the flights, then onDeath().
    void setState(enemy_state s) override;
    const std::vector<kestrel::Rect>& getBoundingBox() override;
    kestrel::Rect getDeadlyBoundingBox() const override;
    kestrel::Vec2 getDeadlyPosition() const override;
    // Tinted white, five blasts over the boss half a second apart, then it leaves. The blasts run on the
    // battle scene, so the paused boss does not hold them up, and they let go of a boss already gone.
    void addExplode() override;
    // Always the largest reward.
    KillReward killReward() const override;
    int attackPhase() const override;

    // ---- hooks ----
    virtual void arrived();
    virtual void chooseAttack() = 0;
    virtual bool wanderFires() const { return true; }
    virtual kestrel::Vec2 missileOrigin() const;

    // ---- the wander ----
    // One leg: to a random point (mostly over the field, now and then off its left edge), at the end
    // maybe one or two missiles and a pause, then the next leg. The running leg is wanderAction.
    void callBackCenter();
    // The next wander leg's end: 4 in 5 within (width, low..low + height), else as far off the left edge.
    static kestrel::Vec2 wanderPoint(int width, int offFieldWidth, int low, int height);
    void stopWander();
    // Flies to the point at the wander's speed, then runs then (may be null).
    void flyTo(kestrel::Vec2 target, std::function<void()> then);

    // ---- phases ----
    // Runs step every frame under key (only while alive); phase is what attackPhase() reports.
    void startPhase(const char* key, int phase, std::function<void(float)> step);
    // Ends the phase under key: its count restarts and the next attack is chosen.
    void endPhase(const char* key);
    // Stops the phase under key without choosing another.
    void stopPhase(const char* key);

    // The body boxes drawn from the hit outlines of a texture, as the battle builds its lists.
    static std::vector<kestrel::Rect> outlineBoxes(const std::string& texture);
    // The place of a bone of its rig in the boss's own space (where its children are placed).
    kestrel::Vec2 boneInNode(const std::string& bone) const;
    // A gentle bob up and down, forever: for a hovering boss and the parts that hover with it.
    static kestrel::Ptr<kestrel::Action> bobForever();
    // The gun's burst: one shot of damage at the vehicle, its hit mark and the muzzle flash.
    void gunShot(int damage);

    // ---- what it launched ----
    void track(kestrel::Node* launched);
    // The missiles and minions it launched that are still in the battle.
    std::vector<kestrel::Node*> liveLaunched() const;

    // ---- fields ----
    kestrel::Weak<BossBloodBar> bossBar;
    int barSegments = 1;
    bool bossFlag = false;
    kestrel::Vec2 targetPoint; // the middle of the vehicle's hit rectangle, at construction
    kestrel::Weak<kestrel::Action> wanderAction;
    kestrel::Weak<kestrel::Action> flightAction;
    kestrel::Weak<kestrel::Sprite> shadow;
    int phase = 0;

    const EnemyKindRow& row() const { return row_; }
    const BossNumbers& numbers() const { return numbers_; }

protected:
    Enemy_Boss(const EnemyKindRow& row, const BossNumbers& numbers, int startX, int stopLine, int y,
               bool flag);
    ~Enemy_Boss() override;

    void healthChanged() override;
    virtual void onDeath() {}

private:
    const EnemyKindRow& row_;
    BossNumbers numbers_;
    std::vector<const char*> phaseKeys_;
    std::vector<kestrel::Weak<kestrel::Node>> launched_;
};
