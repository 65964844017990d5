// The hold button's events as a finger goes down, wanders off and back, and lifts.
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Each test reads a whole touch as one string: the handlers set here write a word per event into
// the journal, in order of arrival. The button is centred on (730, 65) and measures 140 by 131, so
// it covers x 660 to 800 and y -0.5 to 130.5; the points used below are chosen against those
// edges.
class HoldButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        fire = add(HoldButton::create("btn.png", "btn_on.png"));
        fire->setPreferredSize({140, 131}); // larger than its picture; the picture stretches
        fire->setPosition(730, 65);
        const std::pair<HoldEvent, const char*> names[] = {
            {HoldEvent::TouchDown, "down"},       {HoldEvent::DragEnter, "enter"},
            {HoldEvent::DragExit, "exit"},        {HoldEvent::TouchUpInside, "upIn"},
            {HoldEvent::TouchUpOutside, "upOut"}, {HoldEvent::Cancelled, "cancel"},
        };
        for (auto [event, name] : names)
            fire->setHandler(event, [this, name = std::string(name)](HoldButton* sender) {
                // A wrong sender changes the text itself, so the plain journal comparisons also
                // check who reported.
                journal += (sender == fire ? name : "wrong sender") + " ";
            });
        tick();
    }
    HoldButton* fire = nullptr;
};

TEST_F(HoldButtonTest, ReportsDownExitEnterAndWhereTheFingerLifted) {
    struct Case {
        const char* what;
        std::vector<Vec2> path; // down at the first point, moves, up at the last
        const char* journal;
    };
    // in2 lies 5 inside the right edge at 800 and 5.5 under the top edge at 130.5; out is 60 left
    // of the left edge at 660.
    const Vec2 in1{730, 65}, in2{795, 125}, out{600, 65};
    const Case cases[] = {
        {"tap", {in1, in1}, "down upIn "},
        {"wander inside", {in1, in2, in1}, "down upIn "},
        {"slide off", {in1, out, out}, "down exit upOut "},
        {"off and back", {in1, out, in2, in2}, "down exit enter upIn "},
        {"begins outside", {out, in1, in1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        down(c.path.front());
        // The last point is moved to and then lifted at, so "tap" includes a move that must add no
        // word, and "slide off" moves twice outside yet reports a single exit.
        for (std::size_t i = 1; i < c.path.size(); ++i)
            move(c.path[i]);
        // A touch that began on the button holds it even while the finger is outside, as in "slide
        // off"; one that began outside does not.
        EXPECT_EQ(fire->isHeld(), std::string(c.journal) != "");
        up(c.path.back());
        EXPECT_EQ(journal, c.journal);
        EXPECT_FALSE(fire->isHeld());
    }
}

TEST_F(HoldButtonTest, ACancelledTouchAndADisabledButton) {
    down({730, 65});
    in().cancelAllTouchesNow();
    EXPECT_EQ(journal, "down cancel ");
    journal.clear();
    fire->setEnabled(false);
    tap({730, 65});
    EXPECT_EQ(journal, "");
    fire->setEnabled(true);
    // A null handler silences this one event; the button still takes the touch and reports the
    // lift.
    fire->setHandler(HoldEvent::TouchDown, nullptr);
    tap({730, 65});
    EXPECT_EQ(journal, "upIn ");
}

TEST_F(HoldButtonTest, ShowsThePressedPictureStretchedOverItsSizeWhileHeld) {
    down({730, 65});
    tick();
    auto pressed = quadsOf("btn_on.png");
    ASSERT_EQ(pressed.size(), 1u);
    // Corners 0 and 2 are opposite: 730 - 70 and 65 - 65.5, then 730 + 70 and 65 + 65.5.
    EXPECT_EQ(pressed[0]->corners[0], Vec2(660, -0.5f));
    EXPECT_EQ(pressed[0]->corners[2], Vec2(800, 130.5f));
    up({730, 65});
    tick();
    EXPECT_EQ(quadsOf("btn.png").size(), 1u);
}

} // namespace
} // namespace ui_test
