// Several fingers at once, and what a Touch reports about where it is.
#include "input_fixture.h"

namespace input_test {
namespace {

using Touches = InputTest;

// The battle screen's case: a fire button takes the finger that lands on it, the aim layer under it
// takes any other finger; each finger's moves and lift go only to the listener that took it.
TEST_F(Touches, EachFingerKeepsItsOwnClaim) {
    // A node's position is its lower left corner here, so the button covers x 700 to 800 and y 40
    // to 120. Finger 1 lands inside at (750, 80), finger 2 outside at (300, 200).
    Node* aimLayer = addNode(0);
    Node* button = addNode(1);
    button->setPosition(700, 40);
    button->setSize({100, 80});

    std::string heard;
    auto fire = TouchListener::create();
    fire->setSwallowTouches(true);
    // The position is tested only when the finger lands. A refusal lets the touch fall through to
    // the aim layer, while a claim, with swallowing on, hides it from that layer altogether.
    fire->onTouchBegan = [&](Touch* t) { return t->isInside(button); };
    fire->onTouchMoved = [&](Touch* t) { heard += "fire-move" + std::to_string(t->getId()) + " "; };
    fire->onTouchEnded = [&](Touch* t) { heard += "fire-up" + std::to_string(t->getId()) + " "; };
    in().addTouchListener(fire, button);

    Vec2 aimDelta;
    auto aim = TouchListener::create();
    aim->onTouchBegan = [&](Touch* t) {
        heard += "aim-down" + std::to_string(t->getId()) + " ";
        return true;
    };
    aim->onTouchMoved = [&](Touch* t) {
        // Overwritten by each move, so the check at the end sees only the last one.
        aimDelta = t->getDelta();
        heard += "aim-move" + std::to_string(t->getId()) + " ";
    };
    aim->onTouchEnded = [&](Touch* t) { heard += "aim-up" + std::to_string(t->getId()) + " "; };
    in().addTouchListener(aim, aimLayer);
    tick();

    in().touchDownNow(1, {750, 80});
    in().touchDownNow(2, {300, 200});
    EXPECT_EQ(in().activeTouchCount(), 2u);
    in().touchMoveNow(2, {310, 195});
    in().touchMoveNow(1, {820, 80}); // dragged off the button: still the button's finger
    in().touchUpNow(1, {820, 80});
    in().touchMoveNow(2, {330, 190});
    in().touchUpNow(2, {330, 190});
    EXPECT_EQ(heard, "aim-down2 aim-move2 fire-move1 fire-up1 aim-move2 aim-up2 ");
    // The delta runs from the previous location, not from the start: (330, 190) less (310, 195) is
    // (20, -5), where the start would have given (30, -10).
    EXPECT_EQ(aimDelta, Vec2(20, -5));
    EXPECT_EQ(in().activeTouchCount(), 0u);
}

// Node space undoes the position and then the scale. The lift at (150, 60) becomes ((150 - 100) /
// 2, (60 - 50) / 2) = (25, 5), which lies within the 40 by 20 size. The move at x 130 gives 15 and
// the start at x 110 gives 5.
TEST_F(Touches, TouchCarriesStartPreviousAndNodeSpaceLocations) {
    Node* n = addNode(0);
    n->setPosition(100, 50);
    n->setScale(2);
    n->setSize({40, 20});
    // The pointers are kept only to compare identity after the lift; they are not followed.
    std::vector<Touch*> seen;
    Vec2 start, previous, now, inNode, previousInNode, startInNode;
    bool inside = false;
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t) {
        seen.push_back(t);
        return true;
    };
    l->onTouchMoved = [&](Touch* t) { seen.push_back(t); };
    l->onTouchEnded = [&](Touch* t) {
        seen.push_back(t);
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        now = t->getLocation();
        inNode = t->getLocationIn(n);
        previousInNode = t->getPreviousLocationIn(n);
        startInNode = t->getStartLocationIn(n);
        inside = t->isInside(n);
    };
    in().addTouchListener(l, n);
    tick();
    in().touchDownNow(7, {110, 60});
    in().touchMoveNow(7, {130, 60});
    in().touchUpNow(7, {150, 60});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0] == seen[1] && seen[1] == seen[2]) << "one Touch object per finger";
    EXPECT_EQ(start, Vec2(110, 60));
    EXPECT_EQ(previous, Vec2(130, 60));
    EXPECT_EQ(now, Vec2(150, 60));
    EXPECT_EQ(inNode, Vec2(25, 5));
    EXPECT_EQ(previousInNode, Vec2(15, 5));
    EXPECT_EQ(startInNode, Vec2(5, 5));
    EXPECT_TRUE(inside);
}

// Scaled by 2, the 40 by 20 node covers x 100 to 180 and y 50 to 90. The corners (100, 50) and
// (180, 90) count as inside, and one point beyond an edge is enough to be outside.
TEST_F(Touches, IsInsideUsesTheNodesOwnRectangle) {
    Node* n = addNode(0);
    n->setPosition(100, 50);
    n->setScale(2);
    n->setSize({40, 20});
    struct Case {
        Vec2 at;
        bool inside;
    };
    const Case cases[] = {{{100, 50}, true}, {{180, 90}, true}, {{181, 60}, false}, {{120, 49}, false}};
    for (const auto& c : cases) {
        // Starts as the wrong answer, so a listener that is not called fails the case instead of
        // passing by luck.
        bool got = !c.inside;
        auto l = TouchListener::create();
        l->onTouchBegan = [&](Touch* t) {
            got = t->isInside(n);
            return false;
        };
        in().addTouchListener(l, n);
        in().touchDownNow(0, c.at);
        in().touchUpNow(0, c.at);
        // The handler refers to this pass's local variables, so it must be gone before the next
        // pass.
        in().removeListener(l);
        EXPECT_EQ(got, c.inside) << c.at.x << "," << c.at.y;
    }
}

// A move or lift for an unknown id is ignored. The second down on id 3 yields the cancel and the
// new start in that order, and the final lift ends only the new touch.
TEST_F(Touches, StrayAndRepeatedIdsAreHandled) {
    recorderOn(addNode(0), "A", true);
    in().touchMoveNow(9, {1, 1}); // never went down
    in().touchUpNow(9, {1, 1});
    EXPECT_EQ(journal, "");
    in().touchDownNow(3, {1, 1});
    in().touchDownNow(3, {5, 5}); // the lift was lost: the old touch is cancelled, a new one begins
    in().touchUpNow(3, {5, 5});
    EXPECT_EQ(journal, "Ab Ac Ab Ae ");
}

// The journal holds no finger ids, so this fixes that both claims are cancelled but not which
// finger goes first.
TEST_F(Touches, CancelAllTouchesCancelsEveryClaimedFinger) {
    recorderOn(addNode(0), "A", true);
    in().touchDownNow(1, {1, 1});
    in().touchDownNow(2, {2, 2});
    in().cancelAllTouchesNow();
    EXPECT_EQ(journal, "Ab Ab Ac Ac ");
    EXPECT_EQ(in().activeTouchCount(), 0u);
}

} // namespace
} // namespace input_test
