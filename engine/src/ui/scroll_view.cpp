/*
 * Scrolls vertically by moving one inner widget inside a fixed view. Its y runs from view height
 * minus inner height, which shows the top, up to 0, which shows the bottom, and setScrollY holds
 * it in that range for drags, glides and direct calls alike. Starting a drag or another animation
 * ends the glide in progress.
 */
#include "kestrel/stage.h"
#include "kestrel/ui_scroll.h"

#include <algorithm>

namespace kestrel::ui {
namespace {
const char* const kScrollTimer = "kestrel.ui.scroll";
}

Ptr<ScrollView> ScrollView::create(Size viewSize) { return Ptr<ScrollView>(new ScrollView(viewSize)); }

ScrollView::ScrollView(Size viewSize) {
    setPivot({0, 0});
    setTouchEnabled(true);
    // Made before setSize, which stretches it to the view.
    inner_ = Widget::create();
    inner_->setPivot({0, 0});
    addChild(inner_);
    setSize(viewSize);
}

void ScrollView::setSize(Size s) {
    Widget::setSize(s);
    if (!inner_) return;
    Size in = inner_->size();
    // The inner widget only grows here; a smaller view leaves it as it is. The position is then
    // limited to the new range.
    inner_->setSize({std::max(in.width, s.width), std::max(in.height, s.height)});
    setScrollY(getScrollY());
}

void ScrollView::setInnerSize(Size s) {
    const Size& view = size();
    inner_->setSize({std::max(s.width, view.width), std::max(s.height, view.height)});
    // Goes back to the top: a 300 high view on 1000 of content starts at y = -700.
    setScrollY(minScrollY());
}

Size ScrollView::innerSize() const { return inner_->size(); }

float ScrollView::minScrollY() const { return size().height - inner_->size().height; }

float ScrollView::getScrollY() const { return inner_->getPositionY(); }

void ScrollView::setScrollY(float y) {
    // The inner min keeps the lower bound from passing 0, as std::clamp needs ordered bounds.
    inner_->setPosition(0, std::clamp(y, std::min(minScrollY(), 0.0f), 0.0f));
}

void ScrollView::scrollToTop(float seconds) { animateTo(minScrollY(), seconds); }

void ScrollView::scrollToBottom(float seconds) { animateTo(0, seconds); }

void ScrollView::animateTo(float y, float seconds) {
    stopGliding();
    // Handled at once, which also keeps step from dividing by a zero duration.
    if (seconds <= 0) {
        setScrollY(y);
        return;
    }
    fromY_ = getScrollY();
    toY_ = y;
    elapsed_ = 0;
    duration_ = seconds;
    animating_ = true;
    addTimer([this](float) { step(); }, kScrollTimer, 0);
}

void ScrollView::stopGliding() {
    if (!animating_) return;
    animating_ = false;
    removeTimer(kScrollTimer);
}

void ScrollView::step() {
    // Real frame time: UI motion ignores the game's time scale.
    elapsed_ += Stage::kFrameSeconds;
    float p = std::min(1.0f, elapsed_ / duration_);
    // Slows towards the end: from -700 to 0, half the time gives 0.75 and y = -175.
    float eased = 1 - (1 - p) * (1 - p);
    setScrollY(fromY_ + (toY_ - fromY_) * eased);
    if (p >= 1) stopGliding();
}

void ScrollView::cleanup() {
    Widget::cleanup();
    animating_ = false;
    drag_.clear();
}

void ScrollView::startDrag(Touch* t) {
    stopGliding();
    drag_.begin(t);
    dragStartY_ = getScrollY();
}

bool ScrollView::followDrag(Touch* t) {
    if (!drag_.move(t)) return false;
    float dy = toLocal(t->getLocation()).y - toLocal(drag_.start).y;
    // Measured from the start of the drag, not added move by move. A finger pulled past an end
    // must come back that far before the content follows.
    setScrollY(dragStartY_ + dy);
    return true;
}

bool ScrollView::touchBegan(Touch* t) {
    // A touch a child has already passed on is being followed through the child.
    if (drag_.tracks(t) || !acceptsTouch(t)) return false;
    startDrag(t);
    return true;
}

void ScrollView::touchMoved(Touch* t) { followDrag(t); }

void ScrollView::touchEnded(Touch* t) {
    // The content stays where the finger left it; no glide follows.
    if (drag_.tracks(t)) drag_.clear();
}

void ScrollView::touchCancelled(Touch* t) {
    if (drag_.tracks(t)) drag_.clear();
}

void ScrollView::interceptBegan(Touch* t) { startDrag(t); }

// Returning true makes the child give up the touch.
bool ScrollView::interceptMoved(Touch* t) { return followDrag(t); }

} // namespace kestrel::ui
