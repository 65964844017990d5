/*
 * Plays the throw once and takes hold from a callback at the end of the series, so nothing is
 * drained or slowed while the chain is still flying.
 */
#include "player/projectiles/LianZi.h"

#include "kestrel/actions.h"

using namespace kestrel;

Ptr<LianZi> LianZi::create(Vec2 position) {
    Ptr<LianZi> m(new LianZi());
    return m->init(position) ? m : nullptr;
}

bool LianZi::init(Vec2 position) {
    Ptr<Flipbook> frames = findFrames("lianzi_%d.png", 1, 4, kFrameSeconds, 1);
    if (!frames) return false;
    // Its first frame first: the body the player's shots must find is the chain's own picture.
    setFrame(frames->getFrames().front().get());
    if (!initWithoutPosition()) return false;
    hitPoints = kHitPoints;
    setPosition(position);
    setScaleX(0.5f);
    if (Node* s = battle.link().battleLayer()) s->addChild(this, kZ);
    // Four frames of 0.2 s put the hold about 0.8 s after the throw.
    perform(actions::series({actions::playFlipbook(frames), actions::call([this] { takeHold(); })}));
    return true;
}

void LianZi::takeHold() {
    // An unset throwerAlive counts as alive. The hold is in force before onTookHold runs, so the
    // callback can rely on it.
    if (hasLeft() || (throwerAlive && !throwerAlive())) return;
    holding = true;
    if (Ptr<SheetFrame> last = findPicture("lianzi_4.png")) setFrame(last);
    battle.link().chainHolds(kDrainSeconds);
    if (onTookHold) onTookHold();
}
