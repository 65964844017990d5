#include "enemies/FlyingCoin.h"

#include "app/Pictures.h"
#include "kestrel/actions.h"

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
    Ptr<FlyingCoin> coin(new FlyingCoin());
    // Without its picture the coin is an empty sprite: unseen, but it still flies and pays.
    pictures::show(coin, "cash.png");
    coin->battle_ = battle;
    coin->worth_ = worth;
    coin->setScale(kCoinScale);
    coin->setPosition(from);
    FlyingCoin* self = coin.get(); // the actions die with the coin, so they may name it
    coin->runAction(Sequence::create({MoveTo::create(from.distance(scatter) / kScatterSpeed, scatter),
                                      MoveTo::create(scatter.distance(target) / kFlightSpeed, target),
                                      CallFunc::create([self] { self->pay(); }), FadeOut::create(0.3f),
                                      RemoveSelf::create()}));
    layer->addChild(coin, kCoinZ);
    return coin;
}

void FlyingCoin::pay() {
    if (paid_ || !battle_) return;
    paid_ = true;
    battle_.link().creditCoin(worth_);
}
