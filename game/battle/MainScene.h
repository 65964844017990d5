#pragma once
// MainScene: the battle. One layer holding the scrolling battlefield, the player's vehicle, the gun
// and its crosshair, every enemy and projectile; the HUD lives in its own layer on the root scene so
// that the battle's shake, zoom and mirroring leave it still. Enemies, projectiles, effects and the
// vehicle reach it through its BattleLink; the dialogs and hosts through Global::mainScene.get().
#include "app/GunNumbers.h"
#include "battle/BackGround.h"
#include "battle/BattleHud.h"
#include "battle/BattleLink.h"
#include "battle/BattleTypes.h"
#include "battle/GunState.h"
#include "battle/LaneBag.h"
#include "battle/Mission.h"
#include "battle/VehicleWaves.h"
#include "enemies/EnemyKindRow.h"
#include "kestrel/armature.h"
#include "kestrel/geometry.h"
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_widgets.h"
#include "player/effects/BattleEffects.h"

#include <array>
#include <string>
#include <vector>

class MainCar;
class MyData;
class Enemy_Armature;
class DaoDan;
class BossBloodBar;

class MainScene : public kestrel::Layer, public BattleLink {
public:
    // Constructs and sets up the battle of the saved stage; null when set-up fails. The caller then
    // builds the HUD (initUILayer) and adds the scene to the root scene.
    static kestrel::Ptr<MainScene> create();
    std::string className() const override { return "MainScene"; }

    // ---- the scene's own virtual operations, in slot order ----
    virtual void addEnemy(float dt);
    virtual void fireTouchDownAction(kestrel::ui::HoldButton* sender, kestrel::ui::HoldEvent event);
    virtual void boomTouchUpInside(kestrel::ui::HoldButton* sender, kestrel::ui::HoldEvent event);
    virtual void reloadDone(float dt);
    // The touch listener's calls (the tutorial battle replaces the first two) and the key listener's.
    virtual bool onTouchBegan(kestrel::Touch* touch);
    virtual void onTouchMoved(kestrel::Touch* touch);
    // The crosshair at p and the gun turned after it, as a drag leaves them.
    void aimGunAt(kestrel::Vec2 p);
    virtual void onTouchEnded(kestrel::Touch* touch);
    virtual void onTouchCancelled(kestrel::Touch* touch);
    virtual void onKeyReleased(kestrel::Key key);

    void onExit() override;
    void update(float dt) override;

    // ---- battle flow ----
    // Builds the HUD layer `uiLayer` on the root scene, the crosshair, the magazines and the vehicle.
    void initUILayer();
    // The start banner has gone: the fight (or the survival clock) starts.
    void startBattle();
    // The current wave is the last one: no more wave timer, its HUD widgets go.
    void setIsCanWin();
    // The wave timer stops and its HUD widgets go; the next wave comes when the field is clear.
    void stopWaveTimer();
    // Survival stage: the clock, every frame; starts the victory after 60 s.
    void updateWin(float dt);
    // The victory banner starts (once).
    void startVictory();
    // Pauses (true) or resumes (false) the node and everything below it: timers, actions, animations.
    void setAllPause(kestrel::Node* node, bool pause);
    // 2 damage to the vehicle; scheduled while the chain-truck boss holds it.
    void mainCarHurt(float dt);
    // Appends to list one rectangle per contour of the texture (first vertex to second vertex). A
    // contour of fewer than two vertices gives none. Clear the list first to rebuild it.
    void setRect(const std::string& texture, std::vector<kestrel::Rect>& list);
    // A kill icon of the kind flies to the HUD's kill counters.
    void showKillIcon(KillIconType kind);
    // Opens the pause dialog over the battle (pause button, back key).
    void openPauseDialog();
    // The chosen stage's mission (stages 1, 2 and 4).
    void setTaskIndex();
    // The battle tutorial's rules are in force.
    bool isTutorial() const;

    // ---- aiming, firing and reloading ----
    // One shot at the crosshair plus the spread; an empty magazine starts the reload instead.
    void attack();
    // Where the shot lands (aimPoint) and the spread widening under sustained fire.
    void adjustjingzhun();
    // The flash where a shot lands: kind 0 on a target, 1 on the ground; drawn at z.
    void showShotEffect(int kind, kestrel::Vec2 at, int z);
    // The first enemy missile under aimPoint takes the shot; true when one did.
    bool collisionwithBossDaoDan();
    // The front-most enemy under aimPoint takes the shot (double on its weak spot); true on a hit.
    bool collisionwithEnemy();
    // One bullet out of the magazine; the last one starts the reload.
    void ifnotReload();
    void reload();
    // Loads the gun in hand: its numbers, skin and magazine (the gun's saved magazine if restoreClip).
    void initGun(bool restoreClip);
    void fireTouchDragExit(kestrel::ui::HoldButton* sender, kestrel::ui::HoldEvent event);
    // The next equipped gun comes up; the magazine of the one put away is kept for later.
    void changeWeapon(int unused, bool unusedFlag);
    // Sets gunNumber to the equipped gun after the current one (wrapping round) and returns its
    // index; -1, with the gun unchanged, when nothing is equipped.
    int getGunIndex();
    // The gun's and the crosshair's movement players; null when the animation is missing.
    kestrel::MovementPlayer* gunAnimation() const;
    kestrel::MovementPlayer* crosshairAnimation() const;

    // The vehicle's part-W turrets: turret 1..3 runs its routine every frame (on) or stops (off).
    void scheduleTurret(int turret, bool on) override;
    void updateEnemyHurt1(float dt);
    void updateEnemyHurt2(float dt);
    void updateEnemyHurt3(float dt);
    // A turret shot at turretTarget, or the choice of the next target when there is none.
    void enemyHurt(int damage, int kind);
    // Area blast: every enemy whose outer box meets rect takes a weak-spot hit of damage.
    void collisionWithBomb(kestrel::Rect rect, int damage) override;
    // The fighter strike: 550 to every enemy on the field, unless the vehicle is dead.
    void EnemyHurtOfZDJ() override;

    // ---- background ----
    void initBackGround();
    void bgMove1(float dt);
    void bgMove2(float dt);
    void bgMove3(float dt);
    void bgMove4(float dt);
    void setSlow() override;
    void setFast() override;
    void updateSlow(float dt);
    void updateFast(float dt);

    // ---- the player's vehicle ----
    using VehicleView = BattleVehicleView;
    VehicleView vehicleView() const override;
    // Health as a percentage for the HUD; 0 when the maximum is missing (0 or less).
    static float healthPercent(int nowBlood, int maxBlood);

    // ---- tables, as construction and set-up fill them ----
    static std::array<float, 19> enemyBloodTableFor(int pass, int littlePass, bool tutorial);
    static float bossBloodBaseFor(int pass, int littlePass, int gunNumber, bool tutorial);

    // ---- battle identity and counters ----
    int passIndex = 0;
    int littlePassIndex = 0;
    bool isMirror = false;
    int wLevel = 0;
    bool soundOn = false;
    int battleFrames = 0;
    int shotsFired = 0;
    int carsEscaped = 0;
    int enemiesLeft = 0;
    int killCount = 0;
    int waveRemaining = 0;
    int waveIndex = 1;
    int waveFrames = 0;
    bool lastWave = false;
    bool waveSpawnPending = false; // a wave was due while the vehicle was dead; revive spawns it
    int killChain = 0;
    int lastKillFrame = 0;
    int killIconFrames = 0;
    int earnedMoney = 0;
    int money = 0;
    int winFrames = 0;
    std::array<float, 19> enemyBloodTable{};
    float bossBloodBase = 2300;
    MyData* myData = nullptr;

    // ---- objects ----
    kestrel::RefList<Enemy_Armature> enemies;
    kestrel::RefList<DaoDan> bossMissiles;
    std::array<std::vector<kestrel::Rect>, 33> bodyBoxLists;
    kestrel::Weak<MainCar> mainCar;
    kestrel::Weak<kestrel::Node> crosshair;
    kestrel::Weak<kestrel::Node> gunNode;
    kestrel::Weak<kestrel::Node> coach;
    kestrel::Weak<kestrel::Sprite> tracer;
    kestrel::Weak<kestrel::Node> winNode;
    kestrel::Weak<kestrel::Node> winLayer;
    kestrel::Weak<kestrel::Layer> uiLayer;
    kestrel::Weak<kestrel::Node> bossBloodBar;
    kestrel::Weak<Enemy_Armature> enemy22;
    kestrel::Weak<Enemy_Armature> enemy23;
    kestrel::Weak<Enemy_Armature> boss3;
    kestrel::Weak<kestrel::Sprite> wFlash; // the vehicle's turret flash (part W fitted)
    kestrel::Weak<kestrel::Node> carLaser; // the vehicle's laser emitter
    kestrel::Weak<kestrel::Node> reviveLayer;
    kestrel::Ptr<kestrel::TouchListener> touchListener; // from the moment the gun has risen
    kestrel::Ptr<kestrel::KeyListener> keyListener;

    // ---- spawn geometry ----
    std::array<int, 11> stopXs{};
    std::array<int, 3> startOffsets{};
    std::array<int, 8> laneYs{};
    std::array<int, 4> laneYs2{};

    // ---- gun in hand ----
    GunState gun;
    kestrel::Weak<Enemy_Armature> turretTarget;
    std::array<int, 3> turretCounters{};

    // ---- HUD ----
    BattleHud battleHud;
    bool bombReady = true;
    // The mission counter (in the mission panel).
    kestrel::Weak<kestrel::ui::DigitLabel> taskCountAtlas;
    // Kill icons asked for, by kind, and pause dialogs asked for.
    std::array<int, 4> killIconsShown{};
    int pauseRequests = 0;
    bool winStarted = false;
    // Victory dialogs and revive offers asked for.
    int winLayerRequests = 0;
    int reviveRequests = 0;

    // Money: the saved "money" key, the total and its counter change together, stopping at 0 and at the
    // top of int; a label floats up.
    void addMoney(int n);
    // A full magazine.
    void addBullet();
    // Heals the vehicle: to full, or by 200 up to the maximum.
    void addBlood(bool full);
    // The red low-health overlay and the consumable buttons' pulse, on or off (idempotent).
    void addHongSpr(bool on) override;
    // A boss has arrived: the bomb button pulses for the rest of the battle.
    void runDaZhaoBtn();
    // The bomb: the fighter strike; the vehicle is invincible until its bomb explodes.
    void useDaZhao();
    // kind 1: n health packs, kind 2: n bombs, saved and shown (the count stops at the ends of int).
    void addPropNum(int kind, int n);
    // Pause, health-pack, next-gun and reload buttons, when a touch on one ends.
    void buttonCallback(kestrel::ui::Widget* sender, kestrel::ui::TouchEvent event);
    void setAllBTNEnable(bool enable);
    // Sound on or off, saved and mirrored into the game context.
    void setSound();
    // The gun button shows the icon and name of the gun in hand.
    void loadGunIcon();
    // The kill counter of a kind shows count.
    void showKillCount(int kind, int count);
    // The low-health line: strictly above 30 % of the maximum (false for a maximum of 0 or less).
    static bool aboveLowHealth(int nowBlood, int maxBlood);

    // The vehicle's death sequence has ended: the revive offer shows.
    void showReviveOffer() override;
    // Steps of initUILayer: the hidden revive offer (ReviveLayer), the start banner (the fight starts
    // when it has gone).
    void buildReviveSlot(kestrel::Node& hud, int z);
    void runStartBanner();

    // ---- mission ----
    Mission mission;
    // Mission targets at (chapter - 1) * 3 + 0, 1, 2 for stages 1, 2, 4; chapter 4 stage 4 has none.
    static constexpr const std::array<int, 11>& taskAllNum = Mission::taskAllNum;
    // The target of a stage's mission, 0 when the stage has no counter.
    static int taskTarget(int pass, int littlePass);
    // The mission panel (off screen at the right) with its counter showing the target.
    void addTask();
    // One event of a mission kind; only the mission in progress counts down, to 0.
    void setTaskNum(int kind);
    // The mission's introduction slides in and out; then the mission panel slides into view.
    void showTaskIntro();

    // ---- vehicle waves ----
    VehicleWaves vehicleWaves;
    // Lane 0's timer, every frame (its tutorial variant in the battle tutorial), and the survival
    // stage's two lanes.
    void addCar(float dt);
    void addCarHelp(float dt);
    void addCar2(float dt);
    // The vehicle timers of a battle's start (lane 0, or the tutorial's variant; none on the survival
    // stage, whose vehicles wait for its banner), and those of the survival stage after its banner.
    void scheduleVehicleWaves();
    void scheduleSurvivalLanes();

    // ---- level script ----
    // This battle's copy of the wave-timer limits.
    std::array<int, 76> addEnemyAllFrame{};
    // The wave timer, every frame from the first banner's end: the next wave when it runs out.
    void addEnemyNext(float dt);
    // The limit of the running wave's timer in frames; 0 when the script has none for this wave.
    int waveTimerLimit() const;
    // Draws from the lane bags: 0..7 for laneYs, 0..3 for its first four, 0..3 for laneYs2; and the
    // convoy bikes' picture bag.
    int getRandInt() { return laneBag.draw(); }
    int getRandInt2() { return vehicleWaves.getRandInt2(); }
    int getRandInt3() { return laneBag3.draw(); }
    int getRandInt4() { return laneBag4.draw(); }
    // One random boss of six, the last wave.
    void getRandBoss();
    LaneBag laneBag{8, {}};
    LaneBag laneBag3{4, {}};
    LaneBag laneBag4{4, {}};
    int scriptSpawned = 0; // enemies the script has made this battle
    int scriptSkipped = 0; // ...and those it placed of a kind this build cannot make

    // ---- background ----
    BackGround::Speeds bgSpeeds{};
    BackGround::Speeds bgBaseSpeeds{};
    float bgSpeed = 1;
    BackGround background;

    // ---- the battle's link (what its objects ask of it) ----
    kestrel::Node* battleLayer() override { return this; }
    kestrel::Node* hudLayer() override;
    MainCar* vehicle() override;
    bool mirrored() const override { return isMirror; }
    int stageNumber() const override { return littlePassIndex; }
    kestrel::RefList<Enemy_Armature>& enemyList() override { return enemies; }
    kestrel::RefList<DaoDan>& missileList() override { return bossMissiles; }
    const std::vector<kestrel::Rect>& bodyBoxList(int list) const override;
    float enemyBlood(int entry) const override;
    int missionKind() const override { return mission.taskKind; }
    kestrel::Vec2 crosshairPoint() const override;
    bool victoryStarted() const override { return winStarted || winNode; }
    Enemy_Armature* twinBoss(int number) override;
    int chapterNumber() const override { return passIndex; }
    float bossHealthBase() const override { return bossBloodBase; }
    BossBloodBar* heldBossBar() override;
    BattleEffects* effects() override { return &effects_; }
    void setTwinBoss(int number, Enemy_Armature* twin) override;
    void bossArrived() override { runDaZhaoBtn(); }
    void joinWave() override { waveRemaining += 1; }
    void leaveWave() override;
    void reportKill() override;
    void countOffEnemy() override;
    void minionJoined() override;
    void reportMinionKill() override;
    int nextKillChain() override;
    void creditCoin(int worth) override;
    void killIconLanded(KillIconType kind, int task) override;
    void waveBannerShown() override;
    void waveBannerDone(bool firstWave) override;
    void survivalBannerDone() override;
    void victoryBannerShown(kestrel::Node* banner) override { winNode = banner; }
    void victoryBannerDone(kestrel::Node* banner) override;
    void victoryBannerGone(kestrel::Node* banner) override {
        if (winNode.get() == banner) winNode.reset();
    }
    void chainHolds(float drainSeconds) override;
    void chainLetGo() override;
    void setBombReady() override { bombReady = true; }
    void setVehicleInvincible(bool on) override;
    void showVehicleHealth(const std::string& number, float percent) override;
    void showMaxHealth(int maxBlood) override;
    void setTurretFlash(kestrel::Sprite* flash) override { wFlash = flash; }
    void createCarLaser(kestrel::Vec2 position) override;
    void spawnPendingWave() override;
    void explodeBoss(kestrel::Node* parent, kestrel::Vec2 position) override;
    void setBossBar(BossBloodBar* bar) override;
    void clearBossBar(BossBloodBar* bar) override;
    void vehicleEscaped() override;
    void missionEvent(int kind) override { setTaskNum(kind); }
    void setLaneCooldown(int lane, int frames) override;
    void propArrived(int propKind) override;
    void rebuildBodyBoxList(int list, const std::string& texture) override;

protected:
    MainScene();
    ~MainScene() override;
    // Set-up, after construction; false when the battle cannot be built.
    virtual bool init();

private:
    // A player animation, or a bare node in its place when the file is missing.
    static kestrel::Ptr<kestrel::Node> playerNode(const std::string& name);
    void fillSpawnTables();
    void fillEnemyBloodTable();
    void fillBodyBoxLists();
    void loadPlayerAnimations();
    void addCoach();
    void addGun();
    void gunHasRisen();
    void installKeyListener();
    void pickGunInHand();
    void loadGunSkins();
    void watchGunMovements();
    void chooseGunSounds();
    void addTracer();
    void fillPerGunClip();
    void createVehicle();
    void setVehicleVisible(bool visible);
    void startVehicleAttacks();
    void showSurvivalTime(int minutes, int seconds);
    void followVehicleWithLaser();
    // The level script's steps: one wave's groups, one enemy of a kind by its class number (placed
    // as the script places that kind), and the wave timer's HUD numbers.
    void spawnWave(int wave);
    bool spawnScripted(int number, int rank, int flag);
    bool spawnKind(int number, const SpawnDef& where);
    int takeLane(int* lanes, int count, int index);
    void showWaveTime(int framesLeft);
    kestrel::Ptr<kestrel::Layer> detachedUi_; // keeps the HUD alive when there is no root scene
    BattleEffects effects_;
};
