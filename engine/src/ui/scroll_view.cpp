#include "kestrel/stage.h"
#include "kestrel/ui_scroll.h"

#include <algorithm>

namespace kestrel::ui {
namespace {
const char* const kScrollTimer = "kestrel.ui.scroll";
}

Ptr<ScrollView> ScrollView::create(Size viewSize) { return Ptr<ScrollView>(new ScrollView(viewSize)); }

ScrollView::ScrollView(Size viewSize) {
    setAnchorPoint({0, 0});
    setTouchEnabled(true);
    inner_ = Widget::create();
    inner_->setAnchorPoint({0, 0});
    addChild(inner_);
    setContentSize(viewSize);
}

void ScrollView::setContentSize(Size s) {
    Widget::setContentSize(s);
    if (!inner_) return;
    Size in = inner_->getContentSize();
    inner_->setContentSize({std::max(in.width, s.width), std::max(in.height, s.height)});
    setScrollY(getScrollY());
}

void ScrollView::setInnerContainerSize(Size s) {
    const Size& view = getContentSize();
    inner_->setContentSize({std::max(s.width, view.width), std::max(s.height, view.height)});
    setScrollY(minScrollY());
}

Size ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

float ScrollView::minScrollY() const { return getContentSize().height - inner_->getContentSize().height; }

float ScrollView::getScrollY() const { return inner_->getPositionY(); }

void ScrollView::setScrollY(float y) {
    inner_->setPosition(0, std::clamp(y, std::min(minScrollY(), 0.0f), 0.0f));
}

void ScrollView::scrollToTop(float seconds) { animateTo(minScrollY(), seconds); }

void ScrollView::scrollToBottom(float seconds) { animateTo(0, seconds); }

void ScrollView::animateTo(float y, float seconds) {
    stopAnimation();
    if (seconds <= 0) {
        setScrollY(y);
        return;
    }
    fromY_ = getScrollY();
    toY_ = y;
    elapsed_ = 0;
    duration_ = seconds;
    animating_ = true;
    schedule([this](float) { step(); }, kScrollTimer, 0);
}

void ScrollView::stopAnimation() {
    if (!animating_) return;
    animating_ = false;
    unschedule(kScrollTimer);
}

void ScrollView::step() {
    // Real frame time: UI motion ignores the game's time scale.
    elapsed_ += Stage::kFrameSeconds;
    float p = std::min(1.0f, elapsed_ / duration_);
    float eased = 1 - (1 - p) * (1 - p);
    setScrollY(fromY_ + (toY_ - fromY_) * eased);
    if (p >= 1) stopAnimation();
}

void ScrollView::cleanup() {
    Widget::cleanup();
    animating_ = false;
    drag_.clear();
}

void ScrollView::startDrag(Touch* t) {
    stopAnimation();
    drag_.begin(t);
    dragStartY_ = getScrollY();
}

bool ScrollView::followDrag(Touch* t) {
    if (!drag_.move(t)) return false;
    float dy = convertToNodeSpace(t->getLocation()).y - convertToNodeSpace(drag_.start).y;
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
    if (drag_.tracks(t)) drag_.clear();
}

void ScrollView::touchCancelled(Touch* t) {
    if (drag_.tracks(t)) drag_.clear();
}

void ScrollView::interceptBegan(Touch* t) { startDrag(t); }

bool ScrollView::interceptMoved(Touch* t) { return followDrag(t); }

} // namespace kestrel::ui
