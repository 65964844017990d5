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
    // Example: with start 10, previous 12 and the node found at 15, start becomes 13, so an
    // outside push of 3 lasts to the end of the move.
    start += n->getPosition() - previous;
    n->setPosition(start + offset);
    // Read back from the node, so that next time only changes made after this write count as
    // outside moves.
    previous = n->getPosition();
}

// Cubic Bezier in one coordinate. The weights add up to 1: t = 0 gives a, t = 1 gives d, and t =
// 0.5 weighs the four by 1/8, 3/8, 3/8 and 1/8.
float cubic(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

// Height of the hops at progress t: `jumps` arcs, each a parabola peaking at `height`.
float hop(float t, float height, int jumps) {
    if (jumps <= 0) return 0;
    // With 2 jumps, t = 0.25 gives 0.5, the top of the first arc, and t = 0.5 gives 0, the landing
    // between the arcs.
    float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    // fmod keeps the sign of its first argument, so a progress below 0 has to be shifted back into
    // the arc.
    if (frac < 0) frac += 1;
    return height * 4 * frac * (1 - frac);
}
} // namespace

// ---- Wait ----

Ptr<Wait> Wait::create(float seconds) { return Ptr<Wait>(new Wait(seconds)); }
Ptr<Action> Wait::clone() const { return Ptr<Action>(new Wait(duration_)); }

// ---- Glide / Shift ----

Ptr<Glide> Glide::create(float duration, Vec2 position) { return Ptr<Glide>(new Glide(duration, position)); }

void Glide::start(Node* target) {
    TimedAction::start(target);
    // Taken at start rather than at creation, so a glide later in a Series sets off from where the
    // earlier parts left the node.
    start_ = target->getPosition();
}

void Glide::update(float t) {
    if (!target_) return;
    // The blend can miss end_ by a rounding, so the last update writes end_ itself. Outside moves
    // are overwritten here, not added as in Shift.
    target_->setPosition(t == 1 ? end_ : start_ + (end_ - start_) * t);
}

Ptr<Action> Glide::clone() const { return Ptr<Action>(new Glide(duration_, end_)); }

Ptr<Shift> Shift::create(float duration, Vec2 delta) { return Ptr<Shift>(new Shift(duration, delta)); }

void Shift::start(Node* target) {
    TimedAction::start(target);
    // Equal at first, so the first placeRelative adds only what moved the node after this point.
    start_ = previous_ = target->getPosition();
}

void Shift::update(float t) {
    // Two shifts on one node add up, since each takes the other's writes for outside moves.
    if (target_) placeRelative(target_, start_, previous_, delta_ * t);
}

Ptr<Action> Shift::clone() const { return Ptr<Action>(new Shift(duration_, delta_)); }

// ---- Swoop / Curve ----

Ptr<Swoop> Swoop::create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return Ptr<Swoop>(new Swoop(duration, control1, control2, end));
}

void Swoop::start(Node* target) {
    TimedAction::start(target);
    start_ = previous_ = target->getPosition();
}

void Swoop::update(float t) {
    if (!target_) return;
    // Control points and end are offsets from the start position, hence the 0 as the curve's first
    // point.
    Vec2 offset = t == 1 ? end_ : Vec2(cubic(0, c1_.x, c2_.x, end_.x, t), cubic(0, c1_.y, c2_.y, end_.y, t));
    placeRelative(target_, start_, previous_, offset);
}

Ptr<Action> Swoop::clone() const { return Ptr<Action>(new Swoop(duration_, c1_, c2_, end_)); }

Ptr<Curve> Curve::create(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return Ptr<Curve>(new Curve(duration, control1, control2, end));
}

void Curve::start(Node* target) {
    TimedAction::start(target);
    start_ = target->getPosition();
}

void Curve::update(float t) {
    if (!target_) return;
    if (t == 1) {
        target_->setPosition(end_);
        return;
    }
    // Here the points are absolute, so the curve begins at start_ itself and outside moves are
    // overwritten.
    target_->setPosition(
        {cubic(start_.x, c1_.x, c2_.x, end_.x, t), cubic(start_.y, c1_.y, c2_.y, end_.y, t)});
}

Ptr<Action> Curve::clone() const { return Ptr<Action>(new Curve(duration_, c1_, c2_, end_)); }

// ---- Hop / Leap ----

Ptr<Hop> Hop::create(float duration, Vec2 delta, float height, int jumps) {
    return Ptr<Hop>(new Hop(duration, delta, height, jumps));
}

void Hop::start(Node* target) {
    TimedAction::start(target);
    start_ = previous_ = target->getPosition();
}

void Hop::update(float t) {
    if (!target_) return;
    // The arc is added to y only: delta (100, 0), height 40 and one jump give (50, 40) at t = 0.5.
    Vec2 offset = t == 1 ? delta_ : Vec2(delta_.x * t, delta_.y * t + hop(t, height_, jumps_));
    placeRelative(target_, start_, previous_, offset);
}

Ptr<Action> Hop::clone() const { return Ptr<Action>(new Hop(duration_, delta_, height_, jumps_)); }

Ptr<Leap> Leap::create(float duration, Vec2 position, float height, int jumps) {
    return Ptr<Leap>(new Leap(duration, position, height, jumps));
}

void Leap::start(Node* target) {
    TimedAction::start(target);
    start_ = target->getPosition();
}

void Leap::update(float t) {
    if (!target_) return;
    if (t == 1) {
        target_->setPosition(end_);
        return;
    }
    Vec2 p = start_ + (end_ - start_) * t;
    target_->setPosition({p.x, p.y + hop(t, height_, jumps_)});
}

Ptr<Action> Leap::clone() const { return Ptr<Action>(new Leap(duration_, end_, height_, jumps_)); }

} // namespace kestrel
