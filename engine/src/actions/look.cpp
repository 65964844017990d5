// Scale, opacity and rotation actions.
#include "kestrel/actions_interval.h"

#include "kestrel/node.h"

#include <algorithm>
#include <cmath>

namespace kestrel {
namespace {
float lerp(float a, float b, float t) { return t == 1 ? b : a + (b - a) * t; }

// The goal seen from `start` the short way round, as the goal plus whole turns.
float nearestTurn(float start, float goal) {
    float diff = std::remainder(goal - start, 360.0f);
    float reached = start + diff;
    return goal + 360.0f * std::nearbyint((reached - goal) / 360.0f);
}
} // namespace

// ---- ScaleTo / ScaleBy ----

Ptr<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
Ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return Ptr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    endX_ = goalX_;
    endY_ = goalY_;
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

Ptr<Action> ScaleTo::clone() const { return Ptr<Action>(new ScaleTo(duration_, goalX_, goalY_)); }

Ptr<ScaleBy> ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }
Ptr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return Ptr<ScaleBy>(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * goalX_;
    endY_ = startY_ * goalY_;
}

Ptr<Action> ScaleBy::clone() const { return Ptr<Action>(new ScaleBy(duration_, goalX_, goalY_)); }

// ---- FadeTo / FadeIn / FadeOut ----

Ptr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return Ptr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    if (t == 1) {
        target_->setOpacity(goal_);
        return;
    }
    // Eases may overshoot: keep within 0..255.
    float v = std::clamp(lerp(start_, goal_, t), 0.0f, 255.0f);
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(v)));
}

Ptr<Action> FadeTo::clone() const { return Ptr<Action>(new FadeTo(duration_, goal_)); }

Ptr<FadeIn> FadeIn::create(float duration) { return Ptr<FadeIn>(new FadeIn(duration)); }
Ptr<Action> FadeIn::clone() const { return Ptr<Action>(new FadeIn(duration_)); }

Ptr<FadeOut> FadeOut::create(float duration) { return Ptr<FadeOut>(new FadeOut(duration)); }
Ptr<Action> FadeOut::clone() const { return Ptr<Action>(new FadeOut(duration_)); }

// ---- RotateTo / RotateBy ----

Ptr<RotateTo> RotateTo::create(float duration, float degrees) { return create(duration, degrees, degrees); }
Ptr<RotateTo> RotateTo::create(float duration, float degreesX, float degreesY) {
    return Ptr<RotateTo>(new RotateTo(duration, degreesX, degreesY));
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getRotationSkewX();
    startY_ = target->getRotationSkewY();
    endX_ = nearestTurn(startX_, goalX_);
    endY_ = nearestTurn(startY_, goalY_);
}

void RotateTo::update(float t) {
    if (!target_) return;
    target_->setRotationSkewX(lerp(startX_, endX_, t));
    target_->setRotationSkewY(lerp(startY_, endY_, t));
}

Ptr<Action> RotateTo::clone() const { return Ptr<Action>(new RotateTo(duration_, goalX_, goalY_)); }

Ptr<RotateBy> RotateBy::create(float duration, float degrees) { return create(duration, degrees, degrees); }
Ptr<RotateBy> RotateBy::create(float duration, float degreesX, float degreesY) {
    return Ptr<RotateBy>(new RotateBy(duration, degreesX, degreesY));
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getRotationSkewX();
    startY_ = target->getRotationSkewY();
}

void RotateBy::update(float t) {
    if (!target_) return;
    target_->setRotationSkewX(lerp(startX_, startX_ + deltaX_, t));
    target_->setRotationSkewY(lerp(startY_, startY_ + deltaY_, t));
}

Ptr<Action> RotateBy::clone() const { return Ptr<Action>(new RotateBy(duration_, deltaX_, deltaY_)); }

} // namespace kestrel
