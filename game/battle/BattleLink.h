#pragma once
// BattleLink: everything the battle's objects (enemies, enemy projectiles, effects and banners, the
// player's vehicle, its bars and support weapons) may ask of the battle they live in. The battle
// scene implements it; NullBattleLink stands in when there is no battle, and tests use a fake. The
// objects find it through the game context's mainScene handle (BattleHandle), never as the scene.
#include "battle/BattleTypes.h"
#include "kestrel/geometry.h"
#include "kestrel/ref.h"

#include <string>
#include <vector>

namespace kestrel {
class Node;
class Sprite;
} // namespace kestrel
class MainCar;
class Enemy_Armature;
class DaoDan;
class BossBloodBar;
class BattleEffects;

// What the battle knows of its vehicle; present is false until the vehicle exists.
struct BattleVehicleView {
    bool present = false;
    int nowBlood = 0, maxBlood = 0, state = 0;
    bool isWudi = false;
    kestrel::Vec2 position;
};

class BattleLink {
public:
    // ---- queries ----
    // The battle layer that battle objects join; the HUD layer (null before it is built).
    virtual kestrel::Node* battleLayer() = 0;
    virtual kestrel::Node* hudLayer() = 0;
    // The player's vehicle, null while there is none; and what the battle knows of it.
    virtual MainCar* vehicle() = 0;
    virtual BattleVehicleView vehicleView() const = 0;
    // The battle is drawn flipped left to right (stages 2 and 4); the stage within the chapter.
    virtual bool mirrored() const = 0;
    virtual int stageNumber() const = 0;
    // The live enemies and the enemy missiles the player can shoot down.
    virtual kestrel::RefList<Enemy_Armature>& enemyList() = 0;
    virtual kestrel::RefList<DaoDan>& missileList() = 0;
    // Body-box list `list` (empty when there is none); an enemy kind's health entry.
    virtual const std::vector<kestrel::Rect>& bodyBoxList(int list) const = 0;
    virtual float enemyBlood(int entry) const = 0;
    // The mission in progress (0 for none); where the crosshair is.
    virtual int missionKind() const = 0;
    virtual kestrel::Vec2 crosshairPoint() const = 0;
    // The victory banner has started.
    virtual bool victoryStarted() const = 0;
    // The twin bosses by number (22 or 23); null once that twin has died.
    virtual Enemy_Armature* twinBoss(int number) = 0;
    // The chapter (1..4) and the bosses' health base of this battle.
    virtual int chapterNumber() const = 0;
    virtual float bossHealthBase() const = 0;
    // The boss bar the battle holds (the twins' shared one); null when there is none.
    virtual BossBloodBar* heldBossBar() = 0;
    // What the battle keeps for reusing its effects; null where effects are built fresh each time.
    virtual BattleEffects* effects() { return nullptr; }

    // ---- what enemies report ----
    // An infantry soldier joins / leaves the wave; the last to leave brings the next wave or victory.
    virtual void joinWave() = 0;
    virtual void leaveWave() = 0;
    // An enemy of the stage's count died: the counters and the enemies-left number, the screen shakes.
    virtual void reportKill() = 0;
    // A boss's minion joined as infantry do but never counts in the wave: its join is taken back,
    // which never ends the wave.
    virtual void minionJoined() = 0;
    // A minion died: the kill counts and the screen shakes, the enemies left and the wave stay.
    virtual void reportMinionKill() = 0;
    // The multi-kill series after one more kill now (1 when the last kill is long ago).
    virtual int nextKillChain() = 0;
    // A kill coin has reached the money counter: money and the battle's earnings grow by worth.
    virtual void creditCoin(int worth) = 0;

    // A twin boss records itself (or clears its entry with null) under its number, 22 or 23.
    virtual void setTwinBoss(int number, Enemy_Armature* twin) = 0;
    // A boss has arrived: the bomb button draws attention for the rest of the battle.
    virtual void bossArrived() = 0;

    // ---- commands of weapons and effects ----
    // Area blast: every enemy whose box meets rect takes a weak-spot hit of damage.
    virtual void collisionWithBomb(kestrel::Rect rect, int damage) = 0;
    // The fighter strike's damage to every enemy on the field.
    virtual void EnemyHurtOfZDJ() = 0;
    // A kill icon of a kind has landed on its counter; task is the mission event it counts (0 none).
    virtual void killIconLanded(KillIconType kind, int task) = 0;
    // The wave banner came / went (firstWave: the level script's timer starts).
    virtual void waveBannerShown() = 0;
    virtual void waveBannerDone(bool firstWave) = 0;
    // The survival banner went: the survival clock and its vehicles start.
    virtual void survivalBannerDone() = 0;
    // The victory banner plays / has finished (the battle forgets only that banner).
    virtual void victoryBannerShown(kestrel::Node* banner) = 0;
    virtual void victoryBannerDone(kestrel::Node* banner) = 0;
    // The banner has left the battle, by whatever means: the battle forgets it at once.
    virtual void victoryBannerGone(kestrel::Node*) {}
    // The chain-truck's chain holds the vehicle: the field slows, the vehicle is drained.
    virtual void chainHolds(float drainSeconds) = 0;
    // That chain has let go (shot down, or its boss died): the drain stops and the field speeds up
    // again; the wave limits stay as they are.
    virtual void chainLetGo() = 0;
    // A chain has hooked the vehicle / its truck has died: the field slows down / speeds up again.
    virtual void setSlow() = 0;
    virtual void setFast() = 0;
    // An enemy of the stage's count has left it without being killed (it blew itself up on the
    // vehicle): the enemies-left number counts down, the kill count stays.
    virtual void countOffEnemy() = 0;
    // The fighter strike is over: the bomb button may call the next one.
    virtual void setBombReady() = 0;
    // The vehicle's invincibility.
    virtual void setVehicleInvincible(bool on) = 0;

    // ---- what the vehicle and its bars report ----
    // The HUD's health bar and numbers.
    virtual void showVehicleHealth(const std::string& number, float percent) = 0;
    virtual void showMaxHealth(int maxBlood) = 0;
    // The low-health red overlay on or off.
    virtual void addHongSpr(bool on) = 0;
    // Turret routine 1..3 of the vehicle's part W runs every frame (on) or stops (off).
    virtual void scheduleTurret(int turret, bool on) = 0;
    // The W turret's muzzle flash, shown by the battle while turret 1 fires.
    virtual void setTurretFlash(kestrel::Sprite* flash) = 0;
    // The vehicle's beam emitter, created at the given battle position.
    virtual void createCarLaser(kestrel::Vec2 position) = 0;
    // The wave held back while the vehicle was dead comes now, if there was one.
    virtual void spawnPendingWave() = 0;
    // A boss-size explosion on parent at a point of its space (the vehicle's death blasts).
    virtual void explodeBoss(kestrel::Node* parent, kestrel::Vec2 position) = 0;
    // The vehicle's death sequence has ended: the revive offer opens.
    virtual void showReviveOffer() = 0;
    // The boss bar slot: set when a boss bar is built, cleared only if it still names that bar.
    virtual void setBossBar(BossBloodBar* bar) = 0;
    virtual void clearBossBar(BossBloodBar* bar) = 0;

    // ---- what enemy vehicles report ----
    // A vehicle drove off the field.
    virtual void vehicleEscaped() = 0;
    // One event of a mission kind (only the mission in progress counts it).
    virtual void missionEvent(int kind) = 0;
    // The next spawn in vehicle lane 0..2 waits that many frames.
    virtual void setLaneCooldown(int lane, int frames) = 0;
    // A vehicle's prop has landed on the HUD: 0 heals the vehicle, 1 pays 200, 2 fills the magazine.
    virtual void propArrived(int propKind) = 0;
    // Body-box list `list` is cleared and built again from the texture, for every enemy that reads it.
    virtual void rebuildBodyBoxList(int list, const std::string& texture) = 0;

protected:
    BattleLink() = default;
    ~BattleLink() = default;
    BattleLink(const BattleLink&) = default;
    BattleLink& operator=(const BattleLink&) = default;
};
