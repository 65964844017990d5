// The infantry's walk, bursts and death.
#include "enemies/Enemy_HumanArmature.h"

#include "app/GameRandom.h"
#include "app/Global.h"
#include "app/Pictures.h"
#include "app/Shake.h"
#include "enemies/TracerBlink.h"
#include "kestrel/actions.h"
#include "kestrel/flipbook.h"
#include "kestrel/texture.h"
#include "player/effects/BattleEffects.h"
#include "player/effects/BulletEffect.h"
#include "player/effects/MainCarHurtEffect.h"
#include "player/vehicle/MainCar.h"

#include <string>

using namespace kestrel;

namespace {
constexpr float kWalkSpeed = 4.0f;
// Draw order over the field: the lower the soldier stands, the nearer he is.
constexpr int kFieldHeight = 480;
constexpr int kOverlayZ = 999;
constexpr int kWarnZ = 100;
constexpr float kWarnScale = 0.6f;
constexpr float kWarnFrameSeconds = 0.08f;
constexpr const char* kWarnFrames = "warnSpr_%d.png";
} // namespace

Enemy_HumanArmature::Enemy_HumanArmature(const std::string& animationName, int startX, int stopLine, int y)
    : Enemy_Armature(animationName) {
    // The position is the bottom-left corner of the soldier, his right edge starts at startX.
    setPivot({0, 0});
    setPosition(static_cast<float>(startX) - bodyWidth, getPosition().y);
    // This class's own entering, also for kinds that replace setState.
    Enemy_HumanArmature::setState(enemy_entering);
    speed = kWalkSpeed;
    setPosition(getPosition().x, static_cast<float>(y));
    stopX = static_cast<int>(static_cast<float>(stopLine) - bodyWidth);
    setZOrder(static_cast<int>(static_cast<float>(kFieldHeight) - getPosition().y));

    if (mainScene) {
        mainCar = mainScene.link().vehicle();
        mainScene.link().joinWave();
    }

    Ptr<Sprite> line = pictures::sprite("bulltLine2.png");
    line->setPivot({0, 1});
    line->setScaleY(tracer_blink::kHeightScale);
    line->setVisible(false);
    addChild(line, kOverlayZ);
    bulletLine = line;
}

Enemy_HumanArmature::~Enemy_HumanArmature() = default;

void Enemy_HumanArmature::move(float) {
    setPosition(getPosition().x + speed, getPosition().y);
    if (getPosition().x > static_cast<float>(stopX)) setState(enemy_attacking);
}

void Enemy_HumanArmature::setState(enemy_state s) { applyState(s, true); }

void Enemy_HumanArmature::applyState(enemy_state s, bool pauseOnDeath) {
    state = s;
    switch (s) {
    case enemy_entering: {
        // Both draws are always made, so the battle's random stream does not depend on the first.
        if (game_random::below(3) == 0) addTimerOnce([this](float dt) { run(dt); }, 0.1f, kRunKey);
        if (game_random::below(3) == 1)
            addTimerOnce([this](float dt) { run(dt); }, 0.05f, kRunKey);
        else if (animation)
            animation->play("run");
        addTimer([this](float dt) { move(dt); }, kMoveKey);
        break;
    }
    case enemy_attacking:
        // In the battle tutorial the soldiers stand and never fire.
        if (!Global::instance()->guiding1) addTimer([this](float dt) { attack(dt); }, kAttackKey);
        removeTimer(kMoveKey);
        addWarnSpr();
        // No movement is started: the walk keeps playing where he stands.
        break;
    case enemy_dead:
        removeTimer(kMoveKey);
        removeTimer(kAttackKey);
        if (pauseOnDeath) pause();
        // A soldier killed while still walking in never raised his warning.
        if (Sprite* warn = warnSprite.get()) warn->removeFromParent();
        warnSprite.reset();
        if (Sprite* line = bulletLine.get()) line->removeFromParent();
        bulletLine.reset();
        if (bloodBar) bloodBar->setIsVisible(false);
        addExplode();
        if (animation) animation->play("dead");
        reportDeath();
        playKillEffect();
        break;
    }
}

void Enemy_HumanArmature::run(float) {
    if (animation) animation->play("run");
}

void Enemy_HumanArmature::addWarnSpr() {
    Ptr<Sprite> warn = Sprite::create();
    // Sheet frames or files alike, so a missing sheet costs the look of the warning but never the warning.
    BattleEffects* kept = mainScene ? mainScene.link().effects() : nullptr;
    warn->perform(
        actions::playFlipbook(kept ? Ptr<Flipbook>(kept->frames(kWarnFrames, 1, 9, kWarnFrameSeconds, -1))
                                   : pictures::frames(kWarnFrames, 1, 9, kWarnFrameSeconds, -1)));
    warn->setPosition(warnOffset);
    warn->setScale(kWarnScale);
    addChild(warn, kWarnZ);
    warnSprite = warn;
}

void Enemy_HumanArmature::attack(float) {
    burstStep(true);
    if (attackCount > kCycleFrames) attackCount = 0;
}

void Enemy_HumanArmature::burstStep(bool pulse) {
    const int c = attackCount;
    attackCount = c + 1;
    if (c == 0)
        tracer_blink::start(bulletLine.get(), pulse);
    else if (c <= kLastShotFrame - 1 && attackCount % kShotEvery == 0)
        fireShot();
    else if (c == kLastShotFrame)
        tracer_blink::stop(bulletLine.get());
}

void Enemy_HumanArmature::fireShot() {
    // Every shot hits: there is no aiming and no miss.
    if (MainCar* car = mainCar.get()) car->collisionWithEnemyBullet(attackPower);
    MainCarHurtEffect::create();
    BulletEffect::create(this, firePointX, firePointY, fireEffectType);
}

void Enemy_HumanArmature::reportDeath() {
    if (!mainScene) return;
    mainScene.link().reportKill();
    perform(Shake::create(0.1f, 10, false));
    // The tutorial's waves are its own business.
    if (!Global::instance()->guiding1) leaveWave();
}

void Enemy_HumanArmature::leaveWave() { mainScene.link().leaveWave(); }
