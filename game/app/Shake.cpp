/*
 * Throws a node to a new random spot around its starting position on each update and settles it
 * when stopped. start() records that position for update() and stop(), and clone() copies the
 * settings but not the recorded position.
 */
#include "app/Shake.h"

#include "app/GameRandom.h"
#include "kestrel/node.h"

#include <cstdlib>

kestrel::Ptr<Shake> Shake::create(float duration, float strength, bool toOrigin) {
    return createWithStrength(duration, strength, strength, toOrigin);
}

kestrel::Ptr<Shake> Shake::createWithStrength(float duration, float sx, float sy, bool toOrigin) {
    return kestrel::Ptr<Shake>(new Shake(duration, sx, sy, toOrigin));
}

Shake::Shake(float duration, float sx, float sy, bool toOrigin)
    : TimedAction(duration), strengthX_(sx), strengthY_(sy), toOrigin_(toOrigin) {}

void Shake::start(kestrel::Node* target) {
    TimedAction::start(target);
    start_ = target->getPosition();
}

void Shake::update(float t) {
    if (!target_) return;
    // With strength 10, a random 0.75 gives 5, and t = 0.5 halves it to 2.5. Offsets are taken
    // from start_, not from the current position, so they never add up into a drift.
    float x = start_.x + (game_random::uniform() * 2 * strengthX_ - strengthX_) * t;
    float y = start_.y + (game_random::uniform() * 2 * strengthY_ - strengthY_) * t;
    target_->setPosition(x, y);
}

void Shake::stop() {
    if (target_) target_->setPosition(toOrigin_ ? kestrel::Vec2() : start_);
    TimedAction::stop();
}

kestrel::Ptr<kestrel::Action> Shake::clone() const {
    return kestrel::Ptr<kestrel::Action>(new Shake(duration_, strengthX_, strengthY_, toOrigin_));
}
