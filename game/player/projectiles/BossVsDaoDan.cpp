/*
 * Grows a spinning sprite by a fixed amount per frame and hurts the vehicle once the scale passes
 * a threshold, with no collision test against the vehicle.
 */
#include "player/projectiles/BossVsDaoDan.h"

#include "kestrel/actions.h"
#include "player/effects/BloodLayer.h"

using namespace kestrel;

Ptr<BossVsDaoDan> BossVsDaoDan::create(Vec2 position) {
    Ptr<BossVsDaoDan> m(new BossVsDaoDan());
    return m->init("bossVsDaoDan1.png", position) ? m : nullptr;
}

bool BossVsDaoDan::init(const std::string& picture, Vec2 position) {
    Ptr<SheetFrame> frame = findPicture(picture);
    // In front of everything in the battle: it is coming at the player's face.
    if (!frame || !initWithPosition(position, 1000)) return false;
    setFrame(frame);
    setScale(kStartScale);
    perform(actions::forever(actions::spin(kSpinSeconds, 360)));
    startUpdates();
    return true;
}

// Growth counts frames, not seconds: from 0.3 at 0.003 a frame, passing 0.8 takes about 167
// frames.
void BossVsDaoDan::update(float) {
    setScale(getScale() + growth);
    if (getScale() <= impactScale) return;
    BloodLayer::create();
    hurtVehicle(impactDamage);
    removeQuietly();
}
