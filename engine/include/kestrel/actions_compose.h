#pragma once
// Actions made of other actions: Sequence, Spawn, Repeat, RepeatForever and TargetedAction. They count
// time in frames and hand every leftover frame on, so a chain ends on exactly the frame that the sum
// of its parts gives, and an instant part runs in the same step as the end of the part before it.
//
// One rule makes chains that start with instant parts read naturally: instant parts that run on a
// step's own time (nothing ended before them in that step) use that step up. So
// Sequence(CallFunc, DelayTime(1), CallFunc) calls on steps 1 and 61, and a RepeatForever of it keeps a
// 60-step period.
//
// A part belongs to one running action at a time (it keeps its own progress); clone() it to use the
// same action in two places at once.
#include "kestrel/action.h"
#include "kestrel/node.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kestrel {

class CompositeAction : public IntervalAction {
public:
    static constexpr double kNotDone = -1;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    // Driven by progress (under an ease): runs the parts up to t of the duration. Time never runs
    // backwards, and progress past 1 (a back ease's overshoot) finishes it.
    void update(float t) override;
    // Steps by a number of frames. `fresh` says whether they are the step's own time or time left over
    // by an action that ended earlier in the step. Returns the leftover frames when it finished in this
    // call, else kNotDone.
    double advanceFrames(double frames, bool fresh);
    // True when it takes no time at all (its parts are all instant or of zero duration).
    virtual bool isZeroLength() const = 0;

protected:
    explicit CompositeAction(float duration) : IntervalAction(duration) {}
    // Resets the bookkeeping of a new run (the target is already set).
    virtual void restart() = 0;
    virtual double advance(double frames, bool fresh) = 0;
    // Stops the parts that are running.
    virtual void stopParts() = 0;
    // Changes whenever a run starts or stops, so a loop can tell that a callback stopped it.
    unsigned runId() const { return run_; }

private:
    unsigned run_ = 0;
    double fed_ = 0;
    bool done_ = false;
};

// Runs its parts one after the other. Null entries are skipped.
class Sequence : public CompositeAction {
public:
    static Ptr<Sequence> create(std::initializer_list<Action*> actions);
    static Ptr<Sequence> create(const std::vector<Action*>& actions);
    static Ptr<Sequence> create(const std::vector<Ptr<FiniteTimeAction>>& actions);
    bool isZeroLength() const override;
    Ptr<Action> clone() const override;
    std::size_t size() const { return parts_.size(); }

protected:
    explicit Sequence(std::vector<Ptr<FiniteTimeAction>> parts);
    void restart() override;
    double advance(double frames, bool fresh) override;
    void stopParts() override;
    std::vector<Ptr<FiniteTimeAction>> parts_;
    std::size_t index_ = 0;
    bool partStarted_ = false;
};

// Runs its parts together; ends with the last of them. Null entries are skipped.
class Spawn : public CompositeAction {
public:
    static Ptr<Spawn> create(std::initializer_list<Action*> actions);
    static Ptr<Spawn> create(const std::vector<Action*>& actions);
    static Ptr<Spawn> create(const std::vector<Ptr<FiniteTimeAction>>& actions);
    bool isZeroLength() const override;
    Ptr<Action> clone() const override;

protected:
    explicit Spawn(std::vector<Ptr<FiniteTimeAction>> parts);
    void restart() override;
    double advance(double frames, bool fresh) override;
    void stopParts() override;
    std::vector<Ptr<FiniteTimeAction>> parts_;
    std::vector<char> running_; // started and not yet ended, per part
};

// Runs an action a number of times, each run starting where the previous one left the node.
class Repeat : public CompositeAction {
public:
    static Ptr<Repeat> create(Action* action, unsigned times);
    bool isZeroLength() const override;
    Ptr<Action> clone() const override;
    unsigned getTimes() const { return times_; }

protected:
    Repeat(FiniteTimeAction* inner, unsigned times);
    void restart() override;
    double advance(double frames, bool fresh) override;
    void stopParts() override;
    Ptr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned count_ = 0;
    bool innerStarted_ = false;
};

// Runs an action again and again until stopped. getDuration() is one round. An inner action that
// takes no time runs once per step.
class RepeatForever : public CompositeAction {
public:
    static Ptr<RepeatForever> create(Action* action);
    bool isZeroLength() const override { return false; }
    Ptr<Action> clone() const override;
    std::uint64_t getRounds() const { return rounds_; }

protected:
    explicit RepeatForever(FiniteTimeAction* inner);
    void restart() override;
    double advance(double frames, bool fresh) override;
    void stopParts() override;
    Ptr<FiniteTimeAction> inner_;
    bool innerStarted_ = false;
    std::uint64_t rounds_ = 0;
};

// Runs an action on another node, timed as part of whatever runs this one. The other node is kept
// alive as long as this action is.
class TargetedAction : public CompositeAction {
public:
    static Ptr<TargetedAction> create(Node* target, Action* action);
    bool isZeroLength() const override;
    Ptr<Action> clone() const override;
    Node* getForcedTarget() const { return other_.get(); }

protected:
    TargetedAction(Node* other, FiniteTimeAction* inner);
    void restart() override;
    double advance(double frames, bool fresh) override;
    void stopParts() override;
    Ptr<Node> other_;
    Ptr<FiniteTimeAction> inner_;
    bool innerRunning_ = false;
};

} // namespace kestrel
