/*
 * Builds a looping flame sprite and hands it back unattached; the frames are looked up first, so a
 * failed lookup returns null before anything is placed or played.
 */
#include "player/projectiles/BossFireEffect.h"

#include "kestrel/flipbook.h"
#include "player/projectiles/DaoDan.h"

using namespace kestrel;

Ptr<BossFireEffect> BossFireEffect::create(Vec2 position) {
    Ptr<BossFireEffect> f(new BossFireEffect());
    return f->init(position) ? f : nullptr;
}

bool BossFireEffect::init(Vec2 position) {
    Ptr<Flipbook> frames = DaoDan::findFrames("boss24_fireEffect_%d.png", 1, 8, 0.1f, -1);
    if (!frames) return false;
    setFrame(frames->getFrames().front().get());
    setPosition(position);
    setScale(2, 0.8f);
    perform(actions::playFlipbook(frames));
    return true;
}
