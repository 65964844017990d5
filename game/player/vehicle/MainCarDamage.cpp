// The vehicle's health: damage intake, the warning hit and the damage smoke.
#include "player/vehicle/MainCar.h"

#include "app/GameRandom.h"
#include "app/Saturating.h"
#include "kestrel/audio.h"

#include <cmath>
#include <cstdlib>

using namespace kestrel;

namespace {
constexpr const char* kLightSmoke = "yanwu_1.plist";
constexpr const char* kHeavySmoke = "yanwu_2.plist";
} // namespace

void MainCar::collisionWithEnemyBullet(int damage) {
    // Dead counts as invincible too, even if something ends the invincibility mid-sequence.
    if (isWudi || isDead) return;
    // The armour keeps 40 % of every hit off; the product and the difference are single precision.
    const float loss = static_cast<float>(damage) * 0.6f;
    nowBlood = saturating::truncate(static_cast<float>(nowBlood) - loss);
    if (healthRatio() < 0.3f && hongShown == 0) {
        // The hit that first drops the vehicle into the red only raises the warning, whatever is left.
        battle.link().addHongSpr(true);
        ++hongShown;
    } else if (nowBlood < 1) {
        setState(mainCar_dead);
        showHealth("0", 0);
        return;
    }
    showHealth();
    addFire();
}

void MainCar::addFire() {
    const int half = maxBlood / 2, third = maxBlood / 3, quarter = maxBlood / 4, fifth = maxBlood / 5;
    switch (damageStage) {
    case 1:
        if (nowBlood >= half) return;
        damageStage = 2;
        fillSmoke(0, kLightSmoke);
        for (int slot = 1; slot < 4; ++slot)
            emptySmoke(slot);
        break;
    case 2:
        if (nowBlood >= third) return;
        damageStage = 3;
        fillSmoke(0, kLightSmoke);
        fillSmoke(1, kLightSmoke);
        emptySmoke(2);
        emptySmoke(3);
        break;
    case 3:
        if (nowBlood >= quarter) return;
        damageStage = 4;
        fillSmoke(0, kLightSmoke);
        fillSmoke(1, kLightSmoke);
        fillSmoke(2, kHeavySmoke);
        emptySmoke(3);
        break;
    case 4:
        if (nowBlood >= fifth) return;
        damageStage = 5;
        fillSmoke(0, kLightSmoke);
        fillSmoke(1, kLightSmoke);
        fillSmoke(2, kHeavySmoke);
        fillSmoke(3, kHeavySmoke);
        dyingSoundId = Audio::shared().playSound("sound1/sound/beDeading.ogg");
        break;
    default:
        return;
    }
}

void MainCar::addFire2() {
    const int half = maxBlood / 2, third = maxBlood / 3, quarter = maxBlood / 4, fifth = maxBlood / 5;
    if (nowBlood > half) {
        damageStage = 1;
        for (int slot = 0; slot < 4; ++slot)
            emptySmoke(slot);
    } else if (nowBlood < fifth) {
        damageStage = 4;
    } else if (nowBlood < quarter) {
        damageStage = 3;
    } else if (nowBlood < third) {
        damageStage = 2;
    } else if (nowBlood < half) {
        damageStage = 1;
    }
    if (nowBlood > fifth) Audio::shared().stopSound(dyingSoundId);
    // Lands on the stage the health calls for, with the smoke of that stage.
    addFire();
}

Vec2 MainCar::getRandPosition() {
    const float r1 = static_cast<float>(game_random::below(240));
    const float r2 = static_cast<float>(game_random::below(60));
    return Vec2(20 + r1 - bodyWidth * 0.5f, 20 + r2 - bodyHeight * 0.5f);
}

void MainCar::fillSmoke(int slot, const char* file) {
    ParticleSystem* emitter = smoke[slot].get();
    if (!emitter) {
        Ptr<ParticleSystem> made = ParticleSystem::create(file);
        if (!made) return;
        made->setPosition(getRandPosition());
        addChild(made, 10);
        smoke[slot] = made;
        emitter = made.get();
    }
    if (battle.link().mirrored()) {
        // Drawn flipped with the battle: the plume must still rise away from the enemies.
        emitter->setRotationSkewY(180);
        emitter->setAngle(50);
    }
}

void MainCar::emptySmoke(int slot) {
    if (ParticleSystem* emitter = smoke[slot].get()) emitter->removeFromParent();
    smoke[slot].reset();
}
