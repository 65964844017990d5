#include "kestrel/actions_compose.h"

#include "actions/stepping.h"

namespace kestrel {
namespace {
float totalDuration(const std::vector<Ptr<FiniteTimeAction>>& parts) {
    float sum = 0;
    for (auto& p : parts)
        sum += p->getDuration();
    return sum;
}
} // namespace

Ptr<Sequence> Sequence::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

Ptr<Sequence> Sequence::create(const std::vector<Action*>& actions) {
    return Ptr<Sequence>(new Sequence(detail::finiteParts(actions, "Sequence")));
}

Ptr<Sequence> Sequence::create(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    std::vector<Ptr<FiniteTimeAction>> parts;
    for (auto& a : actions)
        if (a) parts.push_back(a);
    return Ptr<Sequence>(new Sequence(std::move(parts)));
}

Sequence::Sequence(std::vector<Ptr<FiniteTimeAction>> parts)
    : CompositeAction(totalDuration(parts)), parts_(std::move(parts)) {}

bool Sequence::isZeroLength() const {
    for (auto& p : parts_)
        if (!detail::isZeroLength(p.get())) return false;
    return true;
}

Ptr<Action> Sequence::clone() const { return Ptr<Action>(new Sequence(detail::cloneParts(parts_))); }

void Sequence::restart() {
    index_ = 0;
    partStarted_ = false;
}

double Sequence::advance(double frames, bool fresh) {
    unsigned run = runId();
    while (index_ < parts_.size()) {
        FiniteTimeAction* part = parts_[index_].get();
        if (!partStarted_) {
            partStarted_ = true;
            part->startWithTarget(target_);
        }
        double left = detail::stepPart(part, frames, fresh);
        if (run != runId() || left < 0) return kNotDone;
        partStarted_ = false;
        part->stop();
        ++index_;
        // Whatever follows starts in this same step with the leftover.
        frames = left;
        fresh = false;
    }
    return fresh ? 0.0 : frames;
}

void Sequence::stopParts() {
    if (partStarted_ && index_ < parts_.size()) {
        partStarted_ = false;
        parts_[index_]->stop();
    }
}

} // namespace kestrel
