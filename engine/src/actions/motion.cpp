// Delay and the position actions.
#include "kestrel/actions_interval.h"

#include "kestrel/node.h"

#include <algorithm>
#include <cmath>

namespace kestrel {
namespace {
// Relative moves: fold in whatever moved the node since our last write, then place it at the start
// (so adjusted) plus the offset for this progress. With no outside writes the end is start + offset
// in one addition, which keeps whole-number moves exact.
void placeRelative(Node* n, Vec2& start, Vec2& previous, Vec2 offset) {
    start += n->getPosition() - previous;
    n->setPosition(start + offset);
    previous = n->getPosition();
}

float cubic(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// Height of the hops at progress t: `jumps` arcs, each a parabola peaking at `height`.
float hop(float t, float height, int jumps) {
    if (jumps <= 0) return 0;
    float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    if (frac < 0) frac += 1;
    return height * 4 * frac * (1 - frac);
}
} // namespace

// ---- DelayTime ----

Ptr<DelayTime> DelayTime::create(float seconds) { return Ptr<DelayTime>(new DelayTime(seconds)); }
Ptr<Action> DelayTime::clone() const { return Ptr<Action>(new DelayTime(duration_)); }

// ---- MoveTo / MoveBy ----

Ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return Ptr<MoveTo>(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    target_->setPosition(t == 1 ? end_ : start_ + (end_ - start_) * t);
}

Ptr<Action> MoveTo::clone() const { return Ptr<Action>(new MoveTo(duration_, end_)); }

Ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) { return Ptr<MoveBy>(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) placeRelative(target_, start_, previous_, delta_ * t);
}

Ptr<Action> MoveBy::clone() const { return Ptr<Action>(new MoveBy(duration_, delta_)); }

// ---- BezierBy / BezierTo ----

Ptr<BezierBy> BezierBy::create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return Ptr<BezierBy>(new BezierBy(duration, control1, control2, end));
}

void BezierBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_) return;
    Vec2 offset = t == 1 ? end_ : Vec2(cubic(0, c1_.x, c2_.x, end_.x, t), cubic(0, c1_.y, c2_.y, end_.y, t));
    placeRelative(target_, start_, previous_, offset);
}

Ptr<Action> BezierBy::clone() const { return Ptr<Action>(new BezierBy(duration_, c1_, c2_, end_)); }

Ptr<BezierTo> BezierTo::create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return Ptr<BezierTo>(new BezierTo(duration, control1, control2, end));
}

void BezierTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    if (!target_) return;
    if (t == 1) {
        target_->setPosition(end_);
        return;
    }
    target_->setPosition(
        {cubic(start_.x, c1_.x, c2_.x, end_.x, t), cubic(start_.y, c1_.y, c2_.y, end_.y, t)});
}

Ptr<Action> BezierTo::clone() const { return Ptr<Action>(new BezierTo(duration_, c1_, c2_, end_)); }

// ---- JumpBy / JumpTo ----

Ptr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return Ptr<JumpBy>(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    Vec2 offset = t == 1 ? delta_ : Vec2(delta_.x * t, delta_.y * t + hop(t, height_, jumps_));
    placeRelative(target_, start_, previous_, offset);
}

Ptr<Action> JumpBy::clone() const { return Ptr<Action>(new JumpBy(duration_, delta_, height_, jumps_)); }

Ptr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return Ptr<JumpTo>(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    if (t == 1) {
        target_->setPosition(end_);
        return;
    }
    Vec2 p = start_ + (end_ - start_) * t;
    target_->setPosition({p.x, p.y + hop(t, height_, jumps_)});
}

Ptr<Action> JumpTo::clone() const { return Ptr<Action>(new JumpTo(duration_, end_, height_, jumps_)); }

} // namespace kestrel
