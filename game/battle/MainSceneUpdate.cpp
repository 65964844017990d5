// The battle's per-frame work, the survival clock and the end of the wave script.
#include "battle/MainScene.h"

#include "app/Format.h"
#include "app/GameRandom.h"
#include "app/Saturating.h"
#include "player/effects/KillIcon.h"
#include "player/effects/WinNode.h"
#include "player/vehicle/MainCar.h"

#include <cstdlib>

using namespace kestrel;

void MainScene::update(float) {
    saturating::addTo(battleFrames, 1);

    // Recoil zoom and spread recover a little every frame.
    if (getScale() > 1) setScale(getScale() - 0.001f);
    if (gun.recoverSpread())
        if (Node* c = crosshair.get()) c->setScale(gun.spreadFactor);

    // Automatic fire: the counter must exceed the interval before a shot resets it.
    if (gun.fireHeld && !gun.isReloading && gun.fireCounter > gun.fireInterval) {
        attack();
        gun.fireCounter = 0;
    } else {
        gun.fireCounter += 1;
    }

    // Shot jitter. The scene is not put back when it ends.
    int k = gun.shakeFrames;
    if (gun.shakeFrames >= 0) gun.shakeFrames -= 1; // stops at -1 rather than counting down for ever
    if (k >= 0) {
        double amount = (6 - (k - 1)) * 10.0 / 60.0;
        double r1 = game_random::uniformDouble(), r2 = game_random::uniformDouble();
        setPosition(static_cast<float>((r1 * 5 - 2.5) * amount), static_cast<float>((r2 * 5 - 2.5) * amount));
    }

    // One blast-kill icon per blast kill, 6 frames apart.
    if (killIconFrames > 0) {
        if (killIconFrames % 6 == 0) showKillIcon(killIcon_blast);
        killIconFrames -= 1;
    }

    if (Sprite* t = tracer.get()) {
        if (Node* gunView = gunNode.get()) t->setPosition(gunView->getPosition());
        gun.tracerFrames += 1;
        if (gun.tracerFrames > 10) t->setVisible(false);
    }

    followVehicleWithLaser();
}

void MainScene::showKillIcon(KillIconType kind) {
    if (kind < 0 || kind > 3) return;
    saturating::addTo(killIconsShown[kind], 1);
    // The icon flies to its HUD counter, which counts the kill (and the mission) when it lands.
    KillIcon::create(kind);
}

void MainScene::showSurvivalTime(int minutes, int seconds) {
    battleHud.timerMinutesText = fmt("0%d", minutes);
    battleHud.timerSecondsText = fmt(seconds < 10 ? "0%d" : "%d", seconds);
    if (auto* l = battleHud.timerMinutesAtlas.get()) l->setString(battleHud.timerMinutesText);
    if (auto* l = battleHud.timerSecondsAtlas.get()) l->setString(battleHud.timerSecondsText);
}

void MainScene::updateWin(float) {
    int left = 3600 - winFrames;
    showSurvivalTime(left / 3600, (left % 3600) / 60);
    int counted = winFrames;
    saturating::addTo(winFrames, 1);
    if (counted >= 3601) {
        startVictory();
        removeTimer("updateWin");
    }
}

void MainScene::startVictory() {
    // The banner (and, once it has played, the star rating and the victory dialog) start only once.
    if (winStarted || winNode) return;
    // A missile still in flight may kill the last enemy after the vehicle has died: no victory for a
    // dead vehicle. A revive brings the victory back (spawnPendingWave).
    if (MainCar* car = mainCar.get(); car && car->isDead) return;
    winStarted = true;
    // The banner makes the vehicle invincible, keeps its health for the next stage and, once it has
    // played, asks for the victory dialog.
    WinNode::create();
}

void MainScene::setIsCanWin() {
    lastWave = true;
    stopWaveTimer();
}

void MainScene::stopWaveTimer() {
    removeTimer("addEnemyNext");
    for (auto& w : battleHud.waveTimerWidgets) {
        if (Node* n = w.get()) n->removeFromParent();
        w.reset();
    }
}
