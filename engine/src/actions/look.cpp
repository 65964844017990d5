// Scale, opacity and rotation actions.
#include "kestrel/actions_interval.h"

#include "kestrel/node.h"

#include <algorithm>
#include <cmath>

namespace kestrel {
namespace {
// At t == 1 it returns b itself, since a + (b - a) can miss b by a rounding error.
float lerp(float a, float b, float t) { return t == 1 ? b : a + (b - a) * t; }

// The goal seen from `start` the short way round, as the goal plus whole turns.
float nearestTurn(float start, float goal) {
    // The remainder lies within -180 to 180, which is the short way round. From 350 to 10 it is
    // 20, so reached is 370 and the result is 10 + 360 = 370. Building on the goal rather than
    // returning reached keeps rounding errors out of the final angle.
    float diff = std::remainder(goal - start, 360.0f);
    float reached = start + diff;
    return goal + 360.0f * std::nearbyint((reached - goal) / 360.0f);
}
} // namespace

// ---- Zoom / Stretch ----

Ptr<Zoom> Zoom::create(float duration, float scale) { return create(duration, scale, scale); }
Ptr<Zoom> Zoom::create(float duration, float scaleX, float scaleY) {
    return Ptr<Zoom>(new Zoom(duration, scaleX, scaleY));
}

// Reads the scale when the action starts, not when it is created, so earlier changes to the node
// count. The end values are kept apart from the goals because Stretch replaces them.
void Zoom::start(Node* target) {
    TimedAction::start(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    endX_ = goalX_;
    endY_ = goalY_;
}

void Zoom::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

// Copies the goals only; start and end values are set afresh when the clone starts.
Ptr<Action> Zoom::clone() const { return Ptr<Action>(new Zoom(duration_, goalX_, goalY_)); }

Ptr<Stretch> Stretch::create(float duration, float factor) { return create(duration, factor, factor); }
Ptr<Stretch> Stretch::create(float duration, float factorX, float factorY) {
    return Ptr<Stretch>(new Stretch(duration, factorX, factorY));
}

// Here the goals are factors: a scale of 2 with factor 1.5 ends at 3. Zoom::start must run first,
// as it reads the starting scale and sets ends that are then overwritten.
void Stretch::start(Node* target) {
    Zoom::start(target);
    endX_ = startX_ * goalX_;
    endY_ = startY_ * goalY_;
}

Ptr<Action> Stretch::clone() const { return Ptr<Action>(new Stretch(duration_, goalX_, goalY_)); }

// ---- Fade / Appear / Vanish ----

Ptr<Fade> Fade::create(float duration, std::uint8_t opacity) {
    return Ptr<Fade>(new Fade(duration, opacity));
}

void Fade::start(Node* target) {
    TimedAction::start(target);
    start_ = target->getOpacity();
}

void Fade::update(float t) {
    if (!target_) return;
    // Sets the goal directly, skipping the float arithmetic and rounding.
    if (t == 1) {
        target_->setOpacity(goal_);
        return;
    }
    // Eases may overshoot: keep within 0..255.
    float v = std::clamp(lerp(start_, goal_, t), 0.0f, 255.0f);
    // Rounds to nearest rather than cutting off: halfway from 0 to 255 is 127.5, which becomes
    // 128.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(v)));
}

Ptr<Action> Fade::clone() const { return Ptr<Action>(new Fade(duration_, goal_)); }

Ptr<Appear> Appear::create(float duration) { return Ptr<Appear>(new Appear(duration)); }
Ptr<Action> Appear::clone() const { return Ptr<Action>(new Appear(duration_)); }

Ptr<Vanish> Vanish::create(float duration) { return Ptr<Vanish>(new Vanish(duration)); }
Ptr<Action> Vanish::clone() const { return Ptr<Action>(new Vanish(duration_)); }

// ---- Turn / Spin ----

Ptr<Turn> Turn::create(float duration, float degrees) { return create(duration, degrees, degrees); }
Ptr<Turn> Turn::create(float duration, float degreesX, float degreesY) {
    return Ptr<Turn>(new Turn(duration, degreesX, degreesY));
}

// Each axis picks its own short way, so with different starting angles the two may turn in
// opposite directions.
void Turn::start(Node* target) {
    TimedAction::start(target);
    startX_ = target->getRotationSkewX();
    startY_ = target->getRotationSkewY();
    endX_ = nearestTurn(startX_, goalX_);
    endY_ = nearestTurn(startY_, goalY_);
}

void Turn::update(float t) {
    if (!target_) return;
    target_->setRotationSkewX(lerp(startX_, endX_, t));
    target_->setRotationSkewY(lerp(startY_, endY_, t));
}

Ptr<Action> Turn::clone() const { return Ptr<Action>(new Turn(duration_, goalX_, goalY_)); }

Ptr<Spin> Spin::create(float duration, float degrees) { return create(duration, degrees, degrees); }
Ptr<Spin> Spin::create(float duration, float degreesX, float degreesY) {
    return Ptr<Spin>(new Spin(duration, degreesX, degreesY));
}

// Unlike Turn, the angles are added to the start as they are, so 720 makes two full turns.
void Spin::start(Node* target) {
    TimedAction::start(target);
    startX_ = target->getRotationSkewX();
    startY_ = target->getRotationSkewY();
}

void Spin::update(float t) {
    if (!target_) return;
    // Works from the stored start each time instead of adding small steps, so errors do not build
    // up over frames.
    target_->setRotationSkewX(lerp(startX_, startX_ + deltaX_, t));
    target_->setRotationSkewY(lerp(startY_, startY_ + deltaY_, t));
}

Ptr<Action> Spin::clone() const { return Ptr<Action>(new Spin(duration_, deltaX_, deltaY_)); }

} // namespace kestrel
