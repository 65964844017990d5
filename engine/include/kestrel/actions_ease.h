#pragma once
// Eases: reshape the progress of a timed action (back, power and sine curves). Every curve maps 0 to
// exactly 0 and 1 to exactly 1, so an eased move still ends exactly where the plain one would.
#include "kestrel/action.h"

namespace kestrel {

class Eased : public TimedAction {
public:
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;
    TimedAction* getInner() const { return inner_.get(); }
    // The curve itself: progress in [0, 1] to eased progress (which may leave [0, 1] in between).
    virtual float ease(float t) const = 0;

protected:
    explicit Eased(TimedAction* inner);
    Ptr<TimedAction> inner_;
};

// Pulls back first, then rushes to the end.
class BackIn : public Eased {
public:
    static Ptr<BackIn> create(TimedAction* inner);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    using Eased::Eased;
};

// Overshoots the end, then settles on it.
class BackOut : public Eased {
public:
    static Ptr<BackOut> create(TimedAction* inner);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    using Eased::Eased;
};

class BackInOut : public Eased {
public:
    static Ptr<BackInOut> create(TimedAction* inner);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    using Eased::Eased;
};

// t^rate.
class PowerIn : public Eased {
public:
    static Ptr<PowerIn> create(TimedAction* inner, float rate);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    PowerIn(TimedAction* inner, float rate) : Eased(inner), rate_(rate) {}
    float rate_;
};

// t^(1/rate).
class PowerOut : public Eased {
public:
    static Ptr<PowerOut> create(TimedAction* inner, float rate);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    PowerOut(TimedAction* inner, float rate) : Eased(inner), rate_(rate) {}
    float rate_;
};

class PowerInOut : public Eased {
public:
    static Ptr<PowerInOut> create(TimedAction* inner, float rate);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    PowerInOut(TimedAction* inner, float rate) : Eased(inner), rate_(rate) {}
    float rate_;
};

class SineIn : public Eased {
public:
    static Ptr<SineIn> create(TimedAction* inner);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    using Eased::Eased;
};

class SineOut : public Eased {
public:
    static Ptr<SineOut> create(TimedAction* inner);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    using Eased::Eased;
};

class SineInOut : public Eased {
public:
    static Ptr<SineInOut> create(TimedAction* inner);
    float ease(float t) const override;
    Ptr<Action> clone() const override;

protected:
    using Eased::Eased;
};

namespace ease {

// Factories: the actions of this header by what they do.
inline Ptr<BackIn> backIn(TimedAction* inner) { return BackIn::create(inner); }
inline Ptr<BackOut> backOut(TimedAction* inner) { return BackOut::create(inner); }
inline Ptr<BackInOut> backInOut(TimedAction* inner) { return BackInOut::create(inner); }
inline Ptr<PowerIn> powerIn(TimedAction* inner, float rate) { return PowerIn::create(inner, rate); }
inline Ptr<PowerOut> powerOut(TimedAction* inner, float rate) { return PowerOut::create(inner, rate); }
inline Ptr<PowerInOut> powerInOut(TimedAction* inner, float rate) { return PowerInOut::create(inner, rate); }
inline Ptr<SineIn> sineIn(TimedAction* inner) { return SineIn::create(inner); }
inline Ptr<SineOut> sineOut(TimedAction* inner) { return SineOut::create(inner); }
inline Ptr<SineInOut> sineInOut(TimedAction* inner) { return SineInOut::create(inner); }

} // namespace ease

} // namespace kestrel
