// The battle's link: what its enemies, projectiles, effects, vehicle and support weapons ask of it.
#include "battle/MainScene.h"

#include "app/Global.h"
#include "app/Saturating.h"
#include "app/Shake.h"
#include "dialogs/WinLayer.h"
#include "enemies/Enemy_Armature.h"
#include "kestrel/stage.h"
#include "player/bars/BossBloodBar.h"
#include "player/effects/ExplodeBoss.h"
#include "player/effects/WinNode.h"
#include "player/support/CarLaser.h"
#include "player/vehicle/MainCar.h"

#include <string>

using namespace kestrel;

namespace {
// Has to equal the tag initUILayer gives the HUD layer, or the search in hudLayer finds nothing.
constexpr int kUiLayerTag = 123456;
constexpr int kLaserZ = 303;
// Kills closer together than this many frames make a series.
constexpr int kMultiKillGap = 99;
constexpr float kNextWaveDelay = 1.0f / 30;
} // namespace

// The layer held in uiLayer comes first; without it the root scene is searched by tag. With
// neither the result is null, so callers must check.
Node* MainScene::hudLayer() {
    if (Layer* ui = uiLayer.get()) return ui;
    Scene* root = Stage::shared().scene();
    return root ? root->childTagged(kUiLayerTag) : nullptr;
}

MainCar* MainScene::vehicle() { return mainCar.get(); }

// A list number outside the table gives one shared empty list. It is static because the caller
// receives a reference that must outlive the call.
const std::vector<Rect>& MainScene::bodyBoxList(int list) const {
    static const std::vector<Rect> none;
    if (list < 0 || list >= static_cast<int>(bodyBoxLists.size())) return none;
    return bodyBoxLists[static_cast<std::size_t>(list)];
}

float MainScene::enemyBlood(int entry) const {
    if (entry < 0 || entry >= static_cast<int>(enemyBloodTable.size())) return 0;
    return enemyBloodTable[static_cast<std::size_t>(entry)];
}

Vec2 MainScene::crosshairPoint() const { return crosshair ? crosshair->getPosition() : gun.aimPoint; }

Enemy_Armature* MainScene::twinBoss(int number) {
    return number == 22 ? enemy22.get() : number == 23 ? enemy23.get() : nullptr;
}

// Ends the wave only on the step that lands exactly on zero: 1 to 0 goes on to victory or the next
// wave, while 0 to -1 returns, so a late call starts nothing twice.
void MainScene::leaveWave() {
    waveRemaining -= 1;
    if (waveRemaining != 0) return;
    if (lastWave)
        startVictory();
    else
        addTimerOnce([this](float dt) { addEnemy(dt); }, kNextWaveDelay, "addEnemy");
}

// Changes the stage's total and the kill count but not waveRemaining, which leaveWave counts down.
void MainScene::reportKill() {
    enemiesLeft = saturating::subtract(enemiesLeft, 1);
    if (auto* label = battleHud.enemiesLeftAtlas.get()) label->setString(std::to_string(enemiesLeft));
    saturating::addTo(killCount, 1);
    perform(Shake::create(0.2f, 10, true));
}

// Lowers the stage's total as reportKill does, but counts no kill and shakes nothing.
void MainScene::countOffEnemy() {
    enemiesLeft = saturating::subtract(enemiesLeft, 1);
    if (auto* label = battleHud.enemiesLeftAtlas.get()) label->setString(std::to_string(enemiesLeft));
}

void MainScene::minionJoined() { waveRemaining = saturating::subtract(waveRemaining, 1); }

// The reverse of countOffEnemy: the kill counts, but the stage's total of enemies stays as it is.
void MainScene::reportMinionKill() {
    saturating::addTo(killCount, 1);
    perform(Shake::create(0.2f, 10, true));
}

int MainScene::nextKillChain() {
    // With the last kill at frame 500, a kill at 599 extends the series (gap 99) and one at 600
    // starts again at 1.
    killChain =
        saturating::subtract(battleFrames, lastKillFrame) > kMultiKillGap ? 1 : saturating::add(killChain, 1);
    // Set after the comparison, so each gap runs from the previous kill and a series can last
    // longer than 99 frames in all.
    lastKillFrame = battleFrames;
    return killChain;
}

void MainScene::creditCoin(int worth) {
    addMoney(worth);
    saturating::addTo(earnedMoney, worth);
}

void MainScene::killIconLanded(KillIconType kind, int task) {
    // A kind outside the counters skips the count only; its task below is still reported.
    if (kind >= 0 && kind < static_cast<int>(battleHud.killTypeCounts.size())) {
        int& count = battleHud.killTypeCounts[static_cast<std::size_t>(kind)];
        saturating::addTo(count, 1);
        showKillCount(kind, count);
    }
    if (task != 0) setTaskNum(task);
}

void MainScene::waveBannerShown() {
    // The wave timer waits for the banner; its numbers read zero meanwhile.
    removeTimer("addEnemyNext");
    if (waveRemaining == 0) return;
    // The list also holds the caption and dot sprites, which the cast passes over, as it does
    // widgets already gone.
    for (const Weak<Node>& widget : battleHud.waveTimerWidgets)
        if (auto* digits = dynamic_cast<ui::DigitLabel*>(widget.get())) digits->setString("00");
}

void MainScene::waveBannerDone(bool firstWave) {
    // The banner restarts the wave timer together with the next wave.
    if (firstWave) addTimer([this](float dt) { addEnemyNext(dt); }, "addEnemyNext");
    // Comes after the timer's start and sets waveFrames back to zero. If the vehicle is dead
    // before the last wave, the wave is only marked pending and spawnPendingWave brings it later.
    addEnemy(0);
}

void MainScene::survivalBannerDone() {
    // The survival stage's vehicles and its clock.
    scheduleSurvivalLanes();
    addTimer([this](float dt) { updateWin(dt); }, "updateWin");
}

void MainScene::victoryBannerDone(Node* banner) {
    winLayerRequests += 1;
    // Lets go only of the banner that has ended; another one held in winNode stays.
    if (winNode.get() == banner) winNode.reset();
    // One victory dialog per battle.
    if (!winLayer) WinLayer::create(*this);
}

void MainScene::chainHolds(float drainSeconds) {
    // The two ramps pull the battlefield's speed opposite ways; only the slow one may run.
    removeTimer("updateFast");
    addTimer([this](float dt) { updateSlow(dt); }, "updateSlow");
    // Runs every drainSeconds, unlike the speed ramp above, until chainLetGo removes it.
    addTimer([this](float dt) { mainCarHurt(dt); }, "mainCarHurt", drainSeconds);
}

void MainScene::chainLetGo() {
    removeTimer("mainCarHurt");
    removeTimer("updateSlow");
    addTimer([this](float dt) { updateFast(dt); }, "updateFast");
}

void MainScene::setVehicleInvincible(bool on) {
    // Once the victory banner has started nothing ends the vehicle's invincibility (a bomb's blast).
    if (!on && victoryStarted()) return;
    if (MainCar* car = mainCar.get()) car->setWudi(on);
}

void MainScene::showVehicleHealth(const std::string& number, float percent) {
    if (auto* bar = battleHud.bloodBar.get()) bar->setPercent(percent);
    if (auto* label = battleHud.bloodAtlas.get()) label->setString(number);
}

void MainScene::showMaxHealth(int maxBlood) {
    if (auto* label = battleHud.maxBloodAtlas.get()) label->setString(std::to_string(maxBlood));
}

void MainScene::createCarLaser(Vec2 at) {
    if (Ptr<CarLaser> laser = CarLaser::create(at)) {
        addChild(laser, kLaserZ);
        carLaser = laser.get();
    }
}

void MainScene::spawnPendingWave() {
    // The last enemy died while the vehicle was dead: the revived vehicle has won.
    if (lastWave && waveRemaining <= 0) {
        startVictory();
        return;
    }
    if (!waveSpawnPending) return;
    // Cleared before the call because addEnemy sets it again if the vehicle is still dead;
    // clearing it afterwards would lose the wave.
    waveSpawnPending = false;
    addEnemy(0);
}

void MainScene::explodeBoss(Node* parent, Vec2 at) { ExplodeBoss::create(parent, at); }

void MainScene::setBossBar(BossBloodBar* bar) { bossBloodBar = static_cast<Node*>(bar); }

void MainScene::clearBossBar(BossBloodBar* bar) {
    // A bar that goes after another has taken its place must not clear the newer one.
    if (bossBloodBar.get() == static_cast<Node*>(bar)) bossBloodBar.reset();
}

// The cast is unchecked, so bossBloodBar must never hold any other kind of node.
BossBloodBar* MainScene::heldBossBar() { return static_cast<BossBloodBar*>(bossBloodBar.get()); }

void MainScene::setTwinBoss(int number, Enemy_Armature* twin) {
    if (number == 22) enemy22 = twin;
    if (number == 23) enemy23 = twin;
}
