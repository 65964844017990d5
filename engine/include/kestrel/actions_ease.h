#pragma once
// Eases: reshape the progress of a timed action (back, power and sine curves). Every curve maps 0 to
// exactly 0 and 1 to exactly 1, so an eased move still ends exactly where the plain one would.
#include "kestrel/action.h"

namespace kestrel {

class ActionEase : public IntervalAction {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    IntervalAction* getInner() const { return inner_.get(); }
    // The curve itself: progress in [0, 1] to eased progress (which may leave [0, 1] in between).
    virtual float ease(float t) const = 0;

protected:
    explicit ActionEase(IntervalAction* inner);
    Ptr<IntervalAction> inner_;
};

// Pulls back first, then rushes to the end.
class EaseBackIn : public ActionEase {
public:
    static Ptr<EaseBackIn> create(IntervalAction* inner);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    using ActionEase::ActionEase;
};

// Overshoots the end, then settles on it.
class EaseBackOut : public ActionEase {
public:
    static Ptr<EaseBackOut> create(IntervalAction* inner);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    using ActionEase::ActionEase;
};

class EaseBackInOut : public ActionEase {
public:
    static Ptr<EaseBackInOut> create(IntervalAction* inner);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    using ActionEase::ActionEase;
};

// t^rate.
class EaseIn : public ActionEase {
public:
    static Ptr<EaseIn> create(IntervalAction* inner, float rate);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    EaseIn(IntervalAction* inner, float rate) : ActionEase(inner), rate_(rate) {}
    float rate_;
};

// t^(1/rate).
class EaseOut : public ActionEase {
public:
    static Ptr<EaseOut> create(IntervalAction* inner, float rate);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    EaseOut(IntervalAction* inner, float rate) : ActionEase(inner), rate_(rate) {}
    float rate_;
};

class EaseInOut : public ActionEase {
public:
    static Ptr<EaseInOut> create(IntervalAction* inner, float rate);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    EaseInOut(IntervalAction* inner, float rate) : ActionEase(inner), rate_(rate) {}
    float rate_;
};

class EaseSineIn : public ActionEase {
public:
    static Ptr<EaseSineIn> create(IntervalAction* inner);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    using ActionEase::ActionEase;
};

class EaseSineOut : public ActionEase {
public:
    static Ptr<EaseSineOut> create(IntervalAction* inner);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    using ActionEase::ActionEase;
};

class EaseSineInOut : public ActionEase {
public:
    static Ptr<EaseSineInOut> create(IntervalAction* inner);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    using ActionEase::ActionEase;
};

} // namespace kestrel
