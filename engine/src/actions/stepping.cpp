#include "actions/stepping.h"

#include "kestrel/action.h"
#include "kestrel/actions_compose.h"
#include "kestrel/actions_instant.h"
#include "kestrel/log.h"

#include <algorithm>
#include <cmath>

namespace kestrel::detail {

double framesOf(float dt) {
    double f = static_cast<double>(dt) * kFramesPerSecond;
    if (!(f > 0)) return 0; // negative, zero or NaN: time stands still
    constexpr double kGrid = 4096;
    double snapped = std::nearbyint(f * kGrid) / kGrid;
    return std::fabs(f - snapped) < 1e-6 * std::max(1.0, f) ? snapped : f;
}

namespace {
// The kinds stand for the classes: casts on them are as safe as dynamic_cast, and far cheaper.
bool isTimed(Action::Kind k) { return k == Action::Kind::Timed || k == Action::Kind::Composite; }
bool isInstant(Action::Kind k) { return k == Action::Kind::Instant || k == Action::Kind::InstantRun; }
} // namespace

bool isZeroLength(const Action* a) {
    const Action::Kind k = a->kind();
    if (k == Action::Kind::Composite) return static_cast<const CompositeAction*>(a)->isZeroLength();
    if (isInstant(k)) return true;
    // The same test TimedAction uses to end: no frames are needed to reach the end.
    if (k != Action::Kind::Open)
        return static_cast<double>(static_cast<const FiniteAction*>(a)->getDuration()) * kFramesPerSecond <=
               kFrameEpsilon;
    return false;
}

double stepPart(Action* a, double frames, bool fresh) {
    const Action::Kind k = a->kind();
    if (k == Action::Kind::Composite) return static_cast<CompositeAction*>(a)->advanceFrames(frames, fresh);
    bool zero = isZeroLength(a);
    auto* interval = isTimed(k) ? static_cast<TimedAction*>(a) : nullptr;
    if (interval)
        interval->stepFrames(zero ? 0.0 : frames);
    else if (k == Action::Kind::InstantRun)
        static_cast<InstantBase*>(a)->runNow();
    else
        a->step(zero ? 0.0f : static_cast<float>(frames / kFramesPerSecond));
    if (!a->isDone()) return CompositeAction::kNotDone;
    if (zero) return fresh ? 0.0 : frames;
    double left = interval ? interval->overshootFrames() : 0.0;
    return left < kFrameEpsilon ? 0.0 : left;
}

Ptr<FiniteAction> finitePart(Action* a, const char* owner) {
    if (!a) return nullptr;
    // Every action but an open one derives from FiniteAction (a pop-up's short chain is built per hit,
    // so this is asked often).
    if (a->kind() == Action::Kind::Open) {
        log::warnOnce("actions", std::string(owner) + ": skipped an action that never ends on its own");
        return nullptr;
    }
    return static_cast<FiniteAction*>(a);
}

std::vector<Ptr<FiniteAction>> finiteParts(Action* const* actions, std::size_t count, const char* owner) {
    std::vector<Ptr<FiniteAction>> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        if (auto f = finitePart(actions[i], owner)) out.push_back(std::move(f));
    return out;
}

Ptr<FiniteAction> clonePart(const FiniteAction* part) {
    if (!part) return nullptr;
    Ptr<Action> c = part->clone();
    return Ptr<FiniteAction>(c && c->kind() != Action::Kind::Open ? static_cast<FiniteAction*>(c.get())
                                                                  : nullptr);
}

std::vector<Ptr<FiniteAction>> cloneParts(const std::vector<Ptr<FiniteAction>>& parts) {
    std::vector<Ptr<FiniteAction>> out;
    out.reserve(parts.size());
    for (auto& p : parts)
        if (auto c = clonePart(p.get())) out.push_back(std::move(c));
    return out;
}

} // namespace kestrel::detail
