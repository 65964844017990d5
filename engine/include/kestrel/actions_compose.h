#pragma once
// Actions made of other actions: Series, Together, Repeat, Forever and OnNode. They count
// time in frames and hand every leftover frame on, so a chain ends on exactly the frame that the sum
// of its parts gives, and an instant part runs in the same step as the end of the part before it.
//
// One rule makes chains that start with instant parts read naturally: instant parts that run on a
// step's own time (nothing ended before them in that step) use that step up. So
// Series(Call, Wait(1), Call) calls on steps 1 and 61, and a Forever of it keeps a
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

class CompositeAction : public TimedAction {
public:
    static constexpr double kNotDone = -1;

    void start(Node* target) override;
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
    explicit CompositeAction(float duration) : TimedAction(duration) { kind_ = Kind::Composite; }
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
class Series : public CompositeAction {
public:
    static Ptr<Series> create(std::initializer_list<Action*> actions);
    static Ptr<Series> create(const std::vector<Action*>& actions);
    static Ptr<Series> create(const std::vector<Ptr<FiniteAction>>& actions);
    bool isZeroLength() const override;
    Ptr<Action> clone() const override;
    std::size_t size() const { return parts_.size(); }

protected:
    explicit Series(std::vector<Ptr<FiniteAction>> parts);
    void restart() override;
    double advance(double frames, bool fresh) override;
    void stopParts() override;
    std::vector<Ptr<FiniteAction>> parts_;
    std::size_t index_ = 0;
    bool partStarted_ = false;
};

// Runs its parts together; ends with the last of them. Null entries are skipped.
class Together : public CompositeAction {
public:
    static Ptr<Together> create(std::initializer_list<Action*> actions);
    static Ptr<Together> create(const std::vector<Action*>& actions);
    static Ptr<Together> create(const std::vector<Ptr<FiniteAction>>& actions);
    bool isZeroLength() const override;
    Ptr<Action> clone() const override;

protected:
    explicit Together(std::vector<Ptr<FiniteAction>> parts);
    void restart() override;
    double advance(double frames, bool fresh) override;
    void stopParts() override;
    std::vector<Ptr<FiniteAction>> parts_;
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
    Repeat(FiniteAction* inner, unsigned times);
    void restart() override;
    double advance(double frames, bool fresh) override;
    void stopParts() override;
    Ptr<FiniteAction> inner_;
    unsigned times_;
    unsigned count_ = 0;
    bool innerStarted_ = false;
};

// Runs an action again and again until stopped. getDuration() is one round. An inner action that
// takes no time runs once per step.
class Forever : public CompositeAction {
public:
    static Ptr<Forever> create(Action* action);
    bool isZeroLength() const override { return false; }
    Ptr<Action> clone() const override;
    std::uint64_t getRounds() const { return rounds_; }

protected:
    explicit Forever(FiniteAction* inner);
    void restart() override;
    double advance(double frames, bool fresh) override;
    void stopParts() override;
    Ptr<FiniteAction> inner_;
    bool innerStarted_ = false;
    std::uint64_t rounds_ = 0;
};

// Runs an action on another node, timed as part of whatever runs this one. The other node is kept
// alive as long as this action is.
class OnNode : public CompositeAction {
public:
    static Ptr<OnNode> create(Node* target, Action* action);
    bool isZeroLength() const override;
    Ptr<Action> clone() const override;
    Node* otherNode() const { return other_.get(); }

protected:
    OnNode(Node* other, FiniteAction* inner);
    void restart() override;
    double advance(double frames, bool fresh) override;
    void stopParts() override;
    Ptr<Node> other_;
    Ptr<FiniteAction> inner_;
    bool innerRunning_ = false;
};

namespace actions {

// Factories: the actions of this header by what they do.
inline Ptr<Series> series(std::initializer_list<Action*> parts) { return Series::create(parts); }
inline Ptr<Series> series(const std::vector<Action*>& parts) { return Series::create(parts); }
inline Ptr<Series> series(const std::vector<Ptr<FiniteAction>>& parts) { return Series::create(parts); }
inline Ptr<Together> together(std::initializer_list<Action*> parts) { return Together::create(parts); }
inline Ptr<Together> together(const std::vector<Action*>& parts) { return Together::create(parts); }
inline Ptr<Together> together(const std::vector<Ptr<FiniteAction>>& parts) { return Together::create(parts); }
inline Ptr<Repeat> repeat(Action* action, unsigned times) { return Repeat::create(action, times); }
inline Ptr<Forever> forever(Action* action) { return Forever::create(action); }
inline Ptr<OnNode> onNode(Node* target, Action* action) { return OnNode::create(target, action); }

} // namespace actions

} // namespace kestrel
