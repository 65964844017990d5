// The missile flyer's volleys and its motorbike squad.
#include "enemies/Enemy_New21_Animation.h"

#include "app/GameRandom.h"
#include "enemies/EnemyKinds.h"
#include "enemies/Enemy_New32_Animation.h"
#include "player/projectiles/Boss2_DaoDan.h"

using namespace kestrel;

namespace {
// Draws the boss's next move, brings it into place and counts the move out frame by frame.
// chooseAttack starts the squad phase at once, or stops the wander and leaves the volley phase to
// the callback of its flight. Both phases count in the shared attackCount and rely on it being 0
// when they begin, and each closes itself with endPhase under its own key.
const BossNumbers kNumbers = {
    .number = 21,
    .firePoint = {70, 60},
    .barSegments = 3,
    .flaggedBarSegments = 1,
    .weakSpot = {-26, 24},
    .weakSpotSize = {14, 14},
};
// The volleys are fired from over the left of the field: x in [0, 200), y in [50, 210).
constexpr int kVolleyWidth = 200, kVolleyLow = 50, kVolleyHeight = 160;
// The squad rides in one behind the other, lower and later each.
struct Rider {
    int y;
    float delay;
};
constexpr Rider kSquad[3] = {{150, 1}, {170, 1.5f}, {190, 2}};
constexpr int kRiderStartX = -100, kRiderStopLine = 1000;
// The missiles' launch headings and how far right of the vehicle's middle each aims, per heading.
constexpr int kHeadings[3] = {20, 10, 0};
constexpr float kAimSpreadPerDegree = 3;
} // namespace

Ptr<Enemy_New21_Animation> Enemy_New21_Animation::create(int startX, int stopLine, int y, bool flag) {
    return Ptr<Enemy_New21_Animation>(new Enemy_New21_Animation(startX, stopLine, y, flag));
}

Enemy_New21_Animation::Enemy_New21_Animation(int startX, int stopLine, int y, bool flag)
    : Enemy_Boss(enemyKindRow(kKind), kNumbers, startX, stopLine, y, flag) {}

void Enemy_New21_Animation::chooseAttack() {
    if (state == enemy_dead) return;
    if (game_random::below(4) == 3) {
        startPhase(kSquadKey, squad, [this](float dt) { squadPhase(dt); });
        return;
    }
    stopWander();
    const float x = static_cast<float>(game_random::below(kVolleyWidth));
    const float y = static_cast<float>(kVolleyLow + game_random::below(kVolleyHeight));
    flyTo({x, y}, [this] { startPhase(kVolleyKey, volley, [this](float dt) { volleyPhase(dt); }); });
}

void Enemy_New21_Animation::fireVolley() {
    const Vec2 origin = getPosition() + Vec2(firePointX, firePointY);
    // Each heading makes a mirrored pair on one aim: 20 aims 60 right of targetPoint and launches
    // at -20 and 20. At 0 the two differ only in their second argument.
    for (int k : kHeadings) {
        const Vec2 aim = targetPoint + Vec2(kAimSpreadPerDegree * static_cast<float>(k), 0);
        track(Boss2_DaoDan::create(origin, 0, static_cast<float>(-k), aim).get());
        track(Boss2_DaoDan::create(origin, 1, static_cast<float>(k), aim).get());
    }
}

void Enemy_New21_Animation::volleyPhase(float) {
    const int c = attackCount;
    // Zero is a multiple of 60 too, hence the first test. Volleys fall on 60, 120, 180, 240 and
    // 300, thirty missiles in all.
    if (c > 0 && c % kVolleyEvery == 0 && c <= kLastVolley) {
        if (animation) animation->playByIndex(2);
        fireVolley();
    }
    if (c == kLastVolley) {
        if (animation) animation->playByIndex(0);
        callBackCenter();
    }
    attackCount = c + 1;
    if (attackCount > kVolleyFrames) endPhase(kVolleyKey);
}

void Enemy_New21_Animation::squadPhase(float) {
    // Riders are sent on count 0 alone; the remaining counts only keep the phase open.
    if (attackCount == 0)
        for (const Rider& r : kSquad)
            track(Enemy_New32_Animation::create(kRiderStartX, kRiderStopLine, r.y, r.delay).get());
    attackCount += 1;
    if (attackCount > kSquadFrames) endPhase(kSquadKey);
}
