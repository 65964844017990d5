/*
 * Sends a coin through one action series: scatter, flight, payment, fade, departure. A parked coin
 * is reused when the battle has one, otherwise a new one is built. Leaving parks the coin again,
 * so launch has to reset whatever the last flight left behind.
 */
#include "enemies/FlyingCoin.h"

#include "app/Pictures.h"
#include "kestrel/actions.h"
#include "player/effects/BattleEffects.h"

using namespace kestrel;

namespace {
constexpr int kCoinZ = 10003;
constexpr float kCoinScale = 0.7f;
constexpr float kScatterSpeed = 100; // points per second
constexpr float kFlightSpeed = 700;
} // namespace

Ptr<FlyingCoin> FlyingCoin::launch(const BattleHandle& battle, Vec2 from, Vec2 scatter, Vec2 target,
                                   int worth) {
    Node* layer = battle.link().battleLayer();
    if (!layer) return nullptr;
    BattleEffects* kept = battle.link().effects();
    Ptr<FlyingCoin> coin = kept ? kept->coins.take() : nullptr;
    if (coin) {
        resetPooledNode(*coin);
        // Left true from the last flight, this would make pay return without crediting anything.
        coin->paid_ = false;
    } else {
        coin = Ptr<FlyingCoin>(new FlyingCoin());
        // Without its picture the coin is an empty sprite: unseen, but it still flies and pays.
        pictures::show(coin, "cash.png");
    }
    coin->battle_ = battle;
    coin->worth_ = worth;
    coin->setScale(kCoinScale);
    coin->setPosition(from);
    FlyingCoin* self = coin.get(); // the actions die with the coin, so they may name it
    // Dividing distance by speed keeps the pace constant: 50 points of scatter take 0.5 s, and 350
    // points of flight also take 0.5 s.
    coin->perform(actions::series({actions::glide(from.distance(scatter) / kScatterSpeed, scatter),
                                   actions::glide(scatter.distance(target) / kFlightSpeed, target),
                                   actions::call([self] { self->pay(); }), actions::vanish(0.3f),
                                   actions::call([self] { self->leave(); })}));
    layer->addChild(coin, kCoinZ);
    return coin;
}

void FlyingCoin::leave() {
    // The layer may hold the last reference; this one keeps the coin alive until it is parked.
    Ptr<FlyingCoin> keep(this);
    removeFromParent();
    if (battle_)
        if (BattleEffects* kept = battle_.link().effects()) kept->coins.park(this);
    battle_ = BattleHandle();
}

void FlyingCoin::pay() {
    if (paid_ || !battle_) return;
    paid_ = true;
    battle_.link().creditCoin(worth_);
}
