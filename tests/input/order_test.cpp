// Who hears a touch first: draw order of the owners, fixed-priority bands, ties.
#include "input_fixture.h"

namespace input_test {
namespace {

using Order = InputTest;

// Each journal entry is a listener's name plus a letter, b for a touch that began. The draw order
// is B, S, A1, A, A2, C: a negative z puts a child beneath its own parent, and a node's whole
// branch is drawn before the next sibling. The touch walks that list backwards, and since no
// listener claims it, all six hear it.
TEST_F(Order, TopmostOwnerFirstAcrossNestingAndNegativeZ) {
    Node* a = addNode(1);
    Node* b = addNode(-1);
    Node* c = addNode(5);
    Node* a1 = addNode(-3, a); // drawn before its parent, yet above b
    Node* a2 = addNode(2, a);
    for (auto [n, name] : {std::pair{a, "A"}, {b, "B"}, {c, "C"}, {a1, "A1"}, {a2, "A2"}, {scene.get(), "S"}})
        recorderOn(n, name, false);
    tick();
    in().touchDownNow(0, {1, 1});
    EXPECT_EQ(journal, "Cb A2b Ab A1b Sb Bb ");
}

TEST_F(Order, DrawOrderIsTakenFromTheLastTick) {
    Node* low = addNode(0);
    Node* high = addNode(1);
    recorderOn(low, "L", false);
    recorderOn(high, "H", false);
    tick();
    // The change comes after the tick, so the next touch still finds H above L. Only the second
    // tick lets z 2 beat z 1.
    low->setZOrder(2);
    in().touchDownNow(0, {1, 1});
    EXPECT_EQ(journal, "Hb Lb ");
    journal.clear();
    tick();
    // A second finger is used because finger 0 was never lifted.
    in().touchDownNow(1, {1, 1});
    EXPECT_EQ(journal, "Lb Hb ");
}

TEST_F(Order, TiesGoToTheLaterListener) {
    Node* first = addNode(0);
    Node* second = addNode(0); // same z: added later, drawn later, so on top
    recorderOn(first, "F1", false);
    recorderOn(first, "F2", false); // same owner: later listener first
    recorderOn(second, "S", false);
    tick();
    in().touchDownNow(0, {1, 1});
    EXPECT_EQ(journal, "Sb F2b F1b ");
}

// Fixed listeners run in ascending priority, and those below zero come ahead of the node
// listeners, so -200 precedes -5. Zero already counts as after the scene. The two at -5 are a tie,
// which the later one, n5b, wins.
TEST_F(Order, NegativeFixedBeforeSceneNonNegativeAfter) {
    Node* n = addNode(3);
    auto add = [&](const std::string& name, int prio) { in().addTouchListener(recorder(name, false), prio); };
    add("p7", 7);
    add("n5a", -5);
    add("z0", 0);
    add("n200", -200);
    add("n5b", -5);
    recorderOn(n, "node", false);
    recorderOn(scene, "scene", false);
    tick();
    in().touchDownNow(0, {1, 1});
    EXPECT_EQ(journal, "n200b n5bb n5ab nodeb sceneb z0b p7b ");
}

// Three stacked owners, top to bottom T, M, B, each claiming and swallowing as the case says.
struct SwallowCase {
    const char* what;
    bool claims[3];
    bool swallows[3];
    const char* heard; // journal of one tap
};

TEST_F(Order, ClaimsAndSwallowing) {
    const SwallowCase cases[] = {
        {"nobody claims", {false, false, false}, {false, false, false}, "Tb Mb Bb "},
        {"claim without swallow", {false, true, false}, {false, false, false}, "Tb Mb Bb Mm Me "},
        {"claim and swallow", {false, true, false}, {false, true, false}, "Tb Mb Mm Me "},
        {"swallow needs a claim", {false, false, true}, {true, true, false}, "Tb Mb Bb Bm Be "},
        {"two claimers", {true, false, true}, {false, false, true}, "Tb Mb Bb Tm Bm Te Be "},
        {"top swallows all", {true, true, true}, {true, true, true}, "Tb Tm Te "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture for each case keeps earlier listeners from hearing this tap. The
        // framework also calls SetUp before the body and TearDown after it, so both must bear
        // running twice in a row.
        SetUp();
        const char* names[3] = {"T", "M", "B"};
        // The z values are 3, 2 and 1, which stacks T over M over B.
        for (int i = 0; i < 3; ++i)
            recorderOn(addNode(3 - i), names[i], c.claims[i], c.swallows[i]);
        tick();
        journal.clear();
        tap();
        EXPECT_EQ(journal, c.heard);
        TearDown();
    }
}

// T heard the touch begin but refused it, so the cancel passes it by. The cancel also forgets the
// finger, which is why the lift that follows adds no entry.
TEST_F(Order, CancelGoesToClaimersOnly) {
    recorderOn(addNode(2), "T", false);
    recorderOn(addNode(1), "M", true);
    tick();
    in().touchDownNow(4, {1, 1});
    in().touchCancelNow(4, {2, 2});
    in().touchUpNow(4, {2, 2}); // already gone
    EXPECT_EQ(journal, "Tb Mb Mc ");
    EXPECT_EQ(in().activeTouchCount(), 0u);
}

} // namespace
} // namespace input_test
