// The heavy gunner's numbers, his flame and his long bursts.
#include "enemies/Enemy_New10_Animation.h"

#include "app/Pictures.h"
#include "enemies/EnemyKinds.h"
#include "enemies/TracerBlink.h"
#include "kestrel/actions.h"
#include "kestrel/flipbook.h"
#include "player/effects/MainCarHurtEffect.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
constexpr InfantryNumbers kNumbers = {
    .attackPower = 2,
    .muzzle = {36, 18},
    // The tracer sits a little above the muzzle line, at the gun's barrel shroud.
    .tracer = {36, 21},
    .warnOffset = {-52, 65},
    .barAboveTop = 10,
    // His head, high at the back of the gun: 15 x 18 points.
    .head = {-60, 39},
    .headSize = {15, 18},
};
constexpr Vec2 kFlameAt{36, 18};
constexpr float kFlameScaleX = 0.3f, kFlameScaleY = 0.5f;
constexpr float kFlameFrameSeconds = 0.08f;
// Over the gun, as the tracer is.
constexpr int kFlameZ = 999;
} // namespace

Ptr<Enemy_New10_Animation> Enemy_New10_Animation::create(int startX, int stopLine, int y) {
    return Ptr<Enemy_New10_Animation>(new Enemy_New10_Animation(startX, stopLine, y));
}

Enemy_New10_Animation::Enemy_New10_Animation(int startX, int stopLine, int y)
    : Enemy_CatalogueInfantry(enemyKindRow(kKind), kNumbers, startX, stopLine, y) {
    Ptr<Sprite> flame = Sprite::create();
    flame->setScale(kFlameScaleX, kFlameScaleY);
    flame->setVisible(false);
    flame->setPosition(kFlameAt);
    flame->perform(
        actions::playFlipbook(pictures::frames("bulletEffect_4_%d.png", 1, 4, kFlameFrameSeconds, -1)));
    addChild(flame, kFlameZ);
    flameSprite = flame;
}

void Enemy_New10_Animation::attack(float) {
    const int c = attackCount;
    attackCount = c + 1;
    if (c == 0) {
        if (Sprite* flame = flameSprite.get()) flame->setVisible(true);
        tracer_blink::start(bulletLine.get(), true);
    } else if (attackCount < kFlameOffCount && attackCount % kShotEvery == 0) {
        // The flame is the muzzle flash: a shot is only the damage and the hit mark.
        if (MainCar* car = mainCar.get()) car->collisionWithEnemyBullet(attackPower);
        MainCarHurtEffect::create();
    } else if (attackCount == kFlameOffCount) {
        if (Sprite* flame = flameSprite.get()) flame->setVisible(false);
        tracer_blink::stop(bulletLine.get());
    }
    if (attackCount > kLongCycleFrames) attackCount = 0;
}

void Enemy_New10_Animation::setState(enemy_state s) {
    applyState(s, true);
    if (Sprite* flame = flameSprite.get()) flame->setVisible(false);
}
