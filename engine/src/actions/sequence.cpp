/*
 * Runs finite actions one after another. The pair index_ and partStarted_ marks the current part
 * and whether it is between its start and its stop; restart resets both, and advance moves them on
 * as parts end. A part is started only when its turn comes, so it sees the node as the earlier
 * parts left it.
 */
#include "kestrel/actions_compose.h"

#include "actions/stepping.h"

namespace kestrel {
namespace {
float totalDuration(const std::vector<Ptr<FiniteAction>>& parts) {
    float sum = 0;
    for (auto& p : parts)
        sum += p->getDuration();
    return sum;
}
} // namespace

Ptr<Series> Series::create(std::initializer_list<Action*> actions) {
    return Ptr<Series>(new Series(detail::finiteParts(actions.begin(), actions.size(), "Series")));
}

Ptr<Series> Series::create(const std::vector<Action*>& actions) {
    return Ptr<Series>(new Series(detail::finiteParts(actions.data(), actions.size(), "Series")));
}

Ptr<Series> Series::create(const std::vector<Ptr<FiniteAction>>& actions) {
    std::vector<Ptr<FiniteAction>> parts;
    for (auto& a : actions)
        if (a) parts.push_back(a);
    return Ptr<Series>(new Series(std::move(parts)));
}

// The base is initialised before parts_, so the durations are summed before the list is moved
// away.
Series::Series(std::vector<Ptr<FiniteAction>> parts)
    : CompositeAction(totalDuration(parts)), parts_(std::move(parts)) {}

bool Series::isZeroLength() const {
    for (auto& p : parts_)
        if (!detail::isZeroLength(p.get())) return false;
    return true;
}

Ptr<Action> Series::clone() const { return Ptr<Action>(new Series(detail::cloneParts(parts_))); }

void Series::restart() {
    index_ = 0;
    partStarted_ = false;
}

double Series::advance(double frames, bool fresh) {
    unsigned run = runId();
    while (index_ < parts_.size()) {
        FiniteAction* part = parts_[index_].get();
        if (!partStarted_) {
            partStarted_ = true;
            part->start(target_);
        }
        // With parts of 10 and 20 frames, a step of 15 ends the first and gives the second 5.
        double left = detail::stepPart(part, frames, fresh);
        if (run != runId() || left < 0) return kNotDone;
        partStarted_ = false;
        part->stop();
        ++index_;
        // Whatever follows starts in this same step with the leftover.
        frames = left;
        fresh = false;
    }
    // Still fresh only if no part ended in this call, as with an empty list.
    return fresh ? 0.0 : frames;
}

void Series::stopParts() {
    // Earlier parts were stopped as they ended and later ones never started, so only the current
    // one needs a stop.
    if (partStarted_ && index_ < parts_.size()) {
        partStarted_ = false;
        parts_[index_]->stop();
    }
}

} // namespace kestrel
