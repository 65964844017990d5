/*
 * Runs an inner action on a node of its own instead of the one the surrounding action runs on. The
 * inner action is started in restart, not on the first advance, and innerRunning_ then guards both
 * stepping and stopping. Without a node or an inner action it takes no time.
 */
#include "kestrel/actions_compose.h"

#include "actions/stepping.h"

namespace kestrel {

Ptr<OnNode> OnNode::create(Node* target, Action* action) {
    return Ptr<OnNode>(new OnNode(target, detail::finitePart(action, "OnNode").get()));
}

OnNode::OnNode(Node* other, FiniteAction* inner)
    : CompositeAction(inner ? inner->getDuration() : 0), other_(other), inner_(inner) {}

bool OnNode::isZeroLength() const { return !inner_ || !other_ || detail::isZeroLength(inner_.get()); }

Ptr<Action> OnNode::clone() const {
    // The inner action is copied, but both copies act on the same node.
    return Ptr<Action>(new OnNode(other_.get(), detail::clonePart(inner_.get()).get()));
}

void OnNode::restart() {
    innerRunning_ = false;
    if (inner_ && other_) {
        inner_->start(other_.get());
        innerRunning_ = true;
    }
}

double OnNode::advance(double frames, bool fresh) {
    if (!innerRunning_) return fresh ? 0.0 : frames;
    unsigned run = runId();
    // Keeps the node alive through the step, even if something in it gives up the other
    // references.
    Ptr<Node> keep(other_);
    double left = detail::stepPart(inner_.get(), frames, fresh);
    if (run != runId() || left < 0) return kNotDone;
    innerRunning_ = false;
    inner_->stop();
    return left;
}

void OnNode::stopParts() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
}

} // namespace kestrel
