/*
 * Plays the blast of the fighter's strike and applies its effects to the battle. All the effects
 * happen inside init(), in a fixed order: the node joins the battle layer, the battle shakes, the
 * enemies take their damage, and only then may the vehicle's cover end. After that update() merely
 * counts frames until the bomb can be used again.
 */
#include "player/support/ZhanDouji_DaoDan_Explode.h"

#include "app/Format.h"
#include "app/Global.h"
#include "app/Pictures.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "kestrel/flipbook.h"
#include "player/support/BattleShake.h"

using namespace kestrel;

namespace {
constexpr const char* kFrames = "zhandoujidaodan/ZhanDouji_DaoDanExplode2_%d.png";
constexpr int kFrameCount = 7;
constexpr float kFrameSeconds = 0.1f;
constexpr float kScale = 1.6f;
const Vec2 kAnchor{0.5f, 0.3f};
constexpr int kZ = 998;
constexpr float kShakeSeconds = 0.8f;
constexpr float kShakeStrength = 5;
constexpr const char* kSound = "sound1/sound/daZhaoExplode.ogg";
} // namespace

Ptr<ZhanDouji_DaoDan_Explode> ZhanDouji_DaoDan_Explode::create(Vec2 position) {
    const BattleHandle& battle = Global::instance()->mainScene;
    // A vehicle that is invincible at this moment counts as invincible before the strike, so
    // endInvincibility() will leave it so.
    return create(position, battle, battle.link().vehicleView().isWudi);
}

Ptr<ZhanDouji_DaoDan_Explode> ZhanDouji_DaoDan_Explode::create(Vec2 position, const BattleHandle& link,
                                                               bool wudiBefore) {
    Ptr<ZhanDouji_DaoDan_Explode> blast(new ZhanDouji_DaoDan_Explode());
    blast->init(position, link, wudiBefore);
    return blast;
}

void ZhanDouji_DaoDan_Explode::init(Vec2 position, const BattleHandle& link, bool wudiBefore) {
    battle = link;
    pictures::show(this, fmt(kFrames, 1));
    setScale(kScale);
    setPivot(kAnchor);
    setPosition(position);
    perform(actions::playFlipbook(pictures::frames(kFrames, 1, kFrameCount, kFrameSeconds, 1)));
    if (Node* scene = battle.link().battleLayer()) scene->addChild(this, kZ);
    shakeBattle(battle.link(), kShakeSeconds, kShakeStrength);
    // Must precede endInvincibility(): the damage may start the victory, which that method checks.
    battle.link().EnemyHurtOfZDJ();
    endInvincibility(wudiBefore);
    Audio::shared().playSound(kSound);
    startUpdates();
}

void ZhanDouji_DaoDan_Explode::endInvincibility(bool wudiBefore) {
    // The strike's cover ends, but the vehicle stays invincible if it was before the strike, and so
    // does it once the victory banner has begun: the strike may just have killed the last enemy.
    if (wudiBefore || battle.link().victoryStarted()) return;
    battle.link().setVehicleInvincible(false);
}

void ZhanDouji_DaoDan_Explode::update(float) {
    frames += 1;
    // The count is raised first, so calls 1 to 49 return here and call 50 goes on.
    if (frames < kReadyFrame) return;
    stopUpdates();
    battle.link().setBombReady();
    removeFromParent();
}
