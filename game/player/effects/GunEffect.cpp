/*
 * Returns a flash already set to play but without a parent, so the caller's Ptr alone holds it
 * until added.
 */
#include "player/effects/GunEffect.h"

#include "player/effects/EffectPlayback.h"

using namespace kestrel;

Ptr<GunEffect> GunEffect::create(int kind) {
    Ptr<GunEffect> effect(new GunEffect());
    effect->setScale(kind == 0 ? 0.7f : 0.4f);
    effect->setZOrder(kZOrder);
    playOnceThenRemove(effect, kind);
    return effect;
}
