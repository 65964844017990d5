#include "enemies/FlyingCoin.h"

#include "app/Pictures.h"
#include "battle/MainScene.h"
#include "enemies/EnemyHooks.h"
#include "kestrel/actions.h"

using namespace kestrel;

namespace {
constexpr int kCoinZ = 10003;
constexpr float kCoinScale = 0.7f;
constexpr float kScatterSpeed = 100; // points per second
constexpr float kFlightSpeed = 700;
} // namespace

Ptr<FlyingCoin> FlyingCoin::launch(MainScene& scene, Vec2 from, Vec2 scatter, Vec2 target, int worth) {
    Ptr<FlyingCoin> coin(new FlyingCoin());
    // Without its picture the coin is an empty sprite: unseen, but it still flies and pays.
    pictures::show(coin, "cash.png");
    coin->scene_ = &scene;
    coin->worth_ = worth;
    coin->setScale(kCoinScale);
    coin->setPosition(from);
    FlyingCoin* self = coin.get(); // the actions die with the coin, so they may name it
    coin->runAction(Sequence::create({MoveTo::create(from.distance(scatter) / kScatterSpeed, scatter),
                                      MoveTo::create(scatter.distance(target) / kFlightSpeed, target),
                                      CallFunc::create([self] { self->pay(); }), FadeOut::create(0.3f),
                                      RemoveSelf::create()}));
    scene.addChild(coin, kCoinZ);
    return coin;
}

void FlyingCoin::pay() {
    MainScene* scene = scene_.get();
    if (paid_ || !scene) return;
    paid_ = true;
    if (auto& addMoney = EnemyHooks::shared().addMoney) addMoney(*scene, worth_);
    scene->earnedMoney += worth_;
}
