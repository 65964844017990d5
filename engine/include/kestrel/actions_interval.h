#pragma once
// Timed changes of one node: delay, move, scale, fade, rotate, cubic Bézier and jump. "To" actions end
// exactly on their goal; "By" actions move relative to wherever the node is, so they compose with
// other moves and with direct position writes made between steps.
#include "kestrel/action.h"
#include "kestrel/geometry.h"

#include <cstdint>

namespace kestrel {

class DelayTime : public IntervalAction {
public:
    static Ptr<DelayTime> create(float seconds);
    void update(float) override {}
    Ptr<Action> clone() const override;

protected:
    explicit DelayTime(float d) : IntervalAction(d) {}
};

// Straight line from where the node is at the start to an absolute position, ending exactly on it.
class MoveTo : public IntervalAction {
public:
    static Ptr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    MoveTo(float d, Vec2 p) : IntervalAction(d), end_(p) {}
    Vec2 start_, end_;
};

// Moves by a delta. Each step adds only the change since the previous step to the node's current
// position, so two moves, or a move and per-frame setPosition calls, add up.
class MoveBy : public IntervalAction {
public:
    static Ptr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    MoveBy(float d, Vec2 delta) : IntervalAction(d), delta_(delta) {}
    Vec2 delta_, start_, previous_;
};

class ScaleTo : public IntervalAction {
public:
    static Ptr<ScaleTo> create(float duration, float scale);
    static Ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), goalX_(sx), goalY_(sy) {}
    float goalX_, goalY_;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the scale the node has at the start.
class ScaleBy : public ScaleTo {
public:
    static Ptr<ScaleBy> create(float duration, float factor);
    static Ptr<ScaleBy> create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override;

protected:
    ScaleBy(float d, float fx, float fy) : ScaleTo(d, fx, fy) {}
};

// Opacity (0..255) from its value at the start to a goal.
class FadeTo : public IntervalAction {
public:
    static Ptr<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    FadeTo(float d, std::uint8_t o) : IntervalAction(d), goal_(o) {}
    std::uint8_t goal_;
    std::uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static Ptr<FadeIn> create(float duration);
    Ptr<Action> clone() const override;

protected:
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};

class FadeOut : public FadeTo {
public:
    static Ptr<FadeOut> create(float duration);
    Ptr<Action> clone() const override;

protected:
    explicit FadeOut(float d) : FadeTo(d, 0) {}
};

// Turns both rotation skews to a goal along the shorter way round; ends on the goal (or the goal plus
// a whole turn when the short way crosses it).
class RotateTo : public IntervalAction {
public:
    static Ptr<RotateTo> create(float duration, float degrees);
    static Ptr<RotateTo> create(float duration, float degreesX, float degreesY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    RotateTo(float d, float gx, float gy) : IntervalAction(d), goalX_(gx), goalY_(gy) {}
    float goalX_, goalY_;
    float startX_ = 0, startY_ = 0, endX_ = 0, endY_ = 0;
};

// Adds an angle to each rotation skew separately, so a node mirrored by a skew of 180 stays mirrored.
class RotateBy : public IntervalAction {
public:
    static Ptr<RotateBy> create(float duration, float degrees);
    static Ptr<RotateBy> create(float duration, float degreesX, float degreesY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    RotateBy(float d, float dx, float dy) : IntervalAction(d), deltaX_(dx), deltaY_(dy) {}
    float deltaX_, deltaY_;
    float startX_ = 0, startY_ = 0;
};

// Cubic Bézier relative to the start position: control points and end are offsets from it. Composes
// with other moves like MoveBy.
class BezierBy : public IntervalAction {
public:
    static Ptr<BezierBy> create(float duration, Vec2 control1, Vec2 control2, Vec2 end);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    BezierBy(float d, Vec2 c1, Vec2 c2, Vec2 e) : IntervalAction(d), c1_(c1), c2_(c2), end_(e) {}
    Vec2 c1_, c2_, end_, start_, previous_;
};

// Cubic Bézier through absolute control points, ending exactly on the absolute end point.
class BezierTo : public IntervalAction {
public:
    static Ptr<BezierTo> create(float duration, Vec2 control1, Vec2 control2, Vec2 end);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    BezierTo(float d, Vec2 c1, Vec2 c2, Vec2 e) : IntervalAction(d), c1_(c1), c2_(c2), end_(e) {}
    Vec2 c1_, c2_, end_, start_;
};

// Hops along a straight move: `jumps` parabolic arcs of the given height. Relative, like MoveBy.
class JumpBy : public IntervalAction {
public:
    static Ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    JumpBy(float d, Vec2 delta, float h, int n) : IntervalAction(d), delta_(delta), height_(h), jumps_(n) {}
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_, previous_;
};

// Hops to an absolute position, ending exactly on it.
class JumpTo : public IntervalAction {
public:
    static Ptr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    JumpTo(float d, Vec2 p, float h, int n) : IntervalAction(d), end_(p), height_(h), jumps_(n) {}
    Vec2 end_;
    float height_;
    int jumps_;
    Vec2 start_;
};

} // namespace kestrel
