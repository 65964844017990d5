// The missile gunship's stream of missiles and its gun.
#include "enemies/Enemy_New31_Animation.h"

#include "app/GameRandom.h"
#include "enemies/EnemyKinds.h"
#include "player/projectiles/Boss3_DaoDan.h"

using namespace kestrel;

namespace {
// Runs a boss that picks one of two attacks by an even draw. The gun works from attackCount alone.
// The missiles use two timers: the phase plays "attack1" and counts frames, while the rig's "1_1"
// event starts a separate stream with its own missileCount, which ends itself.
const BossNumbers kNumbers = {
    .number = 31,
    .firePoint = {30, -52},
    .barSegments = 3,
    .flaggedBarSegments = 1,
    .shadowAt = {-6, -69},
    .shadowScale = {0.7f, 0.8f},
    .weakSpotOnBone = true,
    .weakSpot = {-7, -7},
    .weakSpotSize = {14, 15},
};
// The two pods, from the middle of the content box; each missile leaves up to 30 degrees off level.
constexpr Vec2 kUpperPod{35, 20}, kLowerPod{35, 70};
constexpr float kMissileSpread = 30;
} // namespace

Ptr<Enemy_New31_Animation> Enemy_New31_Animation::create(int startX, int stopLine, int y, bool flag) {
    return Ptr<Enemy_New31_Animation>(new Enemy_New31_Animation(startX, stopLine, y, flag));
}

Enemy_New31_Animation::Enemy_New31_Animation(int startX, int stopLine, int y, bool flag)
    : Enemy_Boss(enemyKindRow(kKind), kNumbers, startX, stopLine, y, flag) {}

void Enemy_New31_Animation::chooseAttack() {
    if (state == enemy_dead) return;
    if (game_random::below(2) == 0)
        startPhase(kMissileKey, missiles, [this](float dt) { missilePhase(dt); });
    else
        startPhase(kGunKey, gun, [this](float dt) { gunPhase(dt); });
}

void Enemy_New31_Animation::missilePhase(float) {
    if (attackCount == 0 && animation) {
        animation->play("attack1");
        animation->setMovementHandler([this](Armature*, MovementEventType type, const std::string& movement) {
            if (type != MovementEventType::Complete || movement != "attack1") return;
            animation->play("run");
            animation->setMovementHandler(nullptr);
        });
        // The stream waits for the rig's cue instead of a frame number, so it keeps in step with
        // the movement. The handler goes at the first cue, so a repeated one does not start the
        // stream again.
        animation->setFrameHandler([this](Bone*, const std::string& event, int, int) {
            if (event != "1_1") return;
            animation->setFrameHandler(nullptr);
            startPhase(kStreamKey, missiles, [this](float dt) { missileStream(dt); });
        });
    }
    attackCount += 1;
    if (attackCount > kMissilePhaseFrames) endPhase(kMissileKey);
}

void Enemy_New31_Animation::missileStream(float) {
    missileCount += 1;
    const int c = missileCount;
    if (c > kLastPair) {
        // Left at 101, the count would end the next stream on its first tick.
        missileCount = 0;
        if (animation) animation->play("attack1Done");
        removeTimer(kStreamKey);
        return;
    }
    // Counts 5, 10 and so on to 100 give 20 pairs, 40 missiles.
    if (c % kStreamEvery != 0) return;
    const Vec2 middle = getPosition() + Vec2(bodyWidth / 2, bodyHeight / 2);
    for (Vec2 pod : {kUpperPod, kLowerPod}) {
        // Drawn for each missile, so the two of a pair part ways: 0.5 gives 15 degrees, -0.5 gives
        // -15.
        const float u = game_random::signedUniform();
        track(Boss3_DaoDan::create("npc11_5.png", middle + pod, kMissileDamage, kMissileSpread * u).get());
    }
}

void Enemy_New31_Animation::gunPhase(float) {
    if (attackCount == 0 && animation) animation->play("attack2");
    attackCount += 1;
    const int c = attackCount;
    // This makes 19 shots, on counts 5 to 95; the phase ends on count 201.
    if (c % kShotEvery == 0 && c <= kLastShot) gunShot(attackPower);
    if (c == kGunDone && animation) animation->play("run");
    if (c > kGunFrames) endPhase(kGunKey);
}

// A late "1_1" would otherwise start a missile stream for a dead boss, and a late completion would
// play "run".
void Enemy_New31_Animation::onDeath() {
    if (!animation) return;
    animation->setMovementHandler(nullptr);
    animation->setFrameHandler(nullptr);
}
