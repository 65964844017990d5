#pragma once
// MainScene: the battle. One layer holding the scrolling battlefield, the player's vehicle, the gun
// and its crosshair, every enemy and projectile; the HUD lives in its own layer on the root scene so
// that the battle's shake, zoom and mirroring leave it still. Enemies, projectiles, effects, the
// vehicle and the dialogs reach the battle through Global::mainScene and work on its members.
#include "battle/BackGround.h"
#include "battle/BattleTypes.h"
#include "kestrel/armature.h"
#include "kestrel/geometry.h"
#include "kestrel/input.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/sprite.h"
#include "kestrel/ui_widgets.h"

#include <array>
#include <string>
#include <vector>

class MainCar;
class MyData;
class Enemy_Armature;
class DaoDan;

class MainScene : public kestrel::Layer {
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
    void attack();
    void adjustjingzhun();
    void ifnotReload();
    void reload();
    void initGun(bool restoreClip);
    void fireTouchDragExit(kestrel::ui::HoldButton* sender, kestrel::ui::HoldEvent event);
    // The gun's and the crosshair's movement players; null when the animation is missing.
    kestrel::ArmatureAnimation* gunAnimation() const;
    kestrel::ArmatureAnimation* crosshairAnimation() const;

    // ---- background ----
    void initBackGround();
    void bgMove1(float dt);
    void bgMove2(float dt);
    void bgMove3(float dt);
    void bgMove4(float dt);
    void setSlow();
    void setFast();
    void updateSlow(float dt);
    void updateFast(float dt);

    // ---- the player's vehicle ----
    // What the battle knows of its vehicle; present is false until the vehicle exists.
    struct VehicleView {
        bool present = false;
        int nowBlood = 0, maxBlood = 0, state = 0;
        bool isWudi = false;
        kestrel::Vec2 position;
    };
    VehicleView vehicle() const;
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
    std::array<int, 10> perGunClip{};

    // ---- gun in hand ----
    int gunNumber = 10;
    int attackPower = 0;
    int fireInterval = 0;
    int clipSize = 0;
    float accuracy = 1;
    float accuracyInUse = 1;
    float reloadTime = 0;
    int clipAmmo = 0;
    int reserveAmmo = 0;
    bool unlimitedAmmo = false;
    bool fireHeld = false;
    int fireCounter = 0;
    bool isReloading = false;
    int reloadFrames = 0;
    bool watchingGun = false; // the magazine cycle follows the gun's movements
    float spreadFactor = 1;
    int spreadRange = 20;
    kestrel::Vec2 aimPoint;
    kestrel::Vec2 touchPoint;
    int shakeFrames = 0;
    int tracerFrames = 0;
    kestrel::Weak<Enemy_Armature> turretTarget;
    std::array<int, 3> turretCounters{};
    std::string attackSound;
    std::string reloadSound;

    // ---- HUD ----
    bool lowHealthShown = false;
    bool bossPresent = false;
    bool bombReady = true;
    std::array<int, 4> killTypeCounts{};
    kestrel::Weak<kestrel::ui::ProgressBar> bloodBar;
    kestrel::Weak<kestrel::ui::DigitLabel> bloodAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> maxBloodAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> enemiesLeftAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> moneyAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> clipAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> reserveAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> timerMinutesAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> timerSecondsAtlas;
    kestrel::Weak<kestrel::ui::DigitLabel> taskCountAtlas;
    std::array<kestrel::Weak<kestrel::Node>, 4> waveTimerWidgets;
    kestrel::Weak<kestrel::Sprite> hongSprite;
    // What the survival countdown shows (minutes, seconds), also without its labels.
    std::string timerMinutesText;
    std::string timerSecondsText;
    // Kill icons asked for, by kind, and pause dialogs asked for.
    std::array<int, 4> killIconsShown{};
    int pauseRequests = 0;
    bool winStarted = false;

    // ---- mission ----
    int taskKind = 0;

    // ---- vehicle waves ----
    int carFrames = 600;
    std::array<int, 3> laneCooldown{600, 600, 0};
    int laneFrames1 = 600;
    int laneFrames2 = 0;
    std::array<int, 3> carY1{70, 70, 140};

    // ---- level script: this battle's copy of the wave-timer limits ----
    std::array<int, 76> addEnemyAllFrame{};

    // ---- background ----
    BackGround::Speeds bgSpeeds{};
    BackGround::Speeds bgBaseSpeeds{};
    float bgSpeed = 1;
    BackGround background;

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
    kestrel::Ptr<kestrel::Layer> detachedUi_; // keeps the HUD alive when there is no root scene
};
