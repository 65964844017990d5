#include "kestrel/actions_compose.h"

#include "actions/stepping.h"

#include <algorithm>

namespace kestrel {

void CompositeAction::start(Node* target) {
    TimedAction::start(target);
    ++run_;
    fed_ = 0;
    done_ = false;
    restart();
}

void CompositeAction::stop() {
    ++run_;
    stopParts();
    TimedAction::stop();
}

void CompositeAction::step(float dt) {
    double frames = detail::framesOf(dt);
    if (frames <= 0) return; // frozen time: not even instant parts run
    elapsed_ += frames;
    double left = advanceFrames(frames, true);
    if (left >= 0) overshoot_ = left;
}

void CompositeAction::update(float t) {
    if (!started_ || done_) return;
    double total = durationFrames();
    // Past the end by a little more than the slack, so every part surely reaches its end.
    double want = t >= 1 ? total + 2 * kFrameEpsilon : std::clamp(static_cast<double>(t), 0.0, 1.0) * total;
    if (want <= fed_) return;
    double delta = want - fed_;
    fed_ = want;
    advanceFrames(delta, false);
}

double CompositeAction::advanceFrames(double frames, bool fresh) {
    if (done_) return kNotDone;
    // A callback may remove the target from the tree; it must outlive this step.
    Ptr<Node> keep(target_);
    unsigned run = run_;
    double left = advance(frames, fresh);
    if (run != run_ || left < 0) return kNotDone;
    done_ = true;
    finished_ = true;
    return left < kFrameEpsilon ? 0.0 : left;
}

} // namespace kestrel
