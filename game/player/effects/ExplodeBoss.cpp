/*
 * Places an enlarged blast under the given parent and leaves its playing and removal to
 * playOnceThenRemove, with movement 0.
 */
#include "player/effects/ExplodeBoss.h"

#include "player/effects/EffectPlayback.h"

using namespace kestrel;

Ptr<ExplodeBoss> ExplodeBoss::create(Node* parent, Vec2 position) {
    if (!parent) return nullptr;
    Ptr<ExplodeBoss> boom(new ExplodeBoss());
    boom->setPosition(position);
    boom->setScale(1.5f);
    parent->addChild(boom, kZOrder);
    playOnceThenRemove(boom, 0);
    return boom;
}
