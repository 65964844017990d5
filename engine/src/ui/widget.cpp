/*
 * Adds touch handling, lookup by name and child clipping to a node. A listener passes dispatcher
 * calls to the four touch methods, which follow one touch at a time in tracked_, inform
 * intercepting ancestors first and then report a phase through onTouchPhase to the handler. An
 * ancestor that takes a move, such as a scrolling container, turns the gesture into a cancel for
 * this widget. Calls to ancestors can end the touch, so tracked_ is checked again after them.
 */
#include "kestrel/ui_widget.h"

#include "kestrel/renderer.h"

namespace kestrel::ui {

Ptr<Widget> Widget::create() { return Ptr<Widget>(new Widget()); }

Widget::Widget() { setPivot({0.5f, 0.5f}); }

// The dispatcher drops the listener once this widget is gone and never calls it after that.
Widget::~Widget() = default;

void Widget::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    if (on) ensureListener();
    if (TouchListener* l = listener_.get()) l->setEnabled(on);
    // A touch in progress is forgotten without a Cancelled event.
    if (!on) dropTouch();
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    if (TouchListener* l = listener_.get()) l->setSwallowTouches(on);
}

void Widget::ensureListener() {
    Ptr<TouchListener> l = listener_.lock();
    // Made again after the dispatcher has been reset, which drops every listener.
    if (!l || !l->isRegistered()) {
        l = TouchListener::create();
        l->onTouchBegan = [this](Touch* t) { return touchBegan(t); };
        l->onTouchMoved = [this](Touch* t) { touchMoved(t); };
        l->onTouchEnded = [this](Touch* t) { touchEnded(t); };
        l->onTouchCancelled = [this](Touch* t) { touchCancelled(t); };
        InputDispatcher::shared().addTouchListener(l, this);
        listener_ = l.get();
    }
    // Applied to new and existing listeners alike, because the setters only store their flags
    // while there is no listener.
    l->setSwallowTouches(swallow_);
    l->setEnabled(touchEnabled_);
}

void Widget::onEnter() {
    Node::onEnter();
    // Registers again if the dispatcher was reset while this widget was out of the tree.
    if (touchEnabled_) ensureListener();
}

void Widget::onExit() {
    // The dispatcher stops delivering to nodes that have left the tree, so a held touch ends here.
    dropTouch();
    Node::onExit();
}

void Widget::dropTouch() {
    tracked_.reset();
    interceptors_.clear();
    pressed_ = false;
    stolen_ = false;
}

bool Widget::hitTest(Vec2 world) const {
    const Size& s = size();
    // Tested in local coordinates, so a rotated widget is hit by its true shape. Clipping
    // ancestors are tested by their upright world box, which keeps children scrolled out of view
    // from being touched.
    if (!Rect(0, 0, s.width, s.height).containsPoint(toLocal(world))) return false;
    for (const Node* p = getParent(); p; p = p->getParent()) {
        auto* w = dynamic_cast<const Widget*>(p);
        if (w && w->clipsChildren() && !w->worldBox().containsPoint(world)) return false;
    }
    return true;
}

Rect Widget::worldBox() const {
    const Size& s = size();
    return toWorldTransform().applyRect(Rect(0, 0, s.width, s.height));
}

// Searches depth first and returns the first match. The root itself is not tested, and plain nodes
// are searched through though they cannot match.
Widget* findWidget(const Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (const auto& c : root->getChildren()) {
        auto* w = dynamic_cast<Widget*>(c.get());
        if (w && w->getName() == name) return w;
        if (Widget* found = findWidget(c.get(), name)) return found;
    }
    return nullptr;
}

Widget* Widget::findWidget(const std::string& name) const { return ui::findWidget(this, name); }

bool Widget::acceptsTouch(const Touch* t) const {
    return touchEnabled_ && isVisibleInTree() && hitTest(t->getLocation());
}

template <class F> void Widget::forEachInterceptor(F&& f) {
    // Kept alive for the call: an interceptor's reaction may end in a handler that removes it.
    auto list = interceptors_;
    // Looping over the copy matters as well: a reaction may lead to dropTouch, which clears
    // interceptors_.
    for (auto& w : list)
        if (Ptr<Widget> p = w.get()) f(p.get());
}

bool Widget::touchBegan(Touch* t) {
    // While one touch is held, a second finger is refused.
    if (tracked_ || !acceptsTouch(t)) return false;
    tracked_ = t;
    pressed_ = true;
    stolen_ = false;
    interceptors_.clear();
    // Collected from the nearest ancestor outwards; they are called in that order.
    for (Node* p = getParent(); p; p = p->getParent()) {
        auto* w = dynamic_cast<Widget*>(p);
        if (w && w->interceptsChildTouches()) interceptors_.emplace_back(w);
    }
    forEachInterceptor([t](Widget* w) { w->interceptBegan(t); });
    onTouchPhase(TouchPhase::Began, false);
    return true;
}

bool Widget::forwardMove(Touch* t) {
    bool taken = false;
    // The call stands before the || so that each interceptor sees the move even after one has
    // taken it.
    forEachInterceptor([&](Widget* w) { taken = w->interceptMoved(t) || taken; });
    return taken;
}

void Widget::touchMoved(Touch* t) {
    if (t != tracked_.get()) return;
    bool taken = forwardMove(t);
    if (stolen_ || t != tracked_.get()) return;
    bool was = pressed_;
    if (taken) {
        // tracked_ stays set, so later moves and the release still reach the interceptors while
        // this widget itself stays silent.
        stolen_ = true;
        pressed_ = false;
        onTouchPhase(TouchPhase::Cancelled, was);
        return;
    }
    // Sliding off the widget releases it and sliding back presses it again; was lets an override
    // notice the change.
    pressed_ = hitTest(t->getLocation());
    onTouchPhase(TouchPhase::Moved, was);
}

void Widget::touchEnded(Touch* t) {
    if (t != tracked_.get()) return;
    forEachInterceptor([t](Widget* w) { w->interceptEnded(t); });
    if (t != tracked_.get()) return;
    // Copied out because dropTouch resets them. It runs before onTouchPhase, so the handler finds
    // the widget already free for another touch.
    bool stolen = stolen_, was = pressed_;
    bool inside = !stolen && hitTest(t->getLocation());
    dropTouch();
    if (!stolen) onTouchPhase(inside ? TouchPhase::ReleasedInside : TouchPhase::ReleasedOutside, was);
}

void Widget::touchCancelled(Touch* t) {
    if (t != tracked_.get()) return;
    forEachInterceptor([t](Widget* w) { w->interceptCancelled(t); });
    if (t != tracked_.get()) return;
    bool stolen = stolen_, was = pressed_;
    dropTouch();
    // A stolen touch was reported as Cancelled when it was taken, so it is not reported twice.
    if (!stolen) onTouchPhase(TouchPhase::Cancelled, was);
}

void Widget::onTouchPhase(TouchPhase phase, bool) {
    switch (phase) {
    case TouchPhase::Began:
        emit(TouchEvent::Began);
        break;
    case TouchPhase::Moved:
        emit(TouchEvent::Moved);
        break;
    case TouchPhase::ReleasedInside:
        emit(TouchEvent::Ended);
        break;
    // Handlers cannot tell these two apart: only a release inside the widget arrives as Ended.
    case TouchPhase::ReleasedOutside:
    case TouchPhase::Cancelled:
        emit(TouchEvent::Cancelled);
        break;
    }
}

void Widget::emit(TouchEvent event) {
    if (!handler_) return;
    // A copy: the handler may replace itself, or remove this widget (kept alive by the dispatcher).
    TouchHandler h = handler_;
    h(this, event);
}

void Widget::beforeChildren(Renderer& r, const Affine& world) {
    // Remembered so that afterChildren pops exactly what was pushed, even if the clipping setting
    // changes while the children draw.
    clipPushed_ = clipsChildren();
    if (!clipPushed_) return;
    const Size& s = size();
    r.pushClip(world.applyRect(Rect(0, 0, s.width, s.height)));
}

void Widget::afterChildren(Renderer& r, const Affine&) {
    if (clipPushed_) r.popClip();
    clipPushed_ = false;
}

} // namespace kestrel::ui
