/*
 * Wraps a timed action and bends the progress it receives. Eased passes start and stop on to the
 * inner action, and its update() sends progress through the subclass's ease() curve first. Each
 * curve runs from 0 to 1, and clone() copies the inner action along with the curve.
 */
#include "kestrel/actions_ease.h"

#include "kestrel/log.h"

#include <cmath>
#include <numbers>

namespace kestrel {
namespace {
constexpr float kBack = 1.70158f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

// Gives null for a null inner action. The local Ptr keeps the clone alive until the returned one
// holds it.
template <class T> Ptr<TimedAction> cloneInner(const Ptr<T>& inner) {
    if (!inner) return nullptr;
    Ptr<Action> c = inner->clone();
    return Ptr<TimedAction>(dynamic_cast<TimedAction*>(c.get()));
}

// The curves are only evaluated inside (0, 1); the ends are pinned.
template <class F> float pinned(float t, F curve) {
    if (t <= 0) return 0;
    // The exact 1 matters: actions such as Fade test for t == 1 to land precisely on their goal.
    if (t >= 1) return 1;
    return curve(t);
}
} // namespace

// Takes over the inner action's duration, or 0 when there is none.
Eased::Eased(TimedAction* inner) : TimedAction(inner ? inner->getDuration() : 0), inner_(inner) {
    if (!inner) log::warnOnce("actions", "ease without an action to ease: does nothing");
}

void Eased::start(Node* target) {
    TimedAction::start(target);
    if (inner_) inner_->start(target);
}

void Eased::stop() {
    // An inner action without a target is not running, so it is not stopped again.
    if (inner_ && inner_->getTarget()) inner_->stop();
    TimedAction::stop();
}

// Back curves leave the range 0 to 1 and run backwards for a while, so the inner action must cope
// with both.
void Eased::update(float t) {
    if (inner_) inner_->update(ease(t));
}

// ---- back ----

Ptr<BackIn> BackIn::create(TimedAction* inner) { return Ptr<BackIn>(new BackIn(inner)); }
float BackIn::ease(float t) const {
    // Negative until x reaches about 0.63, with its lowest point near -0.1 at x = 0.42: the action
    // first backs away from its goal.
    return pinned(t, [](float x) { return x * x * ((kBack + 1) * x - kBack); });
}
Ptr<Action> BackIn::clone() const { return Ptr<Action>(new BackIn(cloneInner(inner_).get())); }

Ptr<BackOut> BackOut::create(TimedAction* inner) { return Ptr<BackOut>(new BackOut(inner)); }
float BackOut::ease(float t) const {
    // BackIn mirrored: at 0.5 it gives about 1.088, passing the goal before settling on it.
    return pinned(t, [](float x) {
        x -= 1;
        return x * x * ((kBack + 1) * x + kBack) + 1;
    });
}
Ptr<Action> BackOut::clone() const { return Ptr<Action>(new BackOut(cloneInner(inner_).get())); }

Ptr<BackInOut> BackInOut::create(TimedAction* inner) { return Ptr<BackInOut>(new BackInOut(inner)); }
float BackInOut::ease(float t) const {
    return pinned(t, [](float x) {
        // The larger constant makes up for the halving below, so the overshoot stays near 0.1 at
        // both ends.
        constexpr float s = kBack * 1.525f;
        x *= 2;
        if (x < 1) return x * x * ((s + 1) * x - s) / 2;
        x -= 2;
        return x * x * ((s + 1) * x + s) / 2 + 1;
    });
}
Ptr<Action> BackInOut::clone() const { return Ptr<Action>(new BackInOut(cloneInner(inner_).get())); }

// ---- power ----

Ptr<PowerIn> PowerIn::create(TimedAction* inner, float rate) {
    return Ptr<PowerIn>(new PowerIn(inner, rate));
}
float PowerIn::ease(float t) const {
    return pinned(t, [this](float x) { return std::pow(x, rate_); });
}
Ptr<Action> PowerIn::clone() const { return Ptr<Action>(new PowerIn(cloneInner(inner_).get(), rate_)); }

Ptr<PowerOut> PowerOut::create(TimedAction* inner, float rate) {
    return Ptr<PowerOut>(new PowerOut(inner, rate));
}
float PowerOut::ease(float t) const {
    // Rate 0 falls back to linear, avoiding a division by zero. Rate 2 turns 0.25 into 0.5.
    return pinned(t, [this](float x) { return rate_ == 0 ? x : std::pow(x, 1 / rate_); });
}
Ptr<Action> PowerOut::clone() const { return Ptr<Action>(new PowerOut(cloneInner(inner_).get(), rate_)); }

Ptr<PowerInOut> PowerInOut::create(TimedAction* inner, float rate) {
    return Ptr<PowerInOut>(new PowerInOut(inner, rate));
}
float PowerInOut::ease(float t) const {
    // Two mirrored halves meeting at 0.5: with rate 2, 0.25 gives 0.125 and 0.75 gives 0.875.
    return pinned(t, [this](float x) {
        x *= 2;
        if (x < 1) return 0.5f * std::pow(x, rate_);
        return 1.0f - 0.5f * std::pow(2 - x, rate_);
    });
}
Ptr<Action> PowerInOut::clone() const { return Ptr<Action>(new PowerInOut(cloneInner(inner_).get(), rate_)); }

// ---- sine ----

Ptr<SineIn> SineIn::create(TimedAction* inner) { return Ptr<SineIn>(new SineIn(inner)); }
float SineIn::ease(float t) const {
    return pinned(t, [](float x) { return 1 - std::cos(x * kHalfPi); });
}
Ptr<Action> SineIn::clone() const { return Ptr<Action>(new SineIn(cloneInner(inner_).get())); }

Ptr<SineOut> SineOut::create(TimedAction* inner) { return Ptr<SineOut>(new SineOut(inner)); }
float SineOut::ease(float t) const {
    return pinned(t, [](float x) { return std::sin(x * kHalfPi); });
}
Ptr<Action> SineOut::clone() const { return Ptr<Action>(new SineOut(cloneInner(inner_).get())); }

Ptr<SineInOut> SineInOut::create(TimedAction* inner) { return Ptr<SineInOut>(new SineInOut(inner)); }
float SineInOut::ease(float t) const {
    // Slow at both ends: 0.25 gives about 0.146 and 0.5 gives 0.5.
    return pinned(t, [](float x) { return -0.5f * (std::cos(std::numbers::pi_v<float> * x) - 1); });
}
Ptr<Action> SineInOut::clone() const { return Ptr<Action>(new SineInOut(cloneInner(inner_).get())); }

} // namespace kestrel
