// Buttons and plain widgets under the finger: events with their sender, hit areas, what keeps a
// widget from reacting, masks, and handlers that tear their own screen down.
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Puts buttons on the running stage, feeds touches to them and reads back the journal, where each
// event is the recorded name plus a letter: b began, m moved, e ended, c cancelled. An empty
// journal means that no recorded widget was told of the touch.
class ButtonTest : public UiTest {
protected:
    // Gives a button that already writes to the journal. The tests below rely on its 100 x 40 box
    // around the given point, so one at (400, 240) covers x 350 to 450 and y 220 to 260.
    Button* button(Vec2 at, Node* parent = nullptr, const std::string& name = "B") {
        Button* b = add(Button::create("btn.png", "btn_on.png"), parent);
        b->setPosition(at);
        record(b, name);
        return b;
    }
};

TEST_F(ButtonTest, PressReportsBeganThenEndedWithTheSenderAndShowsThePressedPicture) {
    Button* b = button({400, 240});
    tick();
    EXPECT_EQ(quadsOf("btn.png").size(), 1u);
    down({420, 250});
    EXPECT_EQ(journal, "Bb ");
    EXPECT_TRUE(b->isPressed());
    // The pressed state changes at once, but the picture can be checked only after a tick has
    // drawn a frame.
    tick();
    EXPECT_EQ(quadsOf("btn_on.png").size(), 1u);
    EXPECT_TRUE(quadsOf("btn.png").empty());
    move({425, 250});
    up({425, 250});
    EXPECT_EQ(journal, "Bb Bm Be ");
    EXPECT_FALSE(b->isPressed());
}

TEST_F(ButtonTest, LiftingElsewhereCancelsAndComingBackPressesAgain) {
    Button* b = button({400, 240});
    tick();
    down({400, 240});
    // 200 points right of the centre is well past the half width of 50. The button shows itself
    // released but keeps the touch, so all three moves are still reported, and the place of the
    // lift decides between ended and cancelled.
    move({600, 240});
    EXPECT_FALSE(b->isPressed());
    move({401, 240});
    EXPECT_TRUE(b->isPressed());
    move({600, 240});
    up({600, 240});
    EXPECT_EQ(journal, "Bb Bm Bm Bm Bc ");
    journal.clear();
    down({400, 240});
    // The point lies on the button, yet a cancelled touch must report c and not e.
    in().touchCancelNow(0, {400, 240});
    EXPECT_EQ(journal, "Bb Bc ");
}

TEST_F(ButtonTest, HitAreaIsTheContentBoxTimesScaleInNodeSpace) {
    struct Case {
        float scale;
        Vec2 anchor;
        Vec2 touch;
        bool hits;
    };
    // Hits and misses sit just either side of an edge. At scale 2 the half width is 100, so 499
    // hits and 501 misses; at 0.5 it is 25, so 420 hits and 430 misses. With the anchor at (0, 0)
    // the box runs from (400, 240) to (500, 280), so 399 misses.
    const Case cases[] = {
        {1, {0.5f, 0.5f}, {449, 259}, true},    {1, {0.5f, 0.5f}, {451, 240}, false},
        {2, {0.5f, 0.5f}, {499, 279}, true},    {2, {0.5f, 0.5f}, {501, 240}, false},
        {0.5f, {0.5f, 0.5f}, {420, 240}, true}, {0.5f, {0.5f, 0.5f}, {430, 240}, false},
        {1, {0, 0}, {499, 279}, true},          {1, {0, 0}, {399, 240}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " touch " << c.touch.x << "," << c.touch.y);
        Button* b = button({400, 240});
        b->setScale(c.scale);
        b->setPivot(c.anchor);
        tick();
        journal.clear();
        tap(c.touch);
        EXPECT_EQ(journal, c.hits ? "Bb Be " : "");
        // All cases use the same spot, so a button left behind could take the next case's touch.
        b->removeFromParent();
    }
}

TEST_F(ButtonTest, DisabledHiddenOrUntouchableButtonsLetTheTouchThrough) {
    struct Case {
        const char* what;
        void (*apply)(Button* b, Node* holder);
    };
    const Case cases[] = {
        {"disabled", [](Button* b, Node*) { b->setEnabled(false); }},
        {"touch disabled", [](Button* b, Node*) { b->setTouchEnabled(false); }},
        {"hidden", [](Button* b, Node*) { b->setVisible(false); }},
        {"hidden ancestor", [](Button*, Node* holder) { holder->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Covers the whole 800 x 480 screen one layer down and catches what the button lets
        // through. Its events prove that the touch went on, which an empty journal alone would
        // not.
        Button* below = add(Button::create(), nullptr, -1);
        below->setSize({800, 480});
        below->setPivot({0, 0});
        record(below, "Below");
        // An extra level between the stage and the button lets the last case hide an ancestor
        // while the button itself stays visible.
        Node* holder = add(Node::create());
        Button* b = button({400, 240}, holder);
        c.apply(b, holder);
        tick();
        journal.clear();
        tap({400, 240});
        EXPECT_EQ(journal, "Belowb Belowe ");
        below->removeFromParent();
        holder->removeFromParent();
    }
    // Enabled again, it reacts again, and a disabled button shows its normal picture greyed.
    Button* b = button({400, 240});
    b->setEnabled(false);
    tick();
    ASSERT_EQ(quadsOf("btn.png").size(), 1u);
    EXPECT_LT(quadsOf("btn.png")[0]->color.r, 255);
    b->setEnabled(true);
    journal.clear();
    tap({400, 240});
    EXPECT_EQ(journal, "Bb Be ");
}

TEST_F(ButtonTest, TheWidgetDrawnOnTopTakesTheTouchAlone) {
    Button* low = button({400, 240}, nullptr, "Low");
    Button* high = button({420, 240}, nullptr, "High");
    tick();
    // x 410 lies in both boxes, 350 to 450 and 370 to 470. The order is equal, so the button added
    // later is on top.
    tap({410, 240});
    EXPECT_EQ(journal, "Highb Highe ");
    journal.clear();
    high->setZOrder(-1);
    low->setZOrder(0);
    tick();
    tap({410, 240});
    EXPECT_EQ(journal, "Lowb Lowe ");
}

TEST_F(ButtonTest, AVisibleMaskSwallowsTouchesAndAHiddenOneDoesNot) {
    button({400, 240});
    // Full-screen and transparent, like a dialog's touch blocker: a plain widget or a pictureless button.
    Ptr<Widget> plain = Widget::create();
    // A plain widget has to be told to take touches; the pictureless button blocks without it.
    plain->setTouchEnabled(true);
    Ptr<Widget> pictureless = Button::create();
    // The two Ptrs outside the loop keep the masks alive after removeFromParent().
    for (Widget* mask : {plain.get(), pictureless.get()}) {
        SCOPED_TRACE(mask->className());
        mask->setSize({800, 480});
        mask->setPosition(400, 240);
        add(Ptr<Widget>(mask), nullptr, 10);
        tick();
        journal.clear();
        tap({400, 240});
        EXPECT_EQ(journal, "") << "the mask above blocks the button";
        mask->setVisible(false);
        // No tick in between: hiding the mask must count for the very next touch.
        tap({400, 240});
        EXPECT_EQ(journal, "Bb Be ");
        mask->removeFromParent();
    }
}

TEST_F(ButtonTest, AClippingPanelHidesTheTouchableOverhang) {
    Ptr<Panel> panel = Panel::create({100, 100});
    panel->setClippingEnabled(true);
    panel->setPosition(300, 200);
    add(panel);
    button({100, 40}, panel); // at (400, 240) on screen, its box reaching 50 points past the panel
    tick();
    tap({330, 240});
    EXPECT_EQ(journal, "");
    tap({360, 240});
    EXPECT_EQ(journal, "Bb Be ");
    EXPECT_EQ(renderer.clips, (std::vector<std::string>{"push(300,200,100,100)", "pop"}));
    // The clip is no child of the panel: emptying it leaves clipping on, and the children listed
    // are the panel's own.
    EXPECT_EQ(panel->childCount(), 1u);
    panel->removeAllChildren();
    EXPECT_EQ(panel->childCount(), 0u);
    tick();
    // Still one push and pop, not two pairs: the list holds the last frame alone, and the emptied
    // panel goes on clipping.
    EXPECT_EQ(renderer.clips.size(), 2u);
    panel->setClippingEnabled(false);
    tick();
    EXPECT_TRUE(renderer.clips.empty());
}

TEST_F(ButtonTest, APictureClaimingAHugeSizeMakesNoScreenCoveringButton) {
    // Its header says 20000 x 20000: unreadable, so the button is sized as with a missing picture.
    Button* b = add(Button::create("oversized_20000.png"));
    b->setPosition({100, 100});
    record(b, "B");
    EXPECT_EQ(b->size(), Size());
    // Both points would lie inside a 20000 point box centred on (100, 100), so silence shows that
    // the claimed size was not used.
    tap({400, 240});
    tap({790, 470});
    EXPECT_EQ(journal, "");
    EXPECT_EQ(warningsMentioning("oversized_20000.png"), 1);
}

TEST_F(ButtonTest, HandlersMayRemoveTheirOwnScreen) {
    for (TouchEvent when : {TouchEvent::Began, TouchEvent::Ended}) {
        SCOPED_TRACE(eventName(when));
        Ptr<Layer> screen = Layer::create();
        add(screen);
        // Watches the screen without keeping it alive, to tell afterwards whether it was really
        // destroyed.
        Weak<Layer> watch = screen.get();
        Button* b = button({400, 240}, screen);
        // Replaces the recording handler, so the journal has bare letters. The sign after each
        // tells whether the sender is still on stage; asking for it after the removal also needs
        // the sender to be still alive.
        b->setTouchHandler([this, when](Widget* sender, TouchEvent e) {
            journal += eventName(e);
            if (e == when) sender->getParent()->removeFromParent();
            journal += sender->isRunning() ? "+" : "-";
        });
        // Drops the test's own hold, so the removal inside the handler gives up the last one the
        // test knows of.
        screen.reset();
        tick();
        journal.clear();
        tap({400, 240});
        // Removed on began, the button gets no ended event for the same tap. Removed on ended, it
        // was still running at began.
        EXPECT_EQ(journal, when == TouchEvent::Began ? "b-" : "b+e-");
        tick();
        EXPECT_FALSE(watch) << "gone at the end of the frame";
    }
}

} // namespace
} // namespace ui_test
