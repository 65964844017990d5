/*
 * Answers the battle link without any battle logic: queries return public fields that a test sets
 * beforehand, and requests are counted or appended to public records that it reads afterwards.
 * Calls whose frame matters are stamped with the Stage's tick count. A few requests feed back into
 * later answers: the boss bar, the twins and invincibility are stored where the matching query
 * looks. With a car set, the vehicle is reported live from it, otherwise from a plain view struct.
 * The optional handlers let a test react in the middle of a call.
 */
#pragma once
// FakeBattle: a battle layer that stands in for the battle scene behind the battle link. Tests set
// what it answers (HUD layer, vehicle, mirroring, stage, lists, tables) and read what the objects
// asked of it, with the frame of each call where the timing matters. Put it into the game context
// (Global::instance()->mainScene = fake.get()) or hand its handle to a create().
#include "battle/BattleHandle.h"
#include "battle/BattleLink.h"
#include "enemies/Enemy_Armature.h"
#include "kestrel/node.h"
#include "kestrel/stage.h"
#include "player/projectiles/DaoDan.h"
#include "player/vehicle/MainCar.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class FakeBattle : public kestrel::Layer, public BattleLink {
public:
    // The constructor is protected, so outside code gets a fake already held in a Ptr and cannot
    // put one on the stack.
    static kestrel::Ptr<FakeBattle> create() { return kestrel::Ptr<FakeBattle>(new FakeBattle()); }
    std::string className() const override { return "FakeBattle"; }
    BattleHandle handle() { return BattleHandle(this); }
    // Stamps are Stage ticks, not seconds: calls made within the same tick carry the same number.
    static std::uint64_t now() { return kestrel::Stage::shared().tickCount(); }

    // ---- what it answers ----
    kestrel::Weak<kestrel::Node> hud;
    // Held weakly, so the fake does not keep the vehicle alive. Once it is gone, vehicleView()
    // falls back to view and setVehicleInvincible() writes there.
    kestrel::Weak<MainCar> car;
    BattleVehicleView view; // answered while there is no car
    bool mirror = false;
    int stage = 0;
    kestrel::RefList<Enemy_Armature> enemies;
    kestrel::RefList<DaoDan> missiles;
    std::vector<std::vector<kestrel::Rect>> boxes;
    // Entries 0 to 18 start at zero; enemyBlood() also answers 0 for an entry outside them.
    std::array<float, 19> blood{};
    int mission = 0;
    kestrel::Vec2 crosshair;
    bool victory = false;
    // When set, this decides twinBoss() alone: even a null from it is the final answer, and twin22
    // and twin23 are not consulted.
    std::function<Enemy_Armature*(int number)> twins;
    int chapter = 1;
    float bossBase = 2300;

    // ---- what it was asked ----
    struct Bomb {
        kestrel::Rect rect;
        int damage;
        std::uint64_t frame;
    };
    // The parent is a plain pointer that keeps nothing alive. Compare it with a known node, but do
    // not follow it once that node may be gone.
    struct Blast {
        kestrel::Node* parent;
        kestrel::Vec2 at;
        std::uint64_t frame;
    };
    int joined = 0, left = 0, kills = 0, chain = 0, countedOff = 0;
    int minionsJoined = 0, minionKills = 0;
    std::vector<std::uint64_t> slowFrames, fastFrames;
    std::vector<int> coins;
    std::vector<Bomb> bombs;
    std::vector<std::uint64_t> strikes;
    std::vector<std::pair<int, int>> killIcons; // kind, task
    int waveBanners = 0;
    std::vector<bool> waveBannersDone; // firstWave
    int survivalBanners = 0;
    std::vector<kestrel::Node*> victoryBanners, victoryBannersDone;
    // The trailing underscore keeps the record apart from the chainHolds() method that fills it.
    std::vector<float> chainHolds_;
    int chainLetGos = 0;
    std::vector<std::uint64_t> bombReadyFrames;
    std::vector<bool> wudiCalls;
    std::string healthNumber; // the HUD health number and bar
    // Shown values are clamped to 0..100, so -1 can only mean that no health has been shown yet.
    float healthPercent = -1;
    int maxHealthShown = -1;
    std::vector<bool> hong;
    std::vector<std::pair<int, bool>> turrets;
    kestrel::Sprite* wFlash = nullptr;
    std::vector<kestrel::Vec2> lasers;
    int pendingWaves = 0;
    std::vector<Blast> blasts;
    int revivesShown = 0;
    std::uint64_t reviveFrame = 0;
    BossBloodBar* bossBar = nullptr;
    kestrel::Weak<Enemy_Armature> twin22, twin23; // as the twins record themselves
    int bossArrivals = 0;
    // Optional behaviour on a call, after it is recorded.
    std::function<void(kestrel::Rect, int)> onBomb;
    std::function<void()> onStrike;
    // Runs before the held bar is forgotten, so the handler still finds the old value in bossBar.
    std::function<void(BossBloodBar*)> onClearBossBar;
    // What the vehicles asked.
    int escaped = 0;
    std::vector<int> missionEvents;
    // -1 marks a lane whose cooldown has not been written, which 0 frames could not be told from.
    std::array<int, 3> laneCooldowns{-1, -1, -1};
    std::vector<std::pair<int, int>> cooldownWrites; // lane, frames
    std::vector<int> propsArrived;
    std::vector<std::pair<int, std::string>> rebuiltLists; // list, texture

    // ---- the link ----
    kestrel::Node* battleLayer() override { return this; }
    kestrel::Node* hudLayer() override { return hud.get(); }
    MainCar* vehicle() override { return car.get(); }
    // Builds a new view from the car on each call, so a test sees the car's state at that moment
    // and must ask again after a change. Values set in view are ignored while a car exists.
    BattleVehicleView vehicleView() const override {
        MainCar* c = car.get();
        if (!c) return view;
        BattleVehicleView v;
        v.present = true;
        v.nowBlood = c->nowBlood;
        v.maxBlood = c->maxBlood;
        v.state = static_cast<int>(c->state);
        v.isWudi = c->isWudi;
        v.position = c->getPosition();
        return v;
    }
    bool mirrored() const override { return mirror; }
    int stageNumber() const override { return stage; }
    kestrel::RefList<Enemy_Armature>& enemyList() override { return enemies; }
    kestrel::RefList<DaoDan>& missileList() override { return missiles; }
    const std::vector<kestrel::Rect>& bodyBoxList(int list) const override {
        // The method returns a reference, so the empty answer needs an object that outlives the
        // call. For a valid list the reference points into boxes, and resizing boxes can leave it
        // dangling.
        static const std::vector<kestrel::Rect> none;
        if (list < 0 || list >= static_cast<int>(boxes.size())) return none;
        return boxes[static_cast<std::size_t>(list)];
    }
    float enemyBlood(int entry) const override {
        return entry >= 0 && entry < static_cast<int>(blood.size()) ? blood[static_cast<std::size_t>(entry)]
                                                                    : 0;
    }
    int missionKind() const override { return mission; }
    kestrel::Vec2 crosshairPoint() const override { return crosshair; }
    bool victoryStarted() const override { return victory; }
    // Without the twins function, just 22 and 23 have an answer, namely whatever setTwinBoss()
    // last stored; other numbers give null.
    Enemy_Armature* twinBoss(int number) override {
        if (twins) return twins(number);
        return number == 22 ? twin22.get() : number == 23 ? twin23.get() : nullptr;
    }
    int chapterNumber() const override { return chapter; }
    float bossHealthBase() const override { return bossBase; }
    BossBloodBar* heldBossBar() override { return bossBar; }
    // Numbers other than 22 and 23 are dropped without a record.
    void setTwinBoss(int number, Enemy_Armature* twin) override {
        if (number == 22) twin22 = twin;
        if (number == 23) twin23 = twin;
    }
    void bossArrived() override { ++bossArrivals; }

    void joinWave() override { ++joined; }
    void leaveWave() override { ++left; }
    void reportKill() override { ++kills; }
    void minionJoined() override { ++minionsJoined; }
    void reportMinionKill() override { ++minionKills; }
    // The count goes up before it is returned, so the first kill answers 1. chainLetGo() does not
    // set it back; a test that wants a new chain assigns chain itself.
    int nextKillChain() override { return ++chain; }
    void creditCoin(int worth) override { coins.push_back(worth); }

    // The record is written first, so an onBomb handler already finds its own bomb at the back of
    // bombs.
    void collisionWithBomb(kestrel::Rect r, int damage) override {
        bombs.push_back({r, damage, now()});
        if (onBomb) onBomb(r, damage);
    }
    void EnemyHurtOfZDJ() override {
        strikes.push_back(now());
        if (onStrike) onStrike();
    }
    void killIconLanded(KillIconType kind, int task) override { killIcons.emplace_back(kind, task); }
    void waveBannerShown() override { ++waveBanners; }
    void waveBannerDone(bool firstWave) override { waveBannersDone.push_back(firstWave); }
    void survivalBannerDone() override { ++survivalBanners; }
    void victoryBannerShown(kestrel::Node* banner) override { victoryBanners.push_back(banner); }
    void victoryBannerDone(kestrel::Node* banner) override { victoryBannersDone.push_back(banner); }
    void chainHolds(float drainSeconds) override { chainHolds_.push_back(drainSeconds); }
    void chainLetGo() override { ++chainLetGos; }
    void setSlow() override { slowFrames.push_back(now()); }
    void setFast() override { fastFrames.push_back(now()); }
    void countOffEnemy() override { ++countedOff; }
    void setBombReady() override { bombReadyFrames.push_back(now()); }
    // The change goes to the place vehicleView() reads from, the car if there is one and view
    // otherwise, so the next query reports it either way.
    void setVehicleInvincible(bool on) override {
        wudiCalls.push_back(on);
        if (MainCar* c = car.get())
            c->setWudi(on);
        else
            view.isWudi = on;
    }

    void showVehicleHealth(const std::string& number, float percent) override {
        healthNumber = number;
        // A percent of 130 is kept as 100 and -5 as 0, so tests compare against the clamped value,
        // not the one passed in.
        healthPercent = std::clamp(percent, 0.0f, 100.0f); // as the HUD's bar shows it
    }
    void showMaxHealth(int maxBlood) override { maxHealthShown = maxBlood; }
    void addHongSpr(bool on) override { hong.push_back(on); }
    void scheduleTurret(int turret, bool on) override { turrets.emplace_back(turret, on); }
    void setTurretFlash(kestrel::Sprite* flash) override { wFlash = flash; }
    void createCarLaser(kestrel::Vec2 at) override { lasers.push_back(at); }
    void spawnPendingWave() override { ++pendingWaves; }
    void explodeBoss(kestrel::Node* parent, kestrel::Vec2 at) override {
        blasts.push_back({parent, at, now()});
    }
    void showReviveOffer() override {
        ++revivesShown;
        reviveFrame = now();
    }
    void setBossBar(BossBloodBar* bar) override { bossBar = bar; }
    void clearBossBar(BossBloodBar* bar) override {
        if (onClearBossBar) onClearBossBar(bar);
        // Just the bar now held is let go. If bar A was replaced by bar B, a late clear from A
        // leaves B in place.
        if (bossBar == bar) bossBar = nullptr;
    }
    void vehicleEscaped() override { ++escaped; }
    void missionEvent(int kind) override { missionEvents.push_back(kind); }
    void setLaneCooldown(int lane, int frames) override {
        // The log takes each write, even for a lane outside 0..2; the table below takes valid
        // lanes alone, since it has three slots.
        cooldownWrites.emplace_back(lane, frames);
        if (lane >= 0 && lane < 3) laneCooldowns[static_cast<std::size_t>(lane)] = frames;
    }
    void propArrived(int propKind) override { propsArrived.push_back(propKind); }
    void rebuildBodyBoxList(int list, const std::string& texture) override {
        rebuiltLists.emplace_back(list, texture);
    }

protected:
    FakeBattle() = default;
};
