// The rifleman's numbers, his body boxes and his head.
#include "enemies/Enemy_New1_Animation.h"

#include "enemies/EnemyKinds.h"
#include "player/bars/BloodBar.h"

using namespace kestrel;

namespace {
constexpr const EnemyKindRow& kRow = enemyKindRow(Enemy_New1_Animation::kKind);
// The muzzle, from the middle of the body; the tracer hangs just below it.
constexpr float kMuzzleX = 34, kMuzzleY = 20;
constexpr float kTracerDrop = 3;
constexpr Vec2 kWarnOffset{-5, 34};
constexpr float kBarAboveTop = 10;
// The head, from the middle of the body.
constexpr float kHeadX = -11, kHeadY = 18.2f, kHeadSize = 15.6f;
} // namespace

Ptr<Enemy_New1_Animation> Enemy_New1_Animation::create(int startX, int stopLine, int y) {
    return Ptr<Enemy_New1_Animation>(new Enemy_New1_Animation(startX, stopLine, y));
}

Enemy_New1_Animation::Enemy_New1_Animation(int startX, int stopLine, int y)
    : Enemy_HumanArmature(kRow.animation, startX, stopLine, y) {
    maxBlood = static_cast<int>(mainScene.link().enemyBlood(kRow.healthEntry));
    hurtBlood = 0;
    attackPower = 1;
    firePointX = bodyWidth / 2 + kMuzzleX;
    firePointY = bodyHeight / 2 + kMuzzleY;
    fireEffectType = 0;
    warnOffset = kWarnOffset;
    bloodBar = BloodBar::create(this, bodyWidth / 2, bodyHeight + kBarAboveTop);
    if (Sprite* line = bulletLine.get())
        line->setPosition(firePointX - bodyWidth / 2, firePointY - bodyHeight / 2 - kTracerDrop);
}

void Enemy_New1_Animation::setState(enemy_state s) { applyState(s, false); }

std::vector<Rect> Enemy_New1_Animation::getBoundingBox() { return bodyBoxList(kRow.bodyBoxList); }

Rect Enemy_New1_Animation::getDeadlyBoundingBox() const {
    const Vec2& p = getPosition();
    return {p.x + bodyWidth / 2 + kHeadX, p.y + bodyHeight / 2 + kHeadY, kHeadSize, kHeadSize};
}

Vec2 Enemy_New1_Animation::getDeadlyPosition() const {
    const Rect r = getDeadlyBoundingBox();
    return {r.midX(), r.midY()};
}
