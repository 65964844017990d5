// The first twin's numbers and the pair's shared bar.
#include "enemies/Enemy_New22_Animation.h"

#include "enemies/EnemyKinds.h"
#include "player/bars/BossBloodBar.h"

using namespace kestrel;

namespace {
const BossNumbers kNumbers = {
    .number = 22,
    .firePoint = {70, 60},
    .barSegments = 2,
    .flaggedBarSegments = 2,
    .ownBar = false,
    .healthShare = 0.5f,
    .weakSpot = {-26, 24},
    .weakSpotSize = {14, 14},
};
const TwinNumbers kTwin = {
    .flameFrames = "boss22_fire_%d.png",
    .flameFrameCount = 5,
    .flameAt = {-25, -13},
    .missilePicture = "npc11_7.png",
    .missileFrom = {106, 54},
    .wanderFires = true,
};
} // namespace

Ptr<Enemy_New22_Animation> Enemy_New22_Animation::create(int startX, int stopLine, int y, bool flag) {
    return Ptr<Enemy_New22_Animation>(new Enemy_New22_Animation(startX, stopLine, y, flag));
}

Enemy_New22_Animation::Enemy_New22_Animation(int startX, int stopLine, int y, bool flag)
    : Enemy_TwinBoss(enemyKindRow(kKind), kNumbers, kTwin, startX, stopLine, y, flag) {
    // The bar of the pair: both twins' health, in two layers; the battle holds it for the second.
    bossBar = BossBloodBar::create(barSegments, 2 * maxBlood, kNumbers.number);
}
