#include "player/projectiles/EnemyDaoDan.h"

#include <cmath>

using namespace kestrel;

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
// Far above the screen: a rocket that somehow climbs away ends there.
constexpr float kCeiling = 1000;
} // namespace

Ptr<EnemyDaoDan> EnemyDaoDan::create(Vec2 position) {
    Ptr<EnemyDaoDan> m(new EnemyDaoDan());
    return m->init(position) ? m : nullptr;
}

bool EnemyDaoDan::init(Vec2 position) {
    Ptr<SheetFrame> picture = findPicture("npc17_3.png");
    // Rockets lower on the screen are nearer the viewer and draw over the higher ones.
    if (!picture || !initWithPosition(position, static_cast<int>(580 - position.y))) return false;
    setFrame(picture);
    damage = kDamage;
    flySpeed = kStartSpeed;
    takeCarRect();
    target = carCentre();
    float angle = std::atan2(target.y - position.y, target.x - position.x);
    setRotation(-angle * kDegreesPerRadian);
    startUpdates();
    return true;
}

void EnemyDaoDan::update(float) {
    flySpeed += kSpeedGrowth;
    flyStep();
    if (hasCarRect && getBoundingRect().intersects(carRect)) {
        explodeOnVehicle(damage);
        removeSelf();
        return;
    }
    if (getPositionY() > kCeiling) removeSelf();
}
