/*
 * Runs finite actions side by side and ends when the last of them does. On restart every part is
 * started at once and gets a flag in running_; advance then gives each flagged part the same
 * frames and clears its flag as it ends. Those flags also tell stopParts which parts still need a
 * stop.
 */
#include "kestrel/actions_compose.h"

#include "actions/stepping.h"

#include <algorithm>

namespace kestrel {
namespace {
float longestDuration(const std::vector<Ptr<FiniteAction>>& parts) {
    float longest = 0;
    for (auto& p : parts)
        longest = std::max(longest, p->getDuration());
    return longest;
}
} // namespace

Ptr<Together> Together::create(std::initializer_list<Action*> actions) {
    return Ptr<Together>(new Together(detail::finiteParts(actions.begin(), actions.size(), "Together")));
}

Ptr<Together> Together::create(const std::vector<Action*>& actions) {
    return Ptr<Together>(new Together(detail::finiteParts(actions.data(), actions.size(), "Together")));
}

Ptr<Together> Together::create(const std::vector<Ptr<FiniteAction>>& actions) {
    std::vector<Ptr<FiniteAction>> parts;
    for (auto& a : actions)
        if (a) parts.push_back(a);
    return Ptr<Together>(new Together(std::move(parts)));
}

// The base comes first, so the longest duration is read before the list is moved from.
Together::Together(std::vector<Ptr<FiniteAction>> parts)
    : CompositeAction(longestDuration(parts)), parts_(std::move(parts)) {}

bool Together::isZeroLength() const {
    for (auto& p : parts_)
        if (!detail::isZeroLength(p.get())) return false;
    return true;
}

Ptr<Action> Together::clone() const { return Ptr<Action>(new Together(detail::cloneParts(parts_))); }

void Together::restart() {
    running_.assign(parts_.size(), 1);
    for (auto& p : parts_)
        p->start(target_);
}

double Together::advance(double frames, bool fresh) {
    unsigned run = runId();
    bool allEnded = true;
    double left = -1; // leftover of the part that ended last, i.e. the smallest leftover of this step
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (!running_[i]) continue;
        double l = detail::stepPart(parts_[i].get(), frames, fresh);
        // Checked after each part, since a part may set off a new run whose flags this loop must
        // not touch.
        if (run != runId()) return kNotDone;
        if (l < 0) {
            allEnded = false;
            continue;
        }
        running_[i] = 0;
        parts_[i]->stop();
        // Parts of 10 and 12 frames in a step of 15 leave 5 and 3; the 3 is kept.
        left = left < 0 ? l : std::min(left, l);
    }
    // Leftovers of parts that ended early are dropped while another still runs.
    if (!allEnded) return kNotDone;
    if (left < 0) return fresh ? 0.0 : frames; // no parts at all
    return left;
}

void Together::stopParts() {
    // The second bound covers a stop before restart() has sized running_.
    for (std::size_t i = 0; i < parts_.size() && i < running_.size(); ++i)
        if (running_[i]) {
            running_[i] = 0;
            parts_[i]->stop();
        }
}

} // namespace kestrel
