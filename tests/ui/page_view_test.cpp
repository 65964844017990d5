// The page view: swipes that turn or fall back, turns from code, the settle report, and the wrapping
// trick of moving the pages and renaming the current one.
#include "ui_fixture.h"

namespace ui_test {
namespace {

// The view's lower left corner is at (100, 100) and it is 400 by 200, so it covers x 100 to 500
// and y 100 to 300. The handler notes the current page at every report, which lets tests check
// both the page and the number of reports.
class PageViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = add(PageView::create({400, 200}));
        view->setPosition(100, 100);
        for (int i = 0; i < 3; ++i)
            view->addPage(Panel::create());
        view->setEventHandler([this](PageView* sender, PageViewEvent) {
            EXPECT_EQ(sender, view);
            turns.push_back(sender->currentPage());
        });
        tick();
    }
    // Runs frames until the pages rest, giving up after 120, about two seconds. The assertion
    // leaves only this helper; the calling test carries on.
    void settle() {
        for (int i = 0; i < 120 && view->isScrolling(); ++i)
            tick();
        ASSERT_FALSE(view->isScrolling());
    }
    // Goes down in the middle of the view and reaches dx in two equal moves, so the view sees a
    // drag and not a single leap.
    void swipe(float dx) {
        down({300, 200});
        move({300 + dx / 2, 200});
        move({300 + dx, 200});
        up({300 + dx, 200});
    }
    // Relative to the view: the page at rest in it reads 0.
    float x(int page) const { return view->getPage(page)->getPositionX(); }

    PageView* view = nullptr;
    std::vector<int> turns;
};

TEST_F(PageViewTest, PagesSitSideBySideOneViewWidthApart) {
    ASSERT_EQ(view->getPageCount(), 3);
    EXPECT_EQ(x(0), 0);
    EXPECT_EQ(x(1), 400);
    EXPECT_EQ(x(2), 800);
    EXPECT_EQ(view->getPage(1)->size(), Size(400, 200));
    view->insertPage(Panel::create(), 1);
    EXPECT_EQ(x(1), 400);
    EXPECT_EQ(x(2), 800) << "the pages after it moved along";
    EXPECT_EQ(x(3), 1200);
    EXPECT_EQ(view->childCount(), 4u) << "the pages and nothing else";
    // Pages beside the current one are cut off at the view's edges.
    EXPECT_EQ(renderer.clips, (std::vector<std::string>{"push(100,100,400,200)", "pop"}));
}

TEST_F(PageViewTest, SwipesTurnOrFallBackAndEachSettleIsReported) {
    struct Case {
        float dx;
        int page;
    };
    // A quarter of the 400-point view turns the page.
    const Case cases[] = {{-150, 1}, {-150, 2}, {-150, 2}, {90, 2}, {110, 1}, {-60, 1}, {500, 0}};
    // Each swipe starts from the page the last one left. With 100 as the turning point: -150 goes
    // to 1, then to 2, then stays at the last page; 90 is too short, 110 goes back to 1, -60 is
    // too short, and 500 ends on page 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        turns.clear();
        swipe(c.dx);
        // True even when the page will not change, so falling back also settles and is reported
        // once.
        EXPECT_TRUE(view->isScrolling());
        settle();
        EXPECT_EQ(view->currentPage(), c.page);
        EXPECT_EQ(x(c.page), 0);
        EXPECT_EQ(turns, std::vector<int>{c.page});
    }
}

TEST_F(PageViewTest, TheFingerMovesThePagesWithinTheEnds) {
    down({300, 200});
    move({250, 200});
    EXPECT_EQ(x(0), -50);
    // 200 right of the start would put page 0 at 200; it is held at 0.
    move({500, 200});
    EXPECT_EQ(x(0), 0) << "the first page cannot be pulled right";
    up({500, 200});
    settle();
}

TEST_F(PageViewTest, ATapIsNotATurn) {
    tap({300, 200});
    // Thirty frames give a late report time to show up.
    tick(30);
    EXPECT_TRUE(turns.empty());
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(PageViewTest, TurnsFromCodeAnimateOrJumpAndClampTheIndex) {
    // 9 is clamped to the last page, 2, which travels from 800 to 0; after one frame it must be in
    // between.
    view->scrollToPage(9);
    tick();
    EXPECT_GT(x(2), 0);
    EXPECT_LT(x(2), 800);
    settle();
    EXPECT_EQ(view->currentPage(), 2);
    EXPECT_EQ(turns, std::vector<int>{2});
    // A jump clamps too, but moves and reports at once, with no frame in between.
    view->jumpToPage(-3);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_EQ(x(0), 0);
    EXPECT_EQ(turns, (std::vector<int>{2, 0}));
}

TEST_F(PageViewTest, WrappingByMovingThePagesInsideTheTurnReport) {
    // Six pages where 0 and 5 copy 4 and 1: resting on a copy jumps to its original.
    view->removeAllPages();
    for (int i = 0; i < 6; ++i)
        view->addPage(Panel::create());
    view->setEventHandler([this](PageView* v, PageViewEvent) {
        if (v->currentPage() == 0) {
            // Resting on page 0, page 4 lies at 4 * 400 = 1600, so a shift of -1600 brings it to
            // 0. In the other branch page 1 lies at -1600 and is shifted by +1600.
            v->shiftPages(-4 * 400);
            // Without this the view would still count page 0 as current while page 4 is showing.
            // It makes no report of its own: turns below has one entry per turn.
            v->setCurrentPage(4);
        } else if (v->currentPage() == 5) {
            v->shiftPages(4 * 400);
            v->setCurrentPage(1);
        }
        turns.push_back(v->currentPage());
    });
    view->jumpToPage(1);
    view->scrollToPage(0); // left of the first chapter
    settle();
    EXPECT_EQ(view->currentPage(), 4);
    EXPECT_EQ(x(4), 0);
    view->scrollToPage(5); // right of the last chapter
    settle();
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(x(1), 0);
    EXPECT_EQ(turns, (std::vector<int>{1, 4, 1}));
}

TEST_F(PageViewTest, AButtonOnAPageStillTaps) {
    Button* b = add(Button::create(), view->getPage(0));
    // On page 0 the button's centre falls on (300, 200) of the screen, the point where swipe()
    // goes down.
    b->setSize({100, 100});
    b->setPosition(200, 100);
    record(b, "B");
    tick();
    tap({300, 200});
    EXPECT_EQ(journal, "Bb Be ");
    journal.clear();
    swipe(-150);
    // The first move is already 75 long, so the view takes the touch over before the button is
    // told of any move.
    EXPECT_EQ(journal, "Bb Bc ");
    settle();
    EXPECT_EQ(view->currentPage(), 1);
}

TEST_F(PageViewTest, TheTurnReportMayRemoveTheWholeScreen) {
    Ptr<Layer> screen = Layer::create();
    add(screen);
    Ptr<PageView> inner = PageView::create({400, 200});
    screen->addChild(inner);
    inner->addPage(Panel::create());
    inner->addPage(Panel::create());
    Weak<PageView> watch = inner.get();
    // Runs from inside a tick, while the view is still finishing its turn; it must outlive its own
    // handler.
    inner->setEventHandler([](PageView* v, PageViewEvent) { v->getParent()->removeFromParent(); });
    inner->scrollToPage(1);
    inner.reset();
    screen.reset();
    // Enough frames for the turn to end, the report to run and the removed screen to be let go.
    tick(30);
    EXPECT_FALSE(watch);
}

} // namespace
} // namespace ui_test
