#pragma once
// BattleEffects: what one battle keeps to make its many short-lived effects cheap: finished damage
// numbers, coins, hit marks and muzzle flashes parked for reuse, and the flipbooks its effects play
// over and over. Owned by the battle scene, emptied when it leaves; reached through
// BattleLink::effects(), which is null where there is no battle (effects are then built fresh).
#include "kestrel/flipbook.h"
#include "kestrel/ref.h"
#include "kestrel/ui_widgets.h"
#include "player/effects/NodePool.h"

#include <array>
#include <string>
#include <vector>

class FlyingCoin;
class MainCarHurtEffect;
class BulletEffect;

class BattleEffects {
public:
    BattleEffects();
    ~BattleEffects();
    BattleEffects(const BattleEffects&) = delete;
    BattleEffects& operator=(const BattleEffects&) = delete;

    // Frames first..last of a "%d" pattern (as pictures::frames), built once per battle.
    kestrel::Flipbook* frames(const char* pattern, int first, int last, float delay, int loops);

    NodePool<kestrel::ui::DigitLabel> hurtNumbers;
    NodePool<FlyingCoin> coins;
    NodePool<MainCarHurtEffect> hitMarks;
    // By the flash's kind (the movement it plays), so a reused flash starts from that movement's end.
    static constexpr int kMuzzleFlashKinds = 3;
    std::array<NodePool<BulletEffect>, kMuzzleFlashKinds> muzzleFlashes;

    // Lets every parked node and cached flipbook go.
    void clear();

private:
    struct CachedFrames {
        std::string pattern;
        int first, last, loops;
        float delay;
        kestrel::Ptr<kestrel::Flipbook> flipbook;
    };
    std::vector<CachedFrames> frames_;
};

// Back to the state of a newly built node of its class as the effects build them: at the origin,
// unscaled, unturned, opaque, visible, white, untagged, unnamed and not paused.
void resetPooledNode(kestrel::Node& node);
