/*
 * Advances an action in frames and passes update the fraction done, ending with exactly 1.
 */
#include "kestrel/action.h"

#include <algorithm>

namespace kestrel {

void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    overshoot_ = 0;
    started_ = true;
    finished_ = false;
}

void TimedAction::step(float dt) { stepFrames(static_cast<double>(dt) * kFramesPerSecond); }

void TimedAction::stepFrames(double frames) {
    if (finished_) return;
    elapsed_ += frames;
    double total = durationFrames();
    // The epsilon lets a sum that falls just short through rounding still finish.
    if (elapsed_ + kFrameEpsilon >= total) {
        // With 12 frames elapsed of 10, overshoot_ keeps the 2 left over.
        overshoot_ = std::max(0.0, elapsed_ - total);
        elapsed_ = total;
        finished_ = true;
        update(1.0f);
        return;
    }
    update(static_cast<float>(elapsed_ / total));
}

bool TimedAction::isDone() const { return finished_; }

} // namespace kestrel
