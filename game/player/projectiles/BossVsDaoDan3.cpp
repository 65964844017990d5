/*
 * Reuses the parent's growth and strike with larger numbers and adds a curved flight.
 */
#include "player/projectiles/BossVsDaoDan3.h"

#include "app/GameRandom.h"
#include "kestrel/actions.h"
#include "player/projectiles/HomingSteer.h"

using namespace kestrel;

Ptr<BossVsDaoDan3> BossVsDaoDan3::create(Vec2 position) {
    Ptr<BossVsDaoDan3> m(new BossVsDaoDan3());
    return m->init(position) ? m : nullptr;
}

bool BossVsDaoDan3::init(Vec2 position) {
    // Scale alone decides the strike, wherever the curve has got to: (1.5 - 0.3) / 0.008 is about
    // 150 frames.
    growth = 0.008f;
    impactScale = 1.5f;
    impactDamage = 100;
    if (!BossVsDaoDan::init("dialog_grenade.png", position)) return false;
    float a = 100 * game_random::signedBelowOne();
    float b = 50 * game_random::signedBelowOne();
    scatter = {a, b};
    perform(actions::curve(kFlightSeconds, {400 + a, 360 + b}, {500 + a, 240 + b}, {600 + a, 120 + b}));
    return true;
}
