#include "kestrel/actions_ease.h"

#include "kestrel/log.h"

#include <cmath>
#include <numbers>

namespace kestrel {
namespace {
constexpr float kBack = 1.70158f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

template <class T> Ptr<IntervalAction> cloneInner(const Ptr<T>& inner) {
    if (!inner) return nullptr;
    Ptr<Action> c = inner->clone();
    return Ptr<IntervalAction>(dynamic_cast<IntervalAction*>(c.get()));
}

// The curves are only evaluated inside (0, 1); the ends are pinned.
template <class F> float pinned(float t, F curve) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return curve(t);
}
} // namespace

ActionEase::ActionEase(IntervalAction* inner)
    : IntervalAction(inner ? inner->getDuration() : 0), inner_(inner) {
    if (!inner) log::warnOnce("actions", "ease without an action to ease: does nothing");
}

void ActionEase::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_ && inner_->getTarget()) inner_->stop();
    IntervalAction::stop();
}

void ActionEase::update(float t) {
    if (inner_) inner_->update(ease(t));
}

// ---- back ----

Ptr<EaseBackIn> EaseBackIn::create(IntervalAction* inner) { return Ptr<EaseBackIn>(new EaseBackIn(inner)); }
float EaseBackIn::ease(float t) const {
    return pinned(t, [](float x) { return x * x * ((kBack + 1) * x - kBack); });
}
Ptr<Action> EaseBackIn::clone() const { return Ptr<Action>(new EaseBackIn(cloneInner(inner_).get())); }

Ptr<EaseBackOut> EaseBackOut::create(IntervalAction* inner) {
    return Ptr<EaseBackOut>(new EaseBackOut(inner));
}
float EaseBackOut::ease(float t) const {
    return pinned(t, [](float x) {
        x -= 1;
        return x * x * ((kBack + 1) * x + kBack) + 1;
    });
}
Ptr<Action> EaseBackOut::clone() const { return Ptr<Action>(new EaseBackOut(cloneInner(inner_).get())); }

Ptr<EaseBackInOut> EaseBackInOut::create(IntervalAction* inner) {
    return Ptr<EaseBackInOut>(new EaseBackInOut(inner));
}
float EaseBackInOut::ease(float t) const {
    return pinned(t, [](float x) {
        constexpr float s = kBack * 1.525f;
        x *= 2;
        if (x < 1) return x * x * ((s + 1) * x - s) / 2;
        x -= 2;
        return x * x * ((s + 1) * x + s) / 2 + 1;
    });
}
Ptr<Action> EaseBackInOut::clone() const { return Ptr<Action>(new EaseBackInOut(cloneInner(inner_).get())); }

// ---- power ----

Ptr<EaseIn> EaseIn::create(IntervalAction* inner, float rate) { return Ptr<EaseIn>(new EaseIn(inner, rate)); }
float EaseIn::ease(float t) const {
    return pinned(t, [this](float x) { return std::pow(x, rate_); });
}
Ptr<Action> EaseIn::clone() const { return Ptr<Action>(new EaseIn(cloneInner(inner_).get(), rate_)); }

Ptr<EaseOut> EaseOut::create(IntervalAction* inner, float rate) {
    return Ptr<EaseOut>(new EaseOut(inner, rate));
}
float EaseOut::ease(float t) const {
    return pinned(t, [this](float x) { return rate_ == 0 ? x : std::pow(x, 1 / rate_); });
}
Ptr<Action> EaseOut::clone() const { return Ptr<Action>(new EaseOut(cloneInner(inner_).get(), rate_)); }

Ptr<EaseInOut> EaseInOut::create(IntervalAction* inner, float rate) {
    return Ptr<EaseInOut>(new EaseInOut(inner, rate));
}
float EaseInOut::ease(float t) const {
    return pinned(t, [this](float x) {
        x *= 2;
        if (x < 1) return 0.5f * std::pow(x, rate_);
        return 1.0f - 0.5f * std::pow(2 - x, rate_);
    });
}
Ptr<Action> EaseInOut::clone() const { return Ptr<Action>(new EaseInOut(cloneInner(inner_).get(), rate_)); }

// ---- sine ----

Ptr<EaseSineIn> EaseSineIn::create(IntervalAction* inner) { return Ptr<EaseSineIn>(new EaseSineIn(inner)); }
float EaseSineIn::ease(float t) const {
    return pinned(t, [](float x) { return 1 - std::cos(x * kHalfPi); });
}
Ptr<Action> EaseSineIn::clone() const { return Ptr<Action>(new EaseSineIn(cloneInner(inner_).get())); }

Ptr<EaseSineOut> EaseSineOut::create(IntervalAction* inner) {
    return Ptr<EaseSineOut>(new EaseSineOut(inner));
}
float EaseSineOut::ease(float t) const {
    return pinned(t, [](float x) { return std::sin(x * kHalfPi); });
}
Ptr<Action> EaseSineOut::clone() const { return Ptr<Action>(new EaseSineOut(cloneInner(inner_).get())); }

Ptr<EaseSineInOut> EaseSineInOut::create(IntervalAction* inner) {
    return Ptr<EaseSineInOut>(new EaseSineInOut(inner));
}
float EaseSineInOut::ease(float t) const {
    return pinned(t, [](float x) { return -0.5f * (std::cos(std::numbers::pi_v<float> * x) - 1); });
}
Ptr<Action> EaseSineInOut::clone() const { return Ptr<Action>(new EaseSineInOut(cloneInner(inner_).get())); }

} // namespace kestrel
