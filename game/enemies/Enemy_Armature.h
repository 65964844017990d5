#pragma once
// Enemy_Armature: the common base of every enemy in a battle. A skeletal-animation node, child of the
// battle scene, that owns what all enemies share: health and hits, the health bar, critical hits and
// damage numbers, the kill reward (multi-kill sound and flying coins) and the mission marker. The
// battle hits, aims at and removes enemies through the virtual interface below.
#include "battle/BattleHandle.h"
#include "kestrel/armature.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"
#include "player/bars/BloodBar.h"

#include <cstdint>
#include <string>
#include <vector>

enum enemy_state : int {
    enemy_entering = 0,
    enemy_attacking = 1,
    enemy_dead = 2,
};

// Which part of an enemy a shot point lies in.
enum class EnemyHitPart { none, body, weakSpot };

// The coins a kill drops: `coins` coins of `worth` money each.
struct KillReward {
    int coins = 0;
    int worth = 0;
    // Health clamped to 100..500 decides both; stage 5 of a chapter pays double.
    static KillReward of(int maxBlood, int littlePassIndex);
};

class Enemy_Armature : public kestrel::Armature {
public:
    std::string className() const override { return "Enemy_Armature"; }

    // ---- the enemy interface, in slot order ----
    // A body shot. Rolls a critical hit (double damage); true when the hit killed (the caller then
    // erases the enemy from the scene's list and shows a kill icon). A dead enemy takes no more hits.
    virtual bool collisionWithBullet(int damage);
    // A weak-spot shot or an area hit (bomb and chain blast 11, fighter strike 550): as a body shot,
    // and the enemy flashes red for 0.4 s. A fighter kill never starts a chain blast.
    virtual bool collisionWithFatalBullet(int damage);
    // The vehicle's turret: no critical roll.
    virtual bool collisionWithCarBullet(int damage);
    // The content box in scene coordinates, (x - anchorX * bodyWidth, y - anchorY * bodyHeight, bodyWidth,
    // bodyHeight): the outer test of shots, bombs and blasts.
    virtual kestrel::Rect getBoundingRect() const;
    virtual void move(float dt) = 0;
    virtual void setState(enemy_state s) = 0;
    // Body boxes in the enemy's own (skeleton) space; each kind returns bodyBoxList(its list). Not const:
    // the node's own getBoundingBox() const (its content rectangle) keeps its meaning beside it.
    virtual const std::vector<kestrel::Rect>& getBoundingBox() = 0;
    // The weak spot in scene coordinates; a zero-size rectangle is no weak spot at all.
    virtual kestrel::Rect getDeadlyBoundingBox() const = 0;
    virtual kestrel::Vec2 getDeadlyPosition() const = 0;
    // The health bar goes, then the enemy leaves the scene (and any list still holding it).
    virtual void removeSelf();
    // The standard death explosion; it calls removeSelf() when it ends.
    virtual void addExplode();
    using kestrel::Armature::getBoundingBox;
    // The attack the enemy is in, for the driver's dump: 0 none (walking in, dead), 1 its bursts or
    // only attack, 2 and up a kind's further phases.
    virtual int attackPhase() const { return state == enemy_attacking ? 1 : 0; }

    // ---- shared behaviour ----
    // The timer of the health-bar watcher, for kinds that show their health elsewhere.
    static constexpr const char* kBarWatchKey = "isCanSetBloodBarVisible";
    // Once per death: the multi-kill sound and the coins that fly to the HUD money counter.
    void playKillEffect();
    // What this enemy's kill pays.
    virtual KillReward killReward() const;
    // Floating red damage number above the enemy.
    void addHurtNum(int n);
    // The critical-hit roll of a shot of this damage (never at 500 or more, nor the blast's 11): shows
    // the mark and the damage number; true when the hit counts double.
    bool ifBaoJi(int damage);
    // The mission marker, when kind is the battle's current mission kind.
    void addTargetSpr(int kind);
    void resetColor(float dt);
    // Every frame until the first hit of a living enemy, which shows the health bar.
    void isCanSetBloodBarVisible(float dt);

    // ---- geometry helpers ----
    // Where a scene point lies: the outer rectangle first, then the weak spot, then the body boxes
    // transformed by the enemy's node-to-parent transform.
    EnemyHitPart hitAt(kestrel::Vec2 scenePoint);
    // The same test taken apart for asking about many points while the enemy stands still: its
    // rectangles in scene coordinates, each body box transformed once.
    struct HitShape {
        kestrel::Rect outer, weakSpot;
        std::vector<kestrel::Rect> body;
        // hitAt's answer for the enemy as it stood when the shape was taken.
        EnemyHitPart at(kestrel::Vec2 scenePoint) const;
    };
    HitShape hitShape();
    // The battle scene's body-box list of that index; empty without a scene or list.
    const std::vector<kestrel::Rect>& bodyBoxList(int list) const;

    // ---- fields, in this order ----
    int maxBlood = 0;
    int hurtBlood = 0;
    float speed = 0;
    int attackPower = 0;
    int stopX = 0;
    float firePointX = 0, firePointY = 0;
    int fireEffectType = 0;
    enemy_state state = enemy_entering;
    BattleHandle mainScene;                       // the battle it fights in
    kestrel::MovementPlayer* animation = nullptr; // the node's own movement player
    kestrel::Ptr<BloodBar> bloodBar;              // created by the kind; the scene shows it
    int attackCount = 0;
    kestrel::Vec2 cashTarget;
    float bodyWidth = 0, bodyHeight = 0;
    bool isMirror = false;
    bool explodeOnDeath = true;

protected:
    // Loads the animation (already known to the animation library), joins the battle scene of the game
    // context as a child and as a member of its enemy list, and starts the health-bar watcher. The
    // node joins a running scene here, so a kind's own onEnter would come too late to run.
    explicit Enemy_Armature(const std::string& animationName);
    ~Enemy_Armature() override;

    // After every change of hurtBlood by a hit, before a fatal hit's death: shows the new health. The
    // base updates the small bar.
    virtual void healthChanged();

private:
    // Adds the damage and updates the bar; true when the enemy has no health left.
    bool takeDamage(int damage);
    void showCriticalMark();
    // Damage numbers still rising when the enemy leaves go to the battle's pool, not down with it.
    void parkHurtNumbers();
    // The frame in which the red flash's timer was last set.
    std::uint64_t redFrame_ = UINT64_MAX;
};
