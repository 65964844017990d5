/*
 * Builds the missile's burst and does all its harm at once: init joins the battle layer, shakes
 * it, strikes the blast rectangle and plays the sound in one call. Only the picture lasts longer,
 * seven frames of 0.1 s, after which the sprite detaches itself.
 */
#include "player/support/CarDaoDan_Explode.h"

#include "app/Format.h"
#include "app/Global.h"
#include "app/Pictures.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "player/support/BattleShake.h"

#include <cmath>

using namespace kestrel;

namespace {
constexpr const char* kFrames = "zhandoujidaodan/ZhanDouji_DaoDanExplode2_%d.png";
constexpr int kFrameCount = 7;
constexpr float kFrameSeconds = 0.1f;
const Vec2 kAnchor{0.5f, 0.3f};
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeStrength = 3;
constexpr float kDepthBase = 500; // lower on the field draws in front
constexpr const char* kSound = "sound1/sound/daZhaoExplode.ogg";
} // namespace

Ptr<CarDaoDan_Explode> CarDaoDan_Explode::create(Vec2 position) {
    return create(position, Global::instance()->mainScene);
}

Ptr<CarDaoDan_Explode> CarDaoDan_Explode::create(Vec2 position, const BattleHandle& battle) {
    Ptr<CarDaoDan_Explode> burst(new CarDaoDan_Explode());
    burst->init(position, battle);
    return burst;
}

void CarDaoDan_Explode::init(Vec2 position, const BattleHandle& battle) {
    pictures::show(this, fmt(kFrames, 1));
    setPivot(kAnchor);
    setPosition(position);
    perform(
        actions::series({actions::playFlipbook(pictures::frames(kFrames, 1, kFrameCount, kFrameSeconds, 1)),
                         actions::detach()}));
    // The depth comes from the height: y = 174.5 gives 325.5, cut to 325, while a burst at y = 100
    // gets 400 and covers it. Without a layer the sprite joins nothing, but the blast and the
    // sound below still happen.
    if (Node* scene = battle.link().battleLayer())
        scene->addChild(this, static_cast<int>(std::trunc(kDepthBase - position.y)));
    shakeBattle(battle.link(), kShakeSeconds, kShakeStrength);
    battle.link().collisionWithBomb(kBlastRect, kDamage);
    Audio::shared().playSound(kSound);
}
