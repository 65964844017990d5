/*
 * Runs one finite action over and over, either a set number of times or without end. Each advance
 * starts the inner action if needed, steps it, stops it when it ends and feeds the leftover frames
 * to the next round in the same call, so no time is lost between rounds. The innerStarted_ flag
 * pairs each start with one stop, whether the round ends or stopParts cuts it short.
 */
#include "kestrel/actions_compose.h"

#include "actions/stepping.h"

namespace kestrel {

// ---- Repeat ----

Ptr<Repeat> Repeat::create(Action* action, unsigned times) {
    return Ptr<Repeat>(new Repeat(detail::finitePart(action, "Repeat").get(), times));
}

Repeat::Repeat(FiniteAction* inner, unsigned times)
    : CompositeAction(inner ? inner->getDuration() * static_cast<float>(times) : 0), inner_(inner),
      times_(times) {}

bool Repeat::isZeroLength() const { return !inner_ || times_ == 0 || detail::isZeroLength(inner_.get()); }

Ptr<Action> Repeat::clone() const {
    return Ptr<Action>(new Repeat(detail::clonePart(inner_.get()).get(), times_));
}

void Repeat::restart() {
    count_ = 0;
    innerStarted_ = false;
}

double Repeat::advance(double frames, bool fresh) {
    // With nothing to run, the step's own frames are used up, while a leftover from an earlier
    // part passes through whole.
    if (!inner_ || times_ == 0) return fresh ? 0.0 : frames;
    unsigned run = runId();
    for (;;) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->start(target_);
        }
        double left = detail::stepPart(inner_.get(), frames, fresh);
        // If the step changed the run, the flags and count belong to the new run and must be left
        // alone.
        if (run != runId() || left < 0) return kNotDone;
        // Cleared before stop(), so a stopParts() reached from inside it does not stop the action
        // twice.
        innerStarted_ = false;
        inner_->stop();
        // Two rounds of 10 frames in a step of 25 leave 15, then 5, which is returned.
        if (++count_ >= times_) return left;
        frames = left;
        fresh = false;
    }
}

void Repeat::stopParts() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
}

// ---- Forever ----

Ptr<Forever> Forever::create(Action* action) {
    return Ptr<Forever>(new Forever(detail::finitePart(action, "Forever").get()));
}

Forever::Forever(FiniteAction* inner) : CompositeAction(inner ? inner->getDuration() : 0), inner_(inner) {}

Ptr<Action> Forever::clone() const { return Ptr<Action>(new Forever(detail::clonePart(inner_.get()).get())); }

void Forever::restart() {
    innerStarted_ = false;
    rounds_ = 0;
}

double Forever::advance(double frames, bool fresh) {
    if (!inner_) return kNotDone;
    unsigned run = runId();
    bool zero = detail::isZeroLength(inner_.get());
    // The cap only matters for absurdly short rounds at a huge time scale.
    for (int round = 0; round < 100000; ++round) {
        bool startedNow = !innerStarted_;
        if (startedNow) {
            innerStarted_ = true;
            inner_->start(target_);
        }
        double left = detail::stepPart(inner_.get(), frames, fresh);
        if (run != runId() || left < 0) return kNotDone;
        innerStarted_ = false;
        inner_->stop();
        ++rounds_;
        // A round that takes no time runs once per step rather than without end.
        if (zero || (startedNow && left >= frames)) return kNotDone;
        // Even a leftover of 0 goes round again, so the next round starts within this step.
        frames = left;
        fresh = false;
    }
    // Reached only at the cap; the frames still left are dropped.
    return kNotDone;
}

void Forever::stopParts() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
}

} // namespace kestrel
