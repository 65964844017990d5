// The level script in the battle: waves spawned by number, the wave timer, where each kind is placed
// and the last wave's boss.
#include "battle/MainScene.h"

#include "app/GameRandom.h"
#include "app/Saturating.h"
#include "battle/LevelScript.h"
#include "battle/LevelTables.h"
#include "enemies/EnemyKinds.h"
#include "kestrel/log.h"
#include "player/effects/WarnNode.h"
#include "player/vehicle/MainCar.h"

#include <algorithm>
#include <string>

using namespace kestrel;
using LevelScript::WaveType;

namespace {
// The runners of a wave of eight come in four ranks, a pair each, this far apart.
constexpr int kRunnerRankGap = 100;
constexpr int kWaveOfRunners = 8;
// The one fixed placement of the script: the first N11 of stage 3-2's wave 16.
constexpr int kFixedPass = 3, kFixedStage = 2, kFixedWave = 16;

// The flying bosses come in their short form as a stage's fixed boss; the others in full.
bool bossTakesFlag(int number) { return number != 24 && number != 29 && number != 31; }

const EnemyKindRow* rowOfNumber(int number) {
    for (const EnemyKindRow& r : kEnemyKinds)
        if (r.number == number && r.role != EnemyRole::vehicle) return &r;
    return nullptr;
}
} // namespace

void MainScene::addEnemy(float) {
    if (MainCar* car = mainCar.get(); car && car->isDead && !lastWave) {
        // The revive offer is up; the wave comes when the vehicle is back.
        waveSpawnPending = true;
        return;
    }
    const int wave = waveIndex;
    waveFrames = 0;
    saturating::addTo(waveIndex, 1);
    // Every call moves on to the next number, but after the last wave (the boss, a random ending's
    // extra or the driver's spawned enemies) nothing more comes.
    if (!lastWave) spawnWave(wave);
}

void MainScene::spawnWave(int wave) {
    const LevelScript::Wave* w = LevelScript::wave(passIndex, littlePassIndex, wave);
    if (!w) return;
    switch (w->type) {
    case WaveType::banner:
        WarnNode::create(1);
        return;
    case WaveType::randomBoss:
        getRandBoss();
        break;
    case WaveType::fixedBoss:
        setIsCanWin();
        for (const LevelScript::Group& g : w->groups)
            for (int i = 0; i < g.count; ++i)
                spawnScripted(g.number, 0, bossTakesFlag(g.number) ? 1 : 0);
        break;
    case WaveType::enemies:
    case WaveType::timerEnds:
    case WaveType::randomEnding: {
        bool fixedPlacementDone = false;
        for (const LevelScript::Group& g : w->groups)
            for (int i = 0; i < g.count; ++i) {
                if (g.number == 11 && !fixedPlacementDone && passIndex == kFixedPass &&
                    littlePassIndex == kFixedStage && wave == kFixedWave) {
                    fixedPlacementDone = true;
                    SpawnDef d{startOffsets[0], 229, takeLane(laneYs.data(), 8, 2)};
                    spawnKind(11, d);
                    continue;
                }
                spawnScripted(g.number, g.count == kWaveOfRunners ? i / 2 : 0, 0);
            }
        if (w->type == WaveType::randomEnding && game_random::coin()) {
            setIsCanWin();
            spawnScripted(w->extra, 0, 0);
        } else if (w->type != WaveType::enemies) {
            // The boss waits for a clear field.
            stopWaveTimer();
        }
        break;
    }
    }
    // A last wave whose boss this build cannot make leaves a clear field: the stage is won.
    if (lastWave && waveRemaining <= 0) startVictory();
}

int MainScene::takeLane(int* lanes, int count, int index) {
    if (index < 0 || index >= count) return 0;
    // No two enemies share a height, so none share a draw order either.
    const int y = lanes[index];
    lanes[index] -= 1;
    return y;
}

bool MainScene::spawnScripted(int number, int rank, int flag) {
    const int startX = startOffsets[static_cast<std::size_t>(game_random::below(3))];
    SpawnDef d{startX, 0, 0};
    d.bossFlag = flag;
    switch (number) {
    case 11:
        d.stopLine = stopXs[static_cast<std::size_t>(game_random::below(5))];
        d.y = takeLane(laneYs.data(), 8, getRandInt3());
        break;
    case 18:
        d.stopLine = stopXs[static_cast<std::size_t>(game_random::below(11))];
        d.y = takeLane(laneYs2.data(), 4, getRandInt4());
        break;
    case 4:
        d.stopLine = 420;
        d.y = 175;
        break;
    case 14:
        d.startX -= rank * kRunnerRankGap;
        d.stopLine = 1000;
        d.y = takeLane(laneYs.data(), 8, getRandInt());
        break;
    case 24:
        d.stopLine = 350;
        d.y = 250;
        break;
    case 29:
        d.stopLine = 150;
        d.y = 150;
        break;
    case 31:
        d.stopLine = 190;
        d.y = 180;
        break;
    default: // the riflemen and their like, and the flying bosses
        d.stopLine = stopXs[static_cast<std::size_t>(game_random::below(11))];
        d.y = takeLane(laneYs.data(), 8, getRandInt());
        break;
    }
    return spawnKind(number, d);
}

bool MainScene::spawnKind(int number, const SpawnDef& where) {
    const EnemyKindRow* row = rowOfNumber(number);
    if (!row || !row->spawn) {
        saturating::addTo(scriptSkipped, 1);
        log::warnOnce("script", "level script: no enemy kind " + std::to_string(number) +
                                    " in this build; its place stays empty");
        return false;
    }
    if (!row->spawn(where)) return false;
    saturating::addTo(scriptSpawned, 1);
    return true;
}

void MainScene::getRandBoss() {
    const int r = game_random::below(6);
    const int startX = startOffsets[static_cast<std::size_t>(game_random::below(3))];
    SpawnDef d{startX, 0, 0};
    d.bossFlag = 1;
    setIsCanWin();
    switch (r) {
    case 0:
    case 3:
        d.stopLine = stopXs[static_cast<std::size_t>(game_random::below(10))];
        d.y = takeLane(laneYs.data(), 8, getRandInt());
        spawnKind(r == 0 ? 21 : 30, d);
        break;
    case 1:
        d.stopLine = 350;
        d.y = 250;
        spawnKind(24, d);
        break;
    case 2:
        d.stopLine = 150;
        d.y = 150;
        spawnKind(29, d);
        break;
    case 4:
        d.stopLine = 190;
        d.y = 180;
        spawnKind(31, d);
        break;
    default:
        d.stopLine = 640;
        d.y = 260;
        d.bossFlag = 2;
        spawnKind(15, d);
        break;
    }
}

int MainScene::waveTimerLimit() const {
    const int i = waveIndex - 3;
    if (passIndex < 1 || passIndex > 4 || i < 0 || i >= LevelTables::kWavesPerChapter) return 0;
    return addEnemyAllFrame[static_cast<std::size_t>((passIndex - 1) * LevelTables::kWavesPerChapter + i)];
}

void MainScene::showWaveTime(int framesLeft) {
    // The frame the timer runs out on would read -1: the clock stops at zero.
    const int left = std::max(framesLeft, 0);
    const std::string shown[2] = {std::to_string(left / 60), std::to_string(left % 100)};
    for (int i = 0; i < 2; ++i)
        if (auto* digits = dynamic_cast<ui::DigitLabel*>(battleHud.waveTimerWidgets[i].get()))
            digits->setString(shown[i]);
}

void MainScene::addEnemyNext(float dt) {
    const int limit = waveTimerLimit();
    if (limit <= 0) return; // past the timed waves
    showWaveTime(limit - waveFrames);
    const int counted = waveFrames;
    saturating::addTo(waveFrames, 1);
    if (counted > limit) addEnemy(dt);
}
