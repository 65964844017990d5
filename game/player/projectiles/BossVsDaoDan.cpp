#include "player/projectiles/BossVsDaoDan.h"

#include "kestrel/actions.h"
#include "player/effects/BloodLayer.h"

using namespace kestrel;

Ptr<BossVsDaoDan> BossVsDaoDan::create(Vec2 position) {
    Ptr<BossVsDaoDan> m(new BossVsDaoDan());
    return m->init("bossVsDaoDan1.png", position) ? m : nullptr;
}

bool BossVsDaoDan::init(const std::string& picture, Vec2 position) {
    Ptr<SpriteFrame> frame = findPicture(picture);
    // In front of everything in the battle: it is coming at the player's face.
    if (!frame || !initWithPosition(position, 1000)) return false;
    setSpriteFrame(frame);
    setScale(kStartScale);
    runAction(RepeatForever::create(RotateBy::create(kSpinSeconds, 360)));
    scheduleUpdate();
    return true;
}

void BossVsDaoDan::update(float) {
    setScale(getScale() + growth);
    if (getScale() <= impactScale) return;
    BloodLayer::create();
    hurtVehicle(impactDamage);
    removeQuietly();
}
