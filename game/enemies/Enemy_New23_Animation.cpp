// The second twin's numbers; it shows on the bar the first built.
#include "enemies/Enemy_New23_Animation.h"

#include "enemies/EnemyKinds.h"
#include "player/bars/BossBloodBar.h"

using namespace kestrel;

namespace {
// Gives the twin base this boss's numbers, then takes over the health bar held by the battle link.
// Each twin has a healthShare of 0.5 and no bar of its own, and New22 sizes the bar at twice its
// maxBlood, so New22 has to be created first.
const BossNumbers kNumbers = {
    .number = 23,
    .firePoint = {70, 60},
    .barSegments = 2,
    .flaggedBarSegments = 2,
    .ownBar = false,
    .healthShare = 0.5f,
    .weakSpot = {-26, 24},
    .weakSpotSize = {14, 14},
};
const TwinNumbers kTwin = {
    .flameFrames = "boss23_fire_%d.png",
    .flameFrameCount = 4,
    .flameAt = {-32, -2},
    .missilePicture = "npc11_6.png",
    .missileFrom = {106, 42},
    .wanderFires = false,
};
} // namespace

Ptr<Enemy_New23_Animation> Enemy_New23_Animation::create(int startX, int stopLine, int y, bool flag) {
    return Ptr<Enemy_New23_Animation>(new Enemy_New23_Animation(startX, stopLine, y, flag));
}

Enemy_New23_Animation::Enemy_New23_Animation(int startX, int stopLine, int y, bool flag)
    : Enemy_TwinBoss(enemyKindRow(kKind), kNumbers, kTwin, startX, stopLine, y, flag) {
    // Fetched here, not built: a second bar would split the pair's health display.
    bossBar = mainScene.link().heldBossBar();
}
