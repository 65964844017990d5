// Where the battle meets its enemy vehicles: the lanes' timers, escapes, props that land and the
// motorbikes' body boxes.
#include "battle/MainScene.h"

#include "app/Saturating.h"

using namespace kestrel;

namespace {
constexpr int kPropMoney = 200;
} // namespace

void MainScene::addCar(float) { vehicleWaves.addCar(false); }

void MainScene::addCarHelp(float) { vehicleWaves.addCar(true); }

void MainScene::addCar2(float) { vehicleWaves.addCar2(); }

void MainScene::scheduleVehicleWaves() {
    if (isTutorial())
        addTimer([this](float dt) { addCarHelp(dt); }, "addCarHelp");
    else if (littlePassIndex != 5)
        addTimer([this](float dt) { addCar(dt); }, "addCar");
}

void MainScene::scheduleSurvivalLanes() {
    addTimer([this](float dt) { addCar2(dt); }, "addCar2");
    addTimer([this](float dt) { addCar(dt); }, "addCar");
}

void MainScene::vehicleEscaped() { saturating::addTo(carsEscaped, 1); }

void MainScene::setLaneCooldown(int lane, int frames) {
    if (lane < 0 || lane >= static_cast<int>(vehicleWaves.laneCooldown.size())) return;
    vehicleWaves.laneCooldown[static_cast<std::size_t>(lane)] = frames;
}

void MainScene::propArrived(int propKind) {
    switch (propKind) {
    case 0:
        addBlood(false);
        break;
    case 1:
        addMoney(kPropMoney);
        break;
    case 2:
        addBullet();
        break;
    default:
        break;
    }
}

void MainScene::rebuildBodyBoxList(int list, const std::string& texture) {
    if (list < 0 || list >= static_cast<int>(bodyBoxLists.size())) return;
    std::vector<Rect>& boxes = bodyBoxLists[static_cast<std::size_t>(list)];
    boxes.clear();
    setRect(texture, boxes);
}
