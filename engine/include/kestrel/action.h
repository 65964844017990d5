#pragma once
// Base classes of actions: timed changes of a node run by the action manager once per frame.
// Timing is counted in frames (seconds x 60) so a duration of k/60 s ends on exactly the k-th step.
#include "kestrel/ref.h"

#include <cstdint>

namespace kestrel {

class Node;

inline constexpr double kFramesPerSecond = 60.0;
// Slack when comparing frame counts, so 0.1f s (6.0000001 frames) still ends on frame 6.
inline constexpr double kFrameEpsilon = 1e-3;

class Action : public Object {
public:
    // Called once, on the action's first step (the target is then running).
    virtual void start(Node* target) { target_ = target; }
    // Called when the action ends or is stopped; the target must not be touched afterwards.
    virtual void stop() { target_ = nullptr; }
    // dt in seconds, already multiplied by the stage's time scale.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // A fresh, unstarted copy (used by repeats and by actions kept for replay).
    virtual Ptr<Action> clone() const = 0;

    Node* getTarget() const { return target_; }
    // The node the action was given to; differs from the target for actions run on another node.
    Node* givenTarget() const { return original_; }
    void setGivenTarget(Node* n) { original_ = n; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // Which of the base classes below the action derives from, so that composed actions can step
    // their parts without asking for the type at run time: Open (none: it never ends on its own),
    // Finite, Timed, Composite (a timed action of parts), Instant, or InstantRun (an instant that
    // runs also on a step of no time; see InstantBase).
    enum class Kind : std::uint8_t { Open, Finite, Timed, Composite, Instant, InstantRun };
    Kind kind() const { return kind_; }

protected:
    Kind kind_ = Kind::Open;
    Node* target_ = nullptr;
    Node* original_ = nullptr;
    int tag_ = -1;
};

class FiniteAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    FiniteAction() { kind_ = Kind::Finite; }
    float duration_ = 0;
};

// An action over a duration reporting progress t in [0, 1] to update().
class TimedAction : public FiniteAction {
public:
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Progress in [0, 1]; 1 is always delivered exactly once, on the last step.
    virtual void update(float t) = 0;
    double elapsedFrames() const { return elapsed_; }
    double durationFrames() const { return duration_ * kFramesPerSecond; }
    // Frames of the last step that lay beyond the end (sequences hand them to the next action).
    double overshootFrames() const { return overshoot_; }
    // Steps by a number of frames instead of seconds (containers use it to hand on leftovers).
    void stepFrames(double frames);

protected:
    // Negative and NaN durations end on the first step (NaN would never compare as reached).
    explicit TimedAction(float duration) {
        kind_ = Kind::Timed;
        duration_ = !(duration > 0) ? 0 : duration;
    }
    double elapsed_ = 0;
    double overshoot_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

// An action that completes on its first step.
class InstantAction : public FiniteAction {
public:
    // Re-armed on every start, so an action kept after it ran can be run again.
    void start(Node* target) override {
        Action::start(target);
        done_ = false;
    }
    void step(float) override {
        if (!done_) {
            done_ = true;
            execute();
        }
    }
    bool isDone() const override { return done_; }
    virtual void execute() = 0;

protected:
    InstantAction() { kind_ = Kind::Instant; }
    bool done_ = false;
};

} // namespace kestrel
