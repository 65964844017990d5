// The gunship's bursts, its flame and the hull that opens with the gun.
#include "enemies/Enemy_New30_Animation.h"

#include "app/Pictures.h"
#include "enemies/EnemyKinds.h"
#include "kestrel/actions.h"
#include "kestrel/flipbook.h"

using namespace kestrel;

namespace {
// Runs a boss with a single attack on a frame counter. The rig, not the counter, decides when the
// hull counts as open: its frame events set hullOpen and the flame's layer. getBoundingBox()
// answers from that flag, so the outline changes with the picture.
const BossNumbers kNumbers = {
    .number = 30,
    .firePoint = {54, 30},
    .barSegments = 3,
    .flaggedBarSegments = 1,
    .weakSpotOnBone = true,
    .weakSpot = {-10, -10},
    .weakSpotSize = {20, 20},
};
constexpr float kFlameFrameSeconds = 0.15f;
constexpr int kFlameBehind = -1, kFlameInFront = 100;
constexpr const char* kFireBone = "fire";
} // namespace

Ptr<Enemy_New30_Animation> Enemy_New30_Animation::create(int startX, int stopLine, int y, bool flag) {
    return Ptr<Enemy_New30_Animation>(new Enemy_New30_Animation(startX, stopLine, y, flag));
}

Enemy_New30_Animation::Enemy_New30_Animation(int startX, int stopLine, int y, bool flag)
    : Enemy_Boss(enemyKindRow(kKind), kNumbers, startX, stopLine, y, flag) {
    hurtBlood = kStartingDamage;
    Ptr<Sprite> flame = Sprite::create();
    flame->perform(
        actions::playFlipbook(pictures::frames("npc30_fire_%d.png", 0, 2, kFlameFrameSeconds, -1)));
    addChild(flame, kFlameBehind);
    flameSprite = flame;
    flame->setPosition(boneInNode(kFireBone));
    perform(bobForever());
    flame->perform(bobForever());
    // The bone moves with the rig, so the flame's place is read again each frame.
    addTimer([this](float dt) { followFlame(dt); }, kFlameKey);
    if (animation)
        animation->setFrameHandler([this](Bone*, const std::string& event, int, int) { frameEvent(event); });
}

void Enemy_New30_Animation::followFlame(float) {
    if (Sprite* flame = flameSprite.get()) flame->setPosition(boneInNode(kFireBone));
}

// Closing takes two steps: the flame goes behind at "1_D_1", while the open outline holds until
// "1_D_2".
void Enemy_New30_Animation::frameEvent(const std::string& event) {
    Sprite* flame = flameSprite.get();
    if (event == "1_1") {
        if (flame) flame->setZOrder(kFlameInFront);
        hullOpen = true;
    } else if (event == "1_D_1") {
        if (flame) flame->setZOrder(kFlameBehind);
    } else if (event == "1_D_2") {
        hullOpen = false;
    }
}

const std::vector<Rect>& Enemy_New30_Animation::getBoundingBox() {
    if (!hullOpen) return Enemy_Boss::getBoundingBox();
    // The caller gets a reference, so the list is kept in a member; a local one would be gone on
    // return. The next call overwrites it.
    openHullBoxes_ = outlineBoxes(kOpenHull);
    return openHullBoxes_;
}

void Enemy_New30_Animation::chooseAttack() {
    startPhase(kGunKey, gun, [this](float dt) { gunPhase(dt); });
}

// Shots go on counts 5 to 95, which makes 19 at kShotDamage each, 57 together. Nothing more is
// fired after that, and the phase ends on count 401.
void Enemy_New30_Animation::gunPhase(float) {
    if (attackCount == 0 && animation) animation->play("attack2");
    attackCount += 1;
    const int c = attackCount;
    if (c % kShotEvery == 0 && c <= kLastShot) gunShot(kShotDamage);
    if (c == kGunDone && animation) animation->play("run");
    if (c > kGunFrames) endPhase(kGunKey);
}
