// The battle's HUD set-up and the start of the fight. The HUD layer sits on the root scene so that
// the battle's shake, zoom and mirroring leave it still.
#include "battle/MainScene.h"

#include "app/GameApplication.h"
#include "app/MyData.h"
#include "app/SaveKeys.h"
#include "kestrel/settings.h"

#include <cstdio>

using namespace kestrel;

namespace {
constexpr int kUiLayerTag = 123456;
constexpr int kCrosshairZ = 10002;
// The start banner grows for 0.5 s, stays 1.5 s and shrinks for 0.5 s; then the fight starts.
constexpr float kStartBannerSeconds = 2.5f;
} // namespace

void MainScene::initUILayer() {
    Ptr<Layer> ui = Layer::create();
    ui->setTag(kUiLayerTag);
    if (myScene)
        myScene->addChild(ui, 1, kUiLayerTag);
    else
        detachedUi_ = ui; // no root scene (tools, tests): the battle keeps its HUD itself
    uiLayer = ui;
    money = Settings::shared().getInt(save::kMoney);

    Ptr<Node> aim = playerNode("VDRX_Player_circle_Animation");
    aim->setPosition(400, 240);
    addChild(aim, kCrosshairZ);
    crosshair = aim;
    touchPoint = aim->getPosition();

    fillPerGunClip();
    initGun(false);
    createVehicle();

    // The survival stage does not show the vehicle.
    if (littlePassIndex == 5) setVehicleVisible(false);
    // Mirrored battles are drawn flipped about the vertical axis; the layer turns on its centre, so
    // x becomes 800 - x on screen. A skew, not a negative scale: the recoil zoom compares the scale with 1.
    if (isMirror) setRotationSkewY(180);

    scheduleOnce([this](float) { startBattle(); }, kStartBannerSeconds, "startBanner");
}

void MainScene::fillPerGunClip() {
    Settings& st = Settings::shared();
    perGunClip.fill(0);
    for (int i : {0, 3, 4, 5, 6, 7, 8}) {
        int clip = st.getInt(save::key(save::kBulletNum, i));
        int levels = st.getInt(save::key(save::kUnitL, i + 1));
        for (int level = 2; level <= levels; ++level) {
            char member[16];
            std::snprintf(member, sizeof member, "%d_L_P", level);
            clip += myData->getInt(i, member);
        }
        perGunClip[i] = clip;
    }
    // The starting gun always comes up with 7 rounds; guns 2 and 3 do not exist.
    perGunClip[9] = 7;
}

void MainScene::startBattle() {
    if (isTutorial()) return;
    if (littlePassIndex == 5) {
        // Survival: the clock runs from here, 60 s to the victory.
        schedule([this](float dt) { updateWin(dt); }, "updateWin");
        return;
    }
    startVehicleAttacks();
    scheduleOnce([this](float dt) { addEnemy(dt); }, 1.0f, "addEnemy");
}

void MainScene::addEnemy(float) {
    // The wave script spawns wave `waveIndex` here; every call moves on to the next wave number.
    waveFrames = 0;
    waveIndex += 1;
}

void MainScene::setTaskIndex() {
    // Missions of stages 1, 2 and 4 of each chapter; the other stages have none.
    static constexpr int kTasks[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 1, 5}, {8, 9, 10}};
    taskKind = 0;
    if (passIndex < 1 || passIndex > 4) return;
    int column = littlePassIndex == 1 ? 0 : littlePassIndex == 2 ? 1 : littlePassIndex == 4 ? 2 : -1;
    if (column >= 0) taskKind = kTasks[passIndex - 1][column];
}
