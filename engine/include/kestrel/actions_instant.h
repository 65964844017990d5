#pragma once
// Instant actions: one-shot changes that complete on their first step (placing, showing and hiding,
// callbacks, removal). Every one of them can be kept and run again; each run re-arms it.
#include "kestrel/action.h"
#include "kestrel/geometry.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace kestrel {

// Base of the instant actions below: a start re-arms it, so a finished action can be replayed.
class InstantBase : public InstantAction {
public:
    void start(Node* target) override;
    // A step of no time (the stage's time scale is frozen) does not run it.
    void step(float dt) override;
    // Runs it now, whatever the step's length (composed actions hand on leftover time, often none).
    void runNow() { InstantAction::step(0); }

protected:
    InstantBase() { kind_ = Kind::InstantRun; }
};

// Sets the target's position.
class Place : public InstantBase {
public:
    static Ptr<Place> create(Vec2 position);
    void execute() override;
    Ptr<Action> clone() const override;

protected:
    explicit Place(Vec2 p) : position_(p) {}
    Vec2 position_;
};

class Show : public InstantBase {
public:
    static Ptr<Show> create();
    void execute() override;
    Ptr<Action> clone() const override;

protected:
    Show() = default;
};

class Hide : public InstantBase {
public:
    static Ptr<Hide> create();
    void execute() override;
    Ptr<Action> clone() const override;

protected:
    Hide() = default;
};

class ToggleVisibility : public InstantBase {
public:
    static Ptr<ToggleVisibility> create();
    void execute() override;
    Ptr<Action> clone() const override;

protected:
    ToggleVisibility() = default;
};

// Calls a function, optionally with the target. The callback may remove the target or stop its
// actions; whatever came after it in the same sequence then does not run.
class Call : public InstantBase {
public:
    static Ptr<Call> create(std::function<void()> fn);
    static Ptr<Call> create(std::function<void(Node*)> fn);
    // Anything callable without arguments takes the first form, so a bound member function that would
    // also accept the node is not ambiguous.
    template <class F>
    requires std::is_invocable_v<F&>
    static Ptr<Call> create(F&& fn) { return create(std::function<void()>(std::forward<F>(fn))); }
    void execute() override;
    Ptr<Action> clone() const override;

protected:
    Call() = default;
    std::function<void()> fn_;
    std::function<void(Node*)> fnWithTarget_;
};

// Removes the target from its parent (with cleanup unless told otherwise). The node stays alive until
// the end of the frame, so this may be the last thing a sequence does.
class Detach : public InstantBase {
public:
    static Ptr<Detach> create(bool cleanup = true);
    void execute() override;
    Ptr<Action> clone() const override;

protected:
    explicit Detach(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

namespace actions {

// Factories: the actions of this header by what they do.
inline Ptr<Place> place(Vec2 position) { return Place::create(position); }
inline Ptr<Show> show() { return Show::create(); }
inline Ptr<Hide> hide() { return Hide::create(); }
inline Ptr<ToggleVisibility> toggle() { return ToggleVisibility::create(); }
inline Ptr<Call> call(std::function<void()> fn) { return Call::create(std::move(fn)); }
inline Ptr<Call> call(std::function<void(Node*)> fn) { return Call::create(std::move(fn)); }
template <class F>
requires std::is_invocable_v<F&> Ptr<Call> call(F&& fn) {
    return Call::create(std::function<void()>(std::forward<F>(fn)));
}
inline Ptr<Detach> detach(bool cleanup = true) { return Detach::create(cleanup); }

} // namespace actions

} // namespace kestrel
