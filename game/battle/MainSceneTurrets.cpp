// The damage the battle deals besides the gun in hand: the vehicle's three part-W turrets, area blasts
// and the fighter strike.
#include "battle/MainScene.h"

#include "enemies/Enemy_Armature.h"
#include "player/effects/BulletEffect.h"
#include "player/support/CarLaser.h"
#include "player/support/MainCar_DaoDan.h"
#include "player/vehicle/MainCar.h"

#include <string>
#include <vector>

using namespace kestrel;

namespace {
constexpr int kTurretCount = 3;
// Turret 1: ten shots of 5, one every 10 frames, then a pause; the whole cycle is 301 frames.
constexpr int kBurstFrames = 99;
constexpr int kShotEvery = 10;
constexpr int kFlashOffFrame = 109;
constexpr int kCycleFrames = 300;
constexpr int kTurretDamage = 5;
// Turrets 2 and 3 fire once every 101 frames.
constexpr int kSupportCycle = 101;
// The turret only aims at enemies on the field and above the ground line.
constexpr float kTargetMinY = 111;
constexpr float kFarAway = 9999;
constexpr int kFighterDamage = 550;
constexpr float kFieldRight = 800;
constexpr int kBlastIconFrames = 6;

std::string turretKey(int turret) { return "updateEnemyHurt" + std::to_string(turret); }

// Counter step of turrets 2 and 3: true on the frame that fires.
bool supportTurretFires(int& counter) {
    const bool fires = counter == 0;
    counter += 1;
    if (counter >= kSupportCycle) counter = 0;
    return fires;
}
} // namespace

void MainScene::scheduleTurret(int turret, bool on) {
    if (turret < 1 || turret > kTurretCount) return;
    const std::string key = turretKey(turret);
    if (!on) {
        removeTimer(key);
        return;
    }
    if (hasTimer(key)) return;
    addTimer(
        [this, turret](float dt) {
            if (turret == 1) updateEnemyHurt1(dt);
            if (turret == 2) updateEnemyHurt2(dt);
            if (turret == 3) updateEnemyHurt3(dt);
        },
        key);
}

void MainScene::updateEnemyHurt1(float) {
    int& counter = turretCounters[0];
    const int before = counter;
    counter += 1;
    if (before <= kBurstFrames && counter % kShotEvery == 0) enemyHurt(kTurretDamage, 1);
    if (before == kFlashOffFrame)
        if (Sprite* flash = wFlash.get()) flash->setVisible(false);
    if (counter > kCycleFrames) counter = 0;
}

void MainScene::updateEnemyHurt2(float) {
    if (!supportTurretFires(turretCounters[1])) return;
    if (auto* laser = dynamic_cast<CarLaser*>(carLaser.get())) laser->_start();
}

void MainScene::updateEnemyHurt3(float) {
    if (!supportTurretFires(turretCounters[2])) return;
    MainCar* car = mainCar.get();
    if (!car) return;
    const Vec2 from = car->getPosition() + Vec2(car->bodyWidth * 0.5f - 40, car->bodyHeight * 0.5f + 62);
    MainCar_DaoDan::create("npc11_4.png", from, 50, 180);
    BulletEffect::create(car, -29, 64, 1, 1);
}

void MainScene::enemyHurt(int damage, int kind) {
    // The target may have died or left since it was chosen: then it is dropped untouched.
    Ptr<Enemy_Armature> target = turretTarget.lock();
    if (target && !enemies.contains(target.get())) target.reset();
    if (!target) turretTarget.reset();

    MainCar* car = mainCar.get();
    if (target) {
        if (kind == 1) {
            if (Sprite* flash = wFlash.get()) flash->setVisible(true);
        } else if (car) {
            if (kind == 2)
                BulletEffect::create(car, -105, 35, 2, 1);
            else
                BulletEffect::create(car, -29, 64, 1, 1);
        }
        if (target->collisionWithCarBullet(damage)) {
            enemies.erase(target.get());
            showKillIcon(killIcon_turret);
            turretTarget.reset();
        }
        return;
    }

    if (!car || enemies.size() == 0) return;
    const Vec2 from = car->getPosition();
    float nearest = kFarAway;
    for (const Ptr<Enemy_Armature>& e : enemies.snapshot()) {
        const Vec2 at = e->getPosition();
        if (at.x < 0 || at.y < kTargetMinY) continue;
        const float d = at.distance(from);
        if (d < nearest) {
            nearest = d;
            turretTarget = e.get();
        }
    }
}

void MainScene::collisionWithBomb(Rect rect, int damage) {
    // Victims are collected first and leave the list after the pass.
    std::vector<Ptr<Enemy_Armature>> killed;
    for (const Ptr<Enemy_Armature>& e : enemies.snapshot())
        if (e->getBoundingRect().intersects(rect) && e->collisionWithFatalBullet(damage)) killed.push_back(e);
    for (const Ptr<Enemy_Armature>& e : killed) {
        enemies.erase(e.get());
        killIconFrames += kBlastIconFrames;
    }
}

void MainScene::EnemyHurtOfZDJ() {
    if (MainCar* car = mainCar.get(); car && car->state == mainCar_dead) return;
    std::vector<Ptr<Enemy_Armature>> killed;
    for (const Ptr<Enemy_Armature>& e : enemies.snapshot()) {
        const float x = e->getPositionX();
        if (x >= -e->bodyWidth && x <= kFieldRight && e->collisionWithFatalBullet(kFighterDamage))
            killed.push_back(e);
    }
    for (const Ptr<Enemy_Armature>& e : killed) {
        enemies.erase(e.get());
        killIconFrames += kBlastIconFrames;
    }
}
