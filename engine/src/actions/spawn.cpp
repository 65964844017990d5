#include "kestrel/actions_compose.h"

#include "actions/stepping.h"

#include <algorithm>

namespace kestrel {
namespace {
float longestDuration(const std::vector<Ptr<FiniteTimeAction>>& parts) {
    float longest = 0;
    for (auto& p : parts)
        longest = std::max(longest, p->getDuration());
    return longest;
}
} // namespace

Ptr<Spawn> Spawn::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

Ptr<Spawn> Spawn::create(const std::vector<Action*>& actions) {
    return Ptr<Spawn>(new Spawn(detail::finiteParts(actions, "Spawn")));
}

Ptr<Spawn> Spawn::create(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    std::vector<Ptr<FiniteTimeAction>> parts;
    for (auto& a : actions)
        if (a) parts.push_back(a);
    return Ptr<Spawn>(new Spawn(std::move(parts)));
}

Spawn::Spawn(std::vector<Ptr<FiniteTimeAction>> parts)
    : CompositeAction(longestDuration(parts)), parts_(std::move(parts)) {}

bool Spawn::isZeroLength() const {
    for (auto& p : parts_)
        if (!detail::isZeroLength(p.get())) return false;
    return true;
}

Ptr<Action> Spawn::clone() const { return Ptr<Action>(new Spawn(detail::cloneParts(parts_))); }

void Spawn::restart() {
    running_.assign(parts_.size(), 1);
    for (auto& p : parts_)
        p->startWithTarget(target_);
}

double Spawn::advance(double frames, bool fresh) {
    unsigned run = runId();
    bool allEnded = true;
    double left = -1; // leftover of the part that ended last, i.e. the smallest leftover of this step
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (!running_[i]) continue;
        double l = detail::stepPart(parts_[i].get(), frames, fresh);
        if (run != runId()) return kNotDone;
        if (l < 0) {
            allEnded = false;
            continue;
        }
        running_[i] = 0;
        parts_[i]->stop();
        left = left < 0 ? l : std::min(left, l);
    }
    if (!allEnded) return kNotDone;
    if (left < 0) return fresh ? 0.0 : frames; // no parts at all
    return left;
}

void Spawn::stopParts() {
    for (std::size_t i = 0; i < parts_.size() && i < running_.size(); ++i)
        if (running_[i]) {
            running_[i] = 0;
            parts_[i]->stop();
        }
}

} // namespace kestrel
