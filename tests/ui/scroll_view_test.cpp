// The vertical scroll view: taps reach the rows, drags scroll the list, animated and instant scrolls.
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Content 300 high moves behind a view 100 high, so scroll y runs from -200 at the top to 0 at the
// bottom. A row's screen y is its own y + scroll y + 100: Top starts at 270 - 200 + 100 = 170,
// inside the view, and Bottom at 30 - 200 + 100 = -70, below it.
class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        list = add(ScrollView::create({200, 100}));
        list->setPosition(100, 100);
        list->setInnerSize({200, 300});
        top = row(270, "Top");
        bottom = row(30, "Bottom");
        tick();
    }
    // Rows go into the inner container, not the list, or they would not scroll. They cover x 110
    // to 290 on the screen, which leaves x 105 as empty list space for the drag tests.
    Button* row(float y, const std::string& name) {
        Button* b = add(Button::create(), list->inner());
        b->setSize({180, 40});
        b->setPosition(100, y);
        record(b, name);
        return b;
    }
    ScrollView* list = nullptr;
    Button *top = nullptr, *bottom = nullptr;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndATapThatBarelyMovesIsTheRows) {
    EXPECT_EQ(list->getScrollY(), -200);
    down({200, 170});
    // Three points each way is too little for a drag, so the row gets the move and the end.
    move({203, 173});
    up({203, 173});
    EXPECT_EQ(journal, "Topb Topm Tope ");
    EXPECT_EQ(list->getScrollY(), -200);
}

TEST_F(ScrollViewTest, ClipsToItsViewAndHoldsOnlyItsInnerContainer) {
    EXPECT_EQ(renderer.clips, (std::vector<std::string>{"push(100,100,200,100)", "pop"}));
    ASSERT_EQ(list->childCount(), 1u);
    EXPECT_EQ(list->getChildren()[0].get(), list->inner());
}

TEST_F(ScrollViewTest, ADragThatStartsOnARowScrollsAndCancelsTheRow) {
    down({200, 170});
    // A move of 5 still belongs to the row; the next, 40 from the start, turns the touch into a
    // scroll and cancels the row.
    move({200, 175});
    move({200, 210});
    EXPECT_EQ(journal, "Topb Topm Topc ");
    // -200 + (210 - 170) = -160: the first 5 points count too, so the content does not lag behind
    // the finger.
    EXPECT_EQ(list->getScrollY(), -160) << "the content follows the finger from where it went down";
    move({200, 500});
    EXPECT_EQ(list->getScrollY(), 0) << "held at the bottom end";
    up({200, 500});
    EXPECT_EQ(journal, "Topb Topm Topc ");
    EXPECT_FALSE(top->isPressed());
}

TEST_F(ScrollViewTest, ADragOnEmptyListSpaceScrollsWithinTheEnds) {
    down({105, 150});
    move({105, 190});
    EXPECT_EQ(list->getScrollY(), -160);
    // 550 down from the start would go far past -200.
    move({105, -400});
    EXPECT_EQ(list->getScrollY(), -200) << "held at the top end";
    up({105, -400});
    EXPECT_EQ(journal, "");
}

TEST_F(ScrollViewTest, RowsScrolledOutOfTheViewCannotBeTapped) {
    tap({200, -70}); // where the bottom row lies, below the view
    EXPECT_EQ(journal, "");
    list->jumpToBottom();
    EXPECT_EQ(list->getScrollY(), 0);
    tick();
    // At the bottom end the row lies at 30 + 0 + 100 = 130.
    tap({200, 130});
    EXPECT_EQ(journal, "Bottomb Bottome ");
}

TEST_F(ScrollViewTest, ScrollsToTheEndsOverADurationOrAtOnce) {
    list->scrollToBottom(0.2f);
    EXPECT_TRUE(list->isScrolling());
    float last = list->getScrollY();
    int ticks = 0;
    // The limit of 60 keeps a scroll that does not end from hanging the test.
    while (list->isScrolling() && ticks < 60) {
        tick();
        ++ticks;
        // The scroll may pause but must not run backwards.
        EXPECT_GE(list->getScrollY(), last);
        last = list->getScrollY();
    }
    EXPECT_EQ(list->getScrollY(), 0);
    // 0.2 * 60 = 12; a thirteenth frame is allowed for rounding when the frame times are added up.
    EXPECT_GE(ticks, 12);
    EXPECT_LE(ticks, 13) << "0.2 s at 60 frames a second";
    // A duration of 0 arrives before the call returns, without a tick.
    list->scrollToTop(0);
    EXPECT_EQ(list->getScrollY(), -200);
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(ScrollViewTest, AFingerStopsAnAnimatedScroll) {
    list->scrollToBottom(1);
    tick(3);
    down({105, 150});
    // Read after the touch, so the frames that follow must leave this value alone.
    float held = list->getScrollY();
    tick(5);
    EXPECT_EQ(list->getScrollY(), held);
    EXPECT_FALSE(list->isScrolling());
    up({105, 150});
}

TEST_F(ScrollViewTest, ClipsItsContentToTheView) {
    tick();
    // Two entries and not four, though two frames have run: the list is emptied at the start of
    // each.
    ASSERT_EQ(renderer.clips.size(), 2u);
    EXPECT_EQ(renderer.clips[0], "push(100,100,200,100)");
    EXPECT_EQ(renderer.clips[1], "pop");
    EXPECT_TRUE(list->clipsChildren());
}

} // namespace
} // namespace ui_test
