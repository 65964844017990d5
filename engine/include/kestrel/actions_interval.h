#pragma once
// Timed changes of one node: delay, move, scale, fade, rotate, cubic Bézier and jump. "To" actions end
// exactly on their goal; "By" actions move relative to wherever the node is, so they compose with
// other moves and with direct position writes made between steps.
#include "kestrel/action.h"
#include "kestrel/geometry.h"

#include <cstdint>

namespace kestrel {

class Wait : public TimedAction {
public:
    static Ptr<Wait> create(float seconds);
    void update(float) override {}
    Ptr<Action> clone() const override;

protected:
    explicit Wait(float d) : TimedAction(d) {}
};

// Straight line from where the node is at the start to an absolute position, ending exactly on it.
class Glide : public TimedAction {
public:
    static Ptr<Glide> create(float duration, Vec2 position);
    void start(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    Glide(float d, Vec2 p) : TimedAction(d), end_(p) {}
    Vec2 start_, end_;
};

// Moves by a delta. Each step adds only the change since the previous step to the node's current
// position, so two moves, or a move and per-frame setPosition calls, add up.
class Shift : public TimedAction {
public:
    static Ptr<Shift> create(float duration, Vec2 delta);
    void start(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    Shift(float d, Vec2 delta) : TimedAction(d), delta_(delta) {}
    Vec2 delta_, start_, previous_;
};

class Zoom : public TimedAction {
public:
    static Ptr<Zoom> create(float duration, float scale);
    static Ptr<Zoom> create(float duration, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    Zoom(float d, float sx, float sy) : TimedAction(d), goalX_(sx), goalY_(sy) {}
    float goalX_, goalY_;
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Multiplies the scale the node has at the start.
class Stretch : public Zoom {
public:
    static Ptr<Stretch> create(float duration, float factor);
    static Ptr<Stretch> create(float duration, float factorX, float factorY);
    void start(Node* target) override;
    Ptr<Action> clone() const override;

protected:
    Stretch(float d, float fx, float fy) : Zoom(d, fx, fy) {}
};

// Opacity (0..255) from its value at the start to a goal.
class Fade : public TimedAction {
public:
    static Ptr<Fade> create(float duration, std::uint8_t opacity);
    void start(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    Fade(float d, std::uint8_t o) : TimedAction(d), goal_(o) {}
    std::uint8_t goal_;
    std::uint8_t start_ = 255;
};

class Appear : public Fade {
public:
    static Ptr<Appear> create(float duration);
    Ptr<Action> clone() const override;

protected:
    explicit Appear(float d) : Fade(d, 255) {}
};

class Vanish : public Fade {
public:
    static Ptr<Vanish> create(float duration);
    Ptr<Action> clone() const override;

protected:
    explicit Vanish(float d) : Fade(d, 0) {}
};

// Turns both rotation skews to a goal along the shorter way round; ends on the goal (or the goal plus
// a whole turn when the short way crosses it).
class Turn : public TimedAction {
public:
    static Ptr<Turn> create(float duration, float degrees);
    static Ptr<Turn> create(float duration, float degreesX, float degreesY);
    void start(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    Turn(float d, float gx, float gy) : TimedAction(d), goalX_(gx), goalY_(gy) {}
    float goalX_, goalY_;
    float startX_ = 0, startY_ = 0, endX_ = 0, endY_ = 0;
};

// Adds an angle to each rotation skew separately, so a node mirrored by a skew of 180 stays mirrored.
class Spin : public TimedAction {
public:
    static Ptr<Spin> create(float duration, float degrees);
    static Ptr<Spin> create(float duration, float degreesX, float degreesY);
    void start(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    Spin(float d, float dx, float dy) : TimedAction(d), deltaX_(dx), deltaY_(dy) {}
    float deltaX_, deltaY_;
    float startX_ = 0, startY_ = 0;
};

// Cubic Bézier relative to the start position: control points and end are offsets from it. Composes
// with other moves like Shift.
class Swoop : public TimedAction {
public:
    static Ptr<Swoop> create(float duration, Vec2 control1, Vec2 control2, Vec2 end);
    void start(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    Swoop(float d, Vec2 c1, Vec2 c2, Vec2 e) : TimedAction(d), c1_(c1), c2_(c2), end_(e) {}
    Vec2 c1_, c2_, end_, start_, previous_;
};

// Cubic Bézier through absolute control points, ending exactly on the absolute end point.
class Curve : public TimedAction {
public:
    static Ptr<Curve> create(float duration, Vec2 control1, Vec2 control2, Vec2 end);
    void start(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    Curve(float d, Vec2 c1, Vec2 c2, Vec2 e) : TimedAction(d), c1_(c1), c2_(c2), end_(e) {}
    Vec2 c1_, c2_, end_, start_;
};

// Hops along a straight move: `jumps` parabolic arcs of the given height. Relative, like Shift.
class Hop : public TimedAction {
public:
    static Ptr<Hop> create(float duration, Vec2 delta, float height, int jumps);
    void start(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    Hop(float d, Vec2 delta, float h, int n) : TimedAction(d), delta_(delta), height_(h), jumps_(n) {}
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_, previous_;
};

// Hops to an absolute position, ending exactly on it.
class Leap : public TimedAction {
public:
    static Ptr<Leap> create(float duration, Vec2 position, float height, int jumps);
    void start(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    Leap(float d, Vec2 p, float h, int n) : TimedAction(d), end_(p), height_(h), jumps_(n) {}
    Vec2 end_;
    float height_;
    int jumps_;
    Vec2 start_;
};

namespace actions {

// Factories: the actions of this header by what they do.
inline Ptr<Wait> wait(float seconds) { return Wait::create(seconds); }
inline Ptr<Glide> glide(float duration, Vec2 position) { return Glide::create(duration, position); }
inline Ptr<Shift> shift(float duration, Vec2 delta) { return Shift::create(duration, delta); }
inline Ptr<Zoom> zoom(float duration, float scale) { return Zoom::create(duration, scale); }
inline Ptr<Zoom> zoom(float duration, float scaleX, float scaleY) {
    return Zoom::create(duration, scaleX, scaleY);
}
inline Ptr<Stretch> stretch(float duration, float factor) { return Stretch::create(duration, factor); }
inline Ptr<Stretch> stretch(float duration, float factorX, float factorY) {
    return Stretch::create(duration, factorX, factorY);
}
inline Ptr<Fade> fade(float duration, std::uint8_t opacity) { return Fade::create(duration, opacity); }
inline Ptr<Appear> appear(float duration) { return Appear::create(duration); }
inline Ptr<Vanish> vanish(float duration) { return Vanish::create(duration); }
inline Ptr<Turn> turn(float duration, float degrees) { return Turn::create(duration, degrees); }
inline Ptr<Turn> turn(float duration, float degreesX, float degreesY) {
    return Turn::create(duration, degreesX, degreesY);
}
inline Ptr<Spin> spin(float duration, float degrees) { return Spin::create(duration, degrees); }
inline Ptr<Spin> spin(float duration, float degreesX, float degreesY) {
    return Spin::create(duration, degreesX, degreesY);
}
inline Ptr<Curve> curve(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return Curve::create(duration, control1, control2, end);
}
inline Ptr<Swoop> swoop(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return Swoop::create(duration, control1, control2, end);
}
inline Ptr<Leap> leap(float duration, Vec2 position, float height, int jumps) {
    return Leap::create(duration, position, height, jumps);
}
inline Ptr<Hop> hop(float duration, Vec2 delta, float height, int jumps) {
    return Hop::create(duration, delta, height, jumps);
}

} // namespace actions

} // namespace kestrel
