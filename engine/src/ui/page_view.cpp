/*
 * Keeps pages in a horizontal row one view width apart and turns them by moving the pages
 * themselves, the page in view being at x = 0. A drag or a timed glide first records positions in
 * startX_, then places pages by a total shift from that record. Releasing a drag picks a page and
 * calls scrollToPage, whose timer runs step until settle stores the page and tells the handler.
 * Pages can also leave the tree on their own, so dropGonePages runs before indices are used.
 */
#include "kestrel/stage.h"
#include "kestrel/ui_scroll.h"

#include <algorithm>
#include <cmath>

namespace kestrel::ui {
namespace {
const char* const kTurnTimer = "kestrel.ui.pageTurn";
// Share of a page width a swipe must cover to turn the page.
constexpr float kTurnShare = 0.25f;
} // namespace

Ptr<PageView> PageView::create(Size viewSize) { return Ptr<PageView>(new PageView(viewSize)); }

PageView::PageView(Size viewSize) {
    setPivot({0, 0});
    setTouchEnabled(true);
    setSize(viewSize);
}

void PageView::dropGonePages() {
    std::erase_if(pages_, [this](const Ptr<Widget>& p) { return p->getParent() != this; });
    // With no pages the upper bound is max(0, -1) = 0, which keeps the clamp valid and current_ at
    // 0.
    current_ = std::clamp(current_, 0, std::max(0, getPageCount() - 1));
}

// There is no range check, so index must be below getPageCount().
float PageView::pageX(int index) const { return pages_[static_cast<std::size_t>(index)]->getPositionX(); }

// The strict comparison gives a tie to the lower index. With no pages the result is still 0, which
// is no valid index, so callers test for that first.
int PageView::nearestPage() const {
    int best = 0;
    for (int i = 1; i < getPageCount(); ++i)
        if (std::fabs(pageX(i)) < std::fabs(pageX(best))) best = i;
    return best;
}

void PageView::addPage(Widget* page) { insertPage(page, getPageCount()); }

void PageView::insertPage(Widget* page, int index) {
    if (!page || page->getParent()) return;
    dropGonePages();
    index = std::clamp(index, 0, getPageCount());
    const float w = size().width;
    // Counting from the first page's x keeps the present scroll position. With width 320 and pages
    // at -320, 0 and 320, inserting at 1 moves the last two to 320 and 640 and puts the new page
    // at 0.
    float base = pages_.empty() ? 0 : pageX(0);
    for (int i = index; i < getPageCount(); ++i)
        pages_[static_cast<std::size_t>(i)]->setPositionX(pageX(i) + w);
    page->setPivot({0, 0});
    if (page->size() == Size()) page->setSize(size());
    page->setPosition(base + static_cast<float>(index) * w, 0);
    addChild(page);
    pages_.insert(pages_.begin() + index, Ptr<Widget>(page));
}

void PageView::removePage(Widget* page) {
    dropGonePages();
    auto it =
        std::find_if(pages_.begin(), pages_.end(), [page](const Ptr<Widget>& p) { return p.get() == page; });
    if (it == pages_.end()) return;
    const float w = size().width;
    for (auto later = it + 1; later != pages_.end(); ++later)
        (*later)->setPositionX((*later)->getPositionX() - w);
    // Holds the page while it leaves both the list and the tree.
    Ptr<Widget> keep = *it;
    pages_.erase(it);
    keep->removeFromParent();
    dropGonePages();
}

void PageView::removeAllPages() {
    stopGliding();
    // The list is emptied before the pages leave, so code that runs on their removal finds no
    // pages here.
    auto pages = std::move(pages_);
    pages_.clear();
    for (auto& p : pages)
        p->removeFromParent();
    current_ = 0;
}

Widget* PageView::getPage(int index) const {
    return index >= 0 && index < getPageCount() ? pages_[static_cast<std::size_t>(index)].get() : nullptr;
}

// Only records the index: no page moves and the handler is not told.
void PageView::setCurrentPage(int index) {
    dropGonePages();
    current_ = std::clamp(index, 0, std::max(0, getPageCount() - 1));
}

void PageView::shiftPages(float dx) {
    for (auto& p : pages_)
        p->setPositionX(p->getPositionX() + dx);
}

void PageView::markStart() {
    startX_.clear();
    for (auto& p : pages_)
        startX_.emplace_back(p, p->getPositionX());
}

void PageView::placeFromStart(float shift) {
    for (auto& [page, x] : startX_)
        if (page->getParent() == this) page->setPositionX(x + shift);
}

void PageView::scrollToPage(int index) {
    dropGonePages();
    if (pages_.empty()) return;
    // Has to come before markStart, because stopGliding clears startX_. A glide to a page already
    // at 0 still runs its full time and ends in settle.
    stopGliding();
    target_ = std::clamp(index, 0, getPageCount() - 1);
    fromX_ = pageX(target_);
    elapsed_ = 0;
    markStart();
    animating_ = true;
    addTimer([this](float) { step(); }, kTurnTimer, 0);
}

void PageView::jumpToPage(int index) {
    dropGonePages();
    if (pages_.empty()) return;
    stopGliding();
    index = std::clamp(index, 0, getPageCount() - 1);
    shiftPages(-pageX(index));
    settle(index);
}

void PageView::stopGliding() {
    // Cleared even when nothing glides, since a drag uses the same record. A jump made while a
    // finger is down therefore leaves that drag with nothing to move.
    startX_.clear();
    if (!animating_) return;
    animating_ = false;
    removeTimer(kTurnTimer);
}

void PageView::step() {
    dropGonePages();
    // The target page may have been removed during the glide; it then ends without an event.
    if (pages_.empty() || target_ >= getPageCount()) {
        stopGliding();
        return;
    }
    // Real frame time: UI motion ignores the game's time scale.
    elapsed_ += Stage::kFrameSeconds;
    float p = std::min(1.0f, elapsed_ / kTurnSeconds);
    // Fast start, slow finish: at p = 0.5 eased is 0.75, so a page that began at 320 has 80 left
    // to go.
    float eased = 1 - (1 - p) * (1 - p);
    // The target page travels from fromX_ to 0.
    placeFromStart(-fromX_ * eased);
    if (p < 1) return;
    // Stopping comes first so that a glide started by the handler inside settle is not cancelled
    // here.
    stopGliding();
    settle(target_);
}

void PageView::settle(int index) {
    current_ = index;
    if (!handler_) return;
    // The handler may move the pages, or remove the whole screen.
    Ptr<PageView> self(this);
    EventHandler h = handler_;
    h(this, PageViewEvent::PageTurned);
}

void PageView::cleanup() {
    Widget::cleanup();
    animating_ = false;
    startX_.clear();
    drag_.clear();
}

void PageView::startDrag(Touch* t) {
    dropGonePages();
    // Read before stopGliding resets animating_. It lets finishDrag complete a turn that a mere
    // tap has halted between two pages.
    interrupted_ = animating_;
    stopGliding();
    drag_.begin(t);
    dragBase_ = pages_.empty() ? 0 : nearestPage();
    markStart();
}

bool PageView::followDrag(Touch* t) {
    if (!drag_.move(t)) return false;
    // Still reports the move as taken, so a child under the finger gives up the touch.
    if (startX_.empty()) return true;
    float shift = toLocal(t->getLocation()).x - toLocal(drag_.start).x;
    // Neither end may be pulled past the view's origin.
    float lo = -startX_.back().second, hi = -startX_.front().second;
    // With three pages of width 320 at rest on the first, lo is -640 and hi is 0, so pulling right
    // does nothing. The test guards std::clamp, which needs ordered bounds.
    if (lo <= hi) shift = std::clamp(shift, lo, hi);
    placeFromStart(shift);
    return true;
}

void PageView::finishDrag() {
    bool moved = drag_.dragging || interrupted_;
    drag_.clear();
    startX_.clear();
    interrupted_ = false;
    dropGonePages();
    if (!moved || pages_.empty()) return;
    // Pages may have gone during the drag, so the base index is limited again.
    dragBase_ = std::min(dragBase_, getPageCount() - 1);
    const float w = size().width;
    // Pages travelled to the left, in page widths; a quarter of a width turns a page.
    float f = w > 0 ? -pageX(dragBase_) / w : 0;
    // f = 0.25 gives floor(1.0) = 1 and turns a page, f = 0.2 gives floor(0.95) = 0 and glides
    // back, and f = -0.3 gives -1. scrollToPage limits the resulting index.
    int n = f >= 0 ? static_cast<int>(std::floor(f + (1 - kTurnShare)))
                   : -static_cast<int>(std::floor(-f + (1 - kTurnShare)));
    scrollToPage(dragBase_ + n);
}

bool PageView::touchBegan(Touch* t) {
    // A touch already followed through a child must not start a second drag.
    if (drag_.tracks(t) || !acceptsTouch(t)) return false;
    startDrag(t);
    return true;
}

void PageView::touchMoved(Touch* t) { followDrag(t); }

void PageView::touchEnded(Touch* t) {
    if (drag_.tracks(t)) finishDrag();
}

void PageView::touchCancelled(Touch* t) {
    if (drag_.tracks(t)) finishDrag();
}

// No acceptsTouch test here: the child that passes the touch on has already made its own.
void PageView::interceptBegan(Touch* t) { startDrag(t); }

bool PageView::interceptMoved(Touch* t) { return followDrag(t); }

void PageView::interceptEnded(Touch* t) { touchEnded(t); }

void PageView::interceptCancelled(Touch* t) { touchCancelled(t); }

} // namespace kestrel::ui
