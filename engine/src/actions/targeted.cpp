#include "kestrel/actions_compose.h"

#include "actions/stepping.h"

namespace kestrel {

Ptr<TargetedAction> TargetedAction::create(Node* target, Action* action) {
    return Ptr<TargetedAction>(
        new TargetedAction(target, detail::finitePart(action, "TargetedAction").get()));
}

TargetedAction::TargetedAction(Node* other, FiniteTimeAction* inner)
    : CompositeAction(inner ? inner->getDuration() : 0), other_(other), inner_(inner) {}

bool TargetedAction::isZeroLength() const { return !inner_ || !other_ || detail::isZeroLength(inner_.get()); }

Ptr<Action> TargetedAction::clone() const {
    return Ptr<Action>(new TargetedAction(other_.get(), detail::clonePart(inner_.get()).get()));
}

void TargetedAction::restart() {
    innerRunning_ = false;
    if (inner_ && other_) {
        inner_->startWithTarget(other_.get());
        innerRunning_ = true;
    }
}

double TargetedAction::advance(double frames, bool fresh) {
    if (!innerRunning_) return fresh ? 0.0 : frames;
    unsigned run = runId();
    Ptr<Node> keep(other_);
    double left = detail::stepPart(inner_.get(), frames, fresh);
    if (run != runId() || left < 0) return kNotDone;
    innerRunning_ = false;
    inner_->stop();
    return left;
}

void TargetedAction::stopParts() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
}

} // namespace kestrel
