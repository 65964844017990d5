/*
 * Stores what a battle would otherwise rebuild for each shot: parked effect nodes in capped pools
 * and flipbooks in a small list searched by their exact arguments. An effect takes a node from its
 * pool, restores it with resetPooledNode, and parks it again when its animation is over. clear()
 * empties both stores.
 */
#include "player/effects/BattleEffects.h"

#include "app/Pictures.h"
#include "enemies/FlyingCoin.h"
#include "player/effects/BulletEffect.h"
#include "player/effects/MainCarHurtEffect.h"

using namespace kestrel;

namespace {
// Enough for the worst frames seen (a whole packed crowd dying and its blasts going off at once);
// beyond that finished effects are freed as before.
constexpr std::size_t kHurtNumberCap = 1024;
constexpr std::size_t kCoinCap = 256;
constexpr std::size_t kHitMarkCap = 128;
constexpr std::size_t kMuzzleFlashCap = 128;
} // namespace

BattleEffects::BattleEffects()
    : hurtNumbers(kHurtNumberCap), coins(kCoinCap),
      hitMarks(kHitMarkCap), muzzleFlashes{NodePool<BulletEffect>(kMuzzleFlashCap),
                                           NodePool<BulletEffect>(kMuzzleFlashCap),
                                           NodePool<BulletEffect>(kMuzzleFlashCap)} {}

BattleEffects::~BattleEffects() = default;

// The list owns the flipbook, so the returned raw pointer holds until clear() unless the caller
// keeps a Ptr. The delay is compared exactly: 0.1f and 0.10001f give two entries.
Flipbook* BattleEffects::frames(const char* pattern, int first, int last, float delay, int loops) {
    const std::string p = pattern ? pattern : "";
    for (const CachedFrames& c : frames_)
        if (c.first == first && c.last == last && c.loops == loops && c.delay == delay && c.pattern == p)
            return c.flipbook.get();
    frames_.push_back({p, first, last, loops, delay, pictures::frames(pattern, first, last, delay, loops)});
    return frames_.back().flipbook.get();
}

void BattleEffects::clear() {
    hurtNumbers.clear();
    coins.clear();
    hitMarks.clear();
    for (NodePool<BulletEffect>& p : muzzleFlashes)
        p.clear();
    frames_.clear();
}

// Covers plain node state only; a class that changes more, such as BulletEffect with its pivot and
// bone displays, must restore that itself.
void resetPooledNode(Node& node) {
    node.setPosition(0, 0);
    node.setScale(1);
    node.setRotation(0);
    node.setOpacity(255);
    node.setVisible(true);
    node.setColor(Color3{255, 255, 255});
    node.setTag(kNoTag);
    node.setName("");
    if (node.isPaused()) node.resume();
}
