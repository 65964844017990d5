#pragma once
// Scrolling containers: ScrollView (a vertical list in an inner container) and PageView (pages side
// by side, turned by swiping or from code). Both clip their content, are placed by their bottom-left
// corner, and let the controls inside them be tapped: a touch that moves less than kTapSlop points is
// the control's, one that moves further becomes a drag of the container (the control then sees it
// cancelled). Animation runs in the container's own per-frame timer, at real frame time.
#include "kestrel/ui_widget.h"

#include <functional>
#include <utility>
#include <vector>

namespace kestrel::ui {

inline constexpr float kTapSlop = 6.0f;

// Follows one finger for a scrolling container: where it began and whether it has become a drag.
struct DragTracker {
    Ptr<Touch> touch;
    Vec2 start;
    bool dragging = false;
    void begin(Touch* t);
    // True once the finger has gone kTapSlop points from where it began.
    bool move(Touch* t);
    bool tracks(const Touch* t) const { return t && touch.get() == t; }
    void clear() { touch.reset(), dragging = false; }
};

class ScrollView : public Widget {
public:
    static Ptr<ScrollView> create(Size viewSize);
    std::string className() const override { return "ScrollView"; }

    // Content goes into the inner container; its bottom-left corner is the container's origin.
    Widget* inner() const { return inner_.get(); }
    // Never smaller than the view. The list starts scrolled to its top.
    void setInnerSize(Size s);
    Size innerSize() const;
    void setSize(Size s) override;

    // Over `seconds` (eased), or at once when seconds <= 0.
    void scrollToTop(float seconds);
    void scrollToBottom(float seconds);
    void jumpToTop() { scrollToTop(0); }
    void jumpToBottom() { scrollToBottom(0); }
    bool isScrolling() const { return animating_; }
    // The inner container's y: from view height - inner height (top shown) to 0 (bottom shown).
    float getScrollY() const;
    void setScrollY(float y);
    float minScrollY() const;

    bool clipsChildren() const override { return true; }
    void cleanup() override;

protected:
    explicit ScrollView(Size viewSize);
    bool touchBegan(Touch* t) override;
    void touchMoved(Touch* t) override;
    void touchEnded(Touch* t) override;
    void touchCancelled(Touch* t) override;
    bool interceptsChildTouches() const override { return isTouchEnabled(); }
    void interceptBegan(Touch* t) override;
    bool interceptMoved(Touch* t) override;
    void interceptEnded(Touch* t) override { touchEnded(t); }
    void interceptCancelled(Touch* t) override { touchCancelled(t); }

private:
    void startDrag(Touch* t);
    bool followDrag(Touch* t);
    void animateTo(float y, float seconds);
    void stopGliding();
    void step();
    Ptr<Widget> inner_;
    DragTracker drag_;
    float dragStartY_ = 0;
    bool animating_ = false;
    float fromY_ = 0, toY_ = 0, elapsed_ = 0, duration_ = 0;
};

enum class PageViewEvent { PageTurned };

// Pages sit side by side, page i at i view widths right of page 0; the page at x 0 is the one shown.
// A swipe further than a quarter of the view's width turns to the neighbouring page; a shorter one
// falls back. Every scroll that settles reports PageTurned with the page it settled on.
class PageView : public Widget {
public:
    static constexpr float kTurnSeconds = 0.3f;
    static Ptr<PageView> create(Size viewSize);
    std::string className() const override { return "PageView"; }

    // A page of the view's size, placed after the last one.
    void addPage(Widget* page);
    // Pages from index on move one width to the right.
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    void removeAllPages();
    const std::vector<Ptr<Widget>>& getPages() const { return pages_; }
    Widget* getPage(int index) const;
    int getPageCount() const { return static_cast<int>(pages_.size()); }

    int currentPage() const { return current_; }
    // Names the current page without moving anything (for code that has moved the pages itself).
    void setCurrentPage(int index);
    // Animated (kTurnSeconds, eased); the index is clamped to the pages there are.
    void scrollToPage(int index);
    // At once, with the same PageTurned report.
    void jumpToPage(int index);
    // Moves every page by dx (positions only; the current index stays).
    void shiftPages(float dx);
    bool isScrolling() const { return animating_; }

    using EventHandler = std::function<void(PageView* sender, PageViewEvent event)>;
    void setEventHandler(EventHandler h) { handler_ = std::move(h); }

    bool clipsChildren() const override { return true; }
    void cleanup() override;

protected:
    explicit PageView(Size viewSize);
    bool touchBegan(Touch* t) override;
    void touchMoved(Touch* t) override;
    void touchEnded(Touch* t) override;
    void touchCancelled(Touch* t) override;
    bool interceptsChildTouches() const override { return isTouchEnabled(); }
    void interceptBegan(Touch* t) override;
    bool interceptMoved(Touch* t) override;
    void interceptEnded(Touch* t) override;
    void interceptCancelled(Touch* t) override;

private:
    void startDrag(Touch* t);
    bool followDrag(Touch* t);
    void finishDrag();
    void stopGliding();
    void settle(int index);
    void step();
    float pageX(int index) const;
    int nearestPage() const;
    // Motion is applied from where the pages stood when it began, so that rounding never builds up.
    void markStart();
    void placeFromStart(float shift);
    void dropGonePages();
    std::vector<Ptr<Widget>> pages_;
    std::vector<std::pair<Ptr<Widget>, float>> startX_;
    int current_ = 0;
    DragTracker drag_;
    int dragBase_ = 0;
    bool interrupted_ = false;
    bool animating_ = false;
    int target_ = 0;
    float fromX_ = 0, elapsed_ = 0;
    EventHandler handler_;
};

} // namespace kestrel::ui
