/*
 * Drops the fighter's bomb by a fixed step each frame until it passes landY, then lets it stick,
 * burn and explode. update() drives the fall and land() hands over to a timed action series, which
 * creates the explosion and detaches the bomb. The invincibility state received at creation is
 * only carried along for that explosion.
 */
#include "player/support/ZhanDouji_DaoDan.h"

#include "app/Global.h"
#include "app/Pictures.h"
#include "kestrel/actions.h"
#include "kestrel/flipbook.h"
#include "player/support/BattleShake.h"
#include "player/support/ZhanDouji_DaoDan_Explode.h"

using namespace kestrel;

namespace {
constexpr const char* kFalling = "zhandoujidaodan/ZhanDouji_DaoDan1.png";
constexpr const char* kStuck = "zhandoujidaodan/ZhanDouji_DaoDan2.png";
constexpr const char* kFire = "zhandoujidaodan/ZhanDouji_DaoDanExplode1_%d.png";
constexpr int kFireFrames = 5;
constexpr float kFireFrameSeconds = 0.07f;
// After the fire has played, the bomb waits this long before it goes off.
constexpr float kFuseSeconds = 0.4f;
constexpr float kScale = 0.8f;
constexpr int kZ = 380;
constexpr float kLandShakeSeconds = 0.2f;
constexpr float kLandShakeStrength = 5;
constexpr float kLandSkid = 6;
const Vec2 kExplosionOffset{20, -10};
} // namespace

// This overload reads the vehicle's invincibility at the moment of the call. The fighter uses the
// other one, passing the value it noted before the strike began.
Ptr<ZhanDouji_DaoDan> ZhanDouji_DaoDan::create(Vec2 position) {
    const BattleHandle& battle = Global::instance()->mainScene;
    return create(position, battle, battle.link().vehicleView().isWudi);
}

Ptr<ZhanDouji_DaoDan> ZhanDouji_DaoDan::create(Vec2 position, const BattleHandle& link, bool wudiBefore) {
    Ptr<ZhanDouji_DaoDan> bomb(new ZhanDouji_DaoDan());
    bomb->init(position, link, wudiBefore);
    return bomb;
}

void ZhanDouji_DaoDan::init(Vec2 position, const BattleHandle& link, bool wasWudi) {
    battle = link;
    wudiBefore = wasWudi;
    pictures::show(this, kFalling);
    setPosition(position);
    setScale(kScale);
    if (Node* scene = battle.link().battleLayer()) scene->addChild(this, kZ);
    startUpdates();
}

void ZhanDouji_DaoDan::update(float) {
    setPosition(getPosition() - step);
    if (getPositionY() < landY) land();
}

void ZhanDouji_DaoDan::land() {
    // Ending the updates here keeps the next frame from landing the bomb a second time.
    stopUpdates();
    landed = true;
    shakeBattle(battle.link(), kLandShakeSeconds, kLandShakeStrength);
    setPositionX(getPositionX() + kLandSkid);
    pictures::show(this, kStuck);

    // Measured after the switch to the stuck picture, so the fire is placed by that picture. As a
    // child, the fire uses the bomb's own coordinates: a size of 60 by 90 puts it at (40, 25).
    const Size size = this->size();
    Ptr<Sprite> fire = Sprite::create();
    fire->setPosition(size.width * 2 / 3, size.height / 2 - 20);
    fire->perform(actions::playFlipbook(pictures::frames(kFire, 1, kFireFrames, kFireFrameSeconds, 1)));
    addChild(fire);

    // Timed on the bomb, not on the fire's frames, so the strike keeps its rhythm whatever the art.
    const float fireSeconds = kFireFrames * kFireFrameSeconds;
    // Five frames of 0.07 s plus the 0.4 s fuse put the explosion 0.75 s after landing. The call
    // precedes the detach because it still reads the bomb's position, battle and wudiBefore.
    perform(actions::series({actions::wait(fireSeconds), actions::wait(kFuseSeconds), actions::call([this] {
                                 ZhanDouji_DaoDan_Explode::create(getPosition() + kExplosionOffset, battle,
                                                                  wudiBefore);
                             }),
                             actions::detach()}));
}
