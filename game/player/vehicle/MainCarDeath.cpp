// The vehicle's death sequence and its revive.
#include "player/vehicle/MainCar.h"

#include "app/GameRandom.h"
#include "app/Shake.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"

#include <cstdlib>
#include <vector>

using namespace kestrel;

namespace {
constexpr int kDeathBlasts = 5;
} // namespace

void MainCar::runDeathSequence() {
    isDead = true;
    isWudi = true;
    Audio::shared().playSound("sound1/sound/se_ohno.ogg");
    isStartAttack(false);
    perform(Shake::create(0.5f, 10, false));

    // The battle runs the blasts, so they go on whatever the vehicle's own actions do.
    Weak<MainCar> self(this);
    std::vector<Ptr<FiniteAction>> steps;
    for (int i = 1; i <= kDeathBlasts; ++i) {
        steps.push_back(actions::wait(0.5f));
        const bool last = i == kDeathBlasts;
        steps.push_back(actions::call([self, last] {
            MainCar* car = self.get();
            if (!car) return;
            car->deathBlast();
            if (last) car->requestRevive();
        }));
    }
    Node* runner = scene() ? scene() : this;
    runner->perform(actions::series(steps));
}

void MainCar::deathBlast() {
    const float u = game_random::signedUniform();
    const float v = game_random::signedUniform();
    battle.link().explodeBoss(this, Vec2(u * bodyWidth * 0.5f, v * bodyHeight * 0.5f));
}

void MainCar::requestRevive() {
    ++reviveRequests;
    battle.link().showReviveOffer();
}

void MainCar::revive() {
    isWudi = false;
    isDead = false;
    isStartAttack(true);
    nowBlood = maxBlood;
    hongShown = 0;
    battle.link().addHongSpr(false);
    showHealth();
    // After the heal: a victory that was waiting saves the vehicle's health for the next stage.
    battle.link().spawnPendingWave();
    haltActions();
    startBob();
    perform(actions::glide(1, Vec2(500, 155)));
    // The smoke clears; the stage stays, so it returns only once the vehicle has been healed.
    for (int slot = 0; slot < 4; ++slot)
        emptySmoke(slot);
}
