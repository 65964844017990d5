// The twins' record in the battle, their flame and bob, and their two attacks.
#include "enemies/Enemy_TwinBoss.h"

#include "app/GameRandom.h"
#include "app/Pictures.h"
#include "enemies/Enemy_New28_Animation.h"
#include "kestrel/actions.h"
#include "kestrel/flipbook.h"
#include "player/bars/BossBloodBar.h"
#include "player/projectiles/Boss3_DaoDan.h"

#include <algorithm>

using namespace kestrel;

namespace {
constexpr float kFlameFrameSeconds = 0.15f;
constexpr int kFlameZ = -1;
} // namespace

// The constructor enters this twin in the battle under numbers.number, the same number onDeath
// clears, so the two must stay in step for the shared bar to find it.
Enemy_TwinBoss::Enemy_TwinBoss(const EnemyKindRow& row, const BossNumbers& numbers, const TwinNumbers& twin,
                               int startX, int stopLine, int y, bool flag)
    : Enemy_Boss(row, numbers, startX, stopLine, y, flag), twin_(twin) {
    hasBossBar = flag;
    mainScene.link().setTwinBoss(numbers.number, this);
    Ptr<Sprite> flame = Sprite::create();
    flame->perform(actions::playFlipbook(
        pictures::frames(twin.flameFrames, 1, twin.flameFrameCount, kFlameFrameSeconds, -1)));
    flame->setPosition(twin.flameAt);
    addChild(flame, kFlameZ);
    flameSprite = flame;
    // The shifts add up to zero (1 - 2 + 1), so every 0.36 s cycle ends at the height where it
    // began and the bob adds no drift to the wander.
    perform(actions::forever(actions::series(
        {actions::shift(0.09f, {0, 1}), actions::shift(0.18f, {0, -2}), actions::shift(0.09f, {0, 1})})));
}

Enemy_TwinBoss::~Enemy_TwinBoss() = default;

void Enemy_TwinBoss::healthChanged() {
    hurtBlood = std::min(hurtBlood, maxBlood);
    // The one-argument overload ignores its value and sums the damage of both twins through the
    // battle, so this 0 does not mean an empty bar.
    if (BossBloodBar* bar = bossBar.get()) bar->setPercentage(0);
}

void Enemy_TwinBoss::onDeath() { mainScene.link().setTwinBoss(numbers().number, nullptr); }

void Enemy_TwinBoss::arrived() {
    const float delay = static_cast<float>(game_random::below(3));
    addTimerOnce(
        [this](float) {
            addWarnSpr();
            chooseAttack();
        },
        delay, kStartKey);
    callBackCenter();
}

void Enemy_TwinBoss::chooseAttack() {
    // The start timer set in arrived can run out after the twin's death; no new phase may begin
    // then.
    if (state == enemy_dead) return;
    if (game_random::below(4) == 3)
        startPhase(kDropKey, drop, [this](float dt) { dropPhase(dt); });
    else
        startPhase(kMissileKey, missiles, [this](float dt) { missilePhase(dt); });
}

// With attackCount at 0 on entry, the first call counts 1 and starts movement 2. Nine missiles
// then leave at 20, 40 and so on to 180, movement 3 follows at 200, and the phase ends on count
// 601, since the test is for more than 600.
void Enemy_TwinBoss::missilePhase(float) {
    attackCount += 1;
    const int c = attackCount;
    if (c == 1 && animation) animation->playByIndex(2);
    if (c % kMissileEvery == 0 && c <= kLastMissile)
        track(Boss3_DaoDan::create(twin_.missilePicture, getPosition() + twin_.missileFrom, kMissileDamage, 0)
                  .get());
    if (c == kSecondMovementCount && animation) animation->playByIndex(3);
    if (c > kPhaseFrames) endPhase(kMissileKey);
}

void Enemy_TwinBoss::dropPhase(float) {
    // The test comes before the count goes up, so just the first frame releases a bomber, from the
    // middle of the body; the other 600 frames only wait.
    if (attackCount == 0) {
        const Vec2& p = getPosition();
        track(Enemy_New28_Animation::create(static_cast<int>(p.x + bodyWidth / 2), kReleasedStopLine,
                                            static_cast<int>(p.y + bodyHeight / 2))
                  .get());
    }
    attackCount += 1;
    if (attackCount > kPhaseFrames) endPhase(kDropKey);
}
