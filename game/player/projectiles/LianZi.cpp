#include "player/projectiles/LianZi.h"

#include "kestrel/actions.h"

using namespace kestrel;

Ptr<LianZi> LianZi::create(Vec2 position) {
    Ptr<LianZi> m(new LianZi());
    return m->init(position) ? m : nullptr;
}

bool LianZi::init(Vec2 position) {
    Ptr<Animation> frames = findFrames("lianzi_%d.png", 1, 4, kFrameSeconds, 1);
    if (!frames || !initWithoutPosition()) return false;
    hitPoints = kHitPoints;
    setPosition(position);
    setScaleX(0.5f);
    if (Node* s = battle.link().battleLayer()) s->addChild(this, kZ);
    setSpriteFrame(frames->getFrames().front().get());
    runAction(Sequence::create({Animate::create(frames), CallFunc::create([this] { takeHold(); })}));
    return true;
}

void LianZi::takeHold() {
    holding = true;
    if (Ptr<SpriteFrame> last = findPicture("lianzi_4.png")) setSpriteFrame(last);
    battle.link().chainHolds(kDrainSeconds);
    if (onTookHold) onTookHold();
}
