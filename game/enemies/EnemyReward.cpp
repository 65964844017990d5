// The reward of a kill: the multi-kill sound and the coins that fly to the HUD money counter.
#include "enemies/Enemy_Armature.h"

#include "app/Format.h"
#include "app/GameRandom.h"
#include "enemies/FlyingCoin.h"
#include "kestrel/audio.h"

#include <algorithm>

using namespace kestrel;

namespace {
constexpr int kLoudestMultiKill = 8;
constexpr float kScatterRadius = 60;
constexpr int kDoublePayStage = 5;
} // namespace

KillReward KillReward::of(int maxBlood, int littlePassIndex) {
    // Integer division rounds down: health 250 gives 2 coins worth 10 each, 20 in all, while 500
    // or more gives 5 coins worth 20.
    const int v = std::clamp(maxBlood, 100, 500);
    KillReward r;
    r.coins = v / 100;
    r.worth = v / 25;
    // Doubling comes after the clamp and changes only the worth, so the top payout is 5 coins
    // worth 40.
    if (littlePassIndex == kDoublePayStage) r.worth *= 2;
    return r;
}

KillReward Enemy_Armature::killReward() const {
    return KillReward::of(maxBlood, mainScene.link().stageNumber());
}

void Enemy_Armature::playKillEffect() {
    if (!mainScene) return;
    BattleLink& battle = mainScene.link();
    const int chain = battle.nextKillChain();
    // Longer chains repeat the last sound: a chain of 12 plays number 8.
    Audio::shared().playSound(fmt("sound1/sound/MultiKill_%d_BL.ogg", std::min(chain, kLoudestMultiKill)));

    const KillReward reward = killReward();
    const Vec2 centre = getPosition() + Vec2(bodyWidth / 2, bodyHeight / 2);
    for (int i = 0; i < reward.coins; ++i) {
        // Two separate statements fix which draw goes to x and which to y; C++ leaves the order of
        // constructor arguments in parentheses unspecified.
        const float r1 = game_random::signedUniform();
        const float r2 = game_random::signedUniform();
        const Vec2 scatter = centre + Vec2(kScatterRadius * r1, kScatterRadius * r2);
        FlyingCoin::launch(mainScene, centre, scatter, cashTarget, reward.worth);
    }
}
