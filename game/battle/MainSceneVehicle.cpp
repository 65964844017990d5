// Where the battle meets the player's vehicle: creating it, reading it, hurting it and keeping its
// laser emitter on it.
#include "battle/MainScene.h"

#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
constexpr int kVehicleZ = 160;
const Vec2 kLaserOffset{44.5f, 94};
} // namespace

float MainScene::healthPercent(int nowBlood, int maxBlood) {
    if (maxBlood <= 0) return 0;
    return static_cast<float>(nowBlood) / static_cast<float>(maxBlood) * 100.0f;
}

void MainScene::createVehicle() {
    Ptr<MainCar> car = MainCar::create();
    if (!car) return;
    if (!car->getParent()) addChild(car, kVehicleZ);
    mainCar = car;
}

void MainScene::setVehicleVisible(bool visible) {
    if (MainCar* car = mainCar.get()) car->setVisible(visible);
}

void MainScene::startVehicleAttacks() {
    if (MainCar* car = mainCar.get()) car->isStartAttack(true);
}

MainScene::VehicleView MainScene::vehicleView() const {
    VehicleView v;
    MainCar* car = mainCar.get();
    if (!car) return v;
    v.present = true;
    v.nowBlood = car->nowBlood;
    v.maxBlood = car->maxBlood;
    v.state = static_cast<int>(car->state);
    v.isWudi = car->isWudi;
    v.position = car->getPosition();
    return v;
}

void MainScene::mainCarHurt(float) {
    if (MainCar* car = mainCar.get()) car->collisionWithEnemyBullet(2);
}

void MainScene::followVehicleWithLaser() {
    MainCar* car = mainCar.get();
    Node* laser = carLaser.get();
    if (car && laser) laser->setPosition(car->getPosition() + kLaserOffset);
}
