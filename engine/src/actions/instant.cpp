#include "kestrel/actions_instant.h"

#include "kestrel/node.h"

namespace kestrel {

void InstantBase::start(Node* target) {
    InstantAction::start(target);
    done_ = false;
}

void InstantBase::step(float dt) {
    if (dt > 0) InstantAction::step(dt);
}

// ---- Place, Show, Hide, ToggleVisibility ----

Ptr<Place> Place::create(Vec2 position) { return Ptr<Place>(new Place(position)); }
void Place::execute() {
    if (target_) target_->setPosition(position_);
}
Ptr<Action> Place::clone() const { return Ptr<Action>(new Place(position_)); }

Ptr<Show> Show::create() { return Ptr<Show>(new Show()); }
void Show::execute() {
    if (target_) target_->setVisible(true);
}
Ptr<Action> Show::clone() const { return Ptr<Action>(new Show()); }

Ptr<Hide> Hide::create() { return Ptr<Hide>(new Hide()); }
void Hide::execute() {
    if (target_) target_->setVisible(false);
}
Ptr<Action> Hide::clone() const { return Ptr<Action>(new Hide()); }

Ptr<ToggleVisibility> ToggleVisibility::create() { return Ptr<ToggleVisibility>(new ToggleVisibility()); }
void ToggleVisibility::execute() {
    if (target_) target_->setVisible(!target_->isVisible());
}
Ptr<Action> ToggleVisibility::clone() const { return Ptr<Action>(new ToggleVisibility()); }

// ---- Call ----

Ptr<Call> Call::create(std::function<void()> fn) {
    Ptr<Call> a(new Call());
    a->fn_ = std::move(fn);
    return a;
}

Ptr<Call> Call::create(std::function<void(Node*)> fn) {
    Ptr<Call> a(new Call());
    a->fnWithTarget_ = std::move(fn);
    return a;
}

void Call::execute() {
    // The callback may remove the target or stop this very action: keep both alive through it, and
    // read nothing of ours afterwards.
    Ptr<Node> keepTarget(target_);
    Ptr<Action> keepSelf(this);
    if (fn_)
        fn_();
    else if (fnWithTarget_)
        fnWithTarget_(target_);
}

Ptr<Action> Call::clone() const {
    Ptr<Call> a(new Call());
    a->fn_ = fn_;
    a->fnWithTarget_ = fnWithTarget_;
    return a;
}

// ---- Detach ----

Ptr<Detach> Detach::create(bool cleanup) { return Ptr<Detach>(new Detach(cleanup)); }

void Detach::execute() {
    // With cleanup this stops the running sequence (this action included); the parent's removal keeps
    // the node itself alive to the end of the frame.
    Ptr<Node> keep(target_);
    if (target_) target_->removeFromParent(cleanup_);
}

Ptr<Action> Detach::clone() const { return Ptr<Action>(new Detach(cleanup_)); }

} // namespace kestrel
