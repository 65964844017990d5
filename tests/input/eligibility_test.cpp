// Which listeners may hear at all: hidden, paused, detached or disabled owners; queued input.
#include "input_fixture.h"

namespace input_test {
namespace {

using Eligibility = InputTest;

// Checks which listeners are passed over when a touch arrives, by tapping and reading the journal
// that the recorders write. The table test changes the parent, the owner or the listener in one
// way a row and says whether the tap is still heard; the other tests cover owners that join the
// tree late or hide in mid-touch, listeners without an owner, and ignored registrations. The calls
// ending in Now deliver at once, while touchDown, touchMove and touchUp wait for the next tick.
struct Blocker {
    const char* what;
    void (*apply)(Node* parent, Node* owner, TouchListener* l);
    bool hears;
};

TEST_F(Eligibility, OwnersThatMayNotHear) {
    const Blocker cases[] = {
        {"plain", [](Node*, Node*, TouchListener*) {}, true},
        {"owner hidden", [](Node*, Node* o, TouchListener*) { o->setVisible(false); }, false},
        {"ancestor hidden", [](Node* p, Node*, TouchListener*) { p->setVisible(false); }, false},
        {"owner paused", [](Node*, Node* o, TouchListener*) { o->pause(); }, false},
        {"ancestor paused only", [](Node* p, Node*, TouchListener*) { p->pause(); }, true},
        {"resumed", [](Node*, Node* o, TouchListener*) { o->pause(), o->resume(); }, true},
        {"detached", [](Node*, Node* o, TouchListener*) { o->removeFromParent(); }, false},
        {"listener disabled", [](Node*, Node*, TouchListener* l) { l->setEnabled(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives the row a fresh scene and dispatcher, so that nodes hidden or paused by one row
        // cannot affect the next.
        SetUp();
        Node* parent = addNode(0);
        Node* owner = addNode(0, parent);
        auto l = recorderOn(owner, "O", true);
        tick();
        c.apply(parent, owner, l.get());
        // SetUp does not empty the journal, so the previous row's text would still be in it.
        journal.clear();
        tap();
        EXPECT_EQ(journal, c.hears ? "Ob Om Oe " : "");
        TearDown();
    }
}

TEST_F(Eligibility, NodeAddedToARunningTreeLaterHears) {
    auto loose = Node::create();
    recorderOn(loose, "O", true);
    tap();
    EXPECT_EQ(journal, "");
    scene->addChild(loose);
    tap();
    EXPECT_EQ(journal, "Ob Om Oe ");
}

TEST_F(Eligibility, OwnerHiddenMidTouchMissesTheRest) {
    Node* owner = addNode(0);
    recorderOn(owner, "O", true);
    in().touchDownNow(0, {1, 1});
    owner->setVisible(false);
    in().touchMoveNow(0, {2, 2});
    owner->setVisible(true);
    in().touchUpNow(0, {2, 2});
    // Being hidden does not end the claim: the move is lost, but the lift is heard once the owner
    // shows again.
    EXPECT_EQ(journal, "Ob Oe ");
}

TEST_F(Eligibility, FixedPriorityListenersIgnoreTheTree) {
    auto l = recorder("F", true);
    in().addTouchListener(l, 5);
    scene->setVisible(false);
    tap();
    EXPECT_EQ(journal, "Fb Fm Fe ");
}

TEST_F(Eligibility, QueuedInputArrivesAtTheNextTickEvenWhilePaused) {
    recorderOn(addNode(0), "O", true);
    Stage::shared().pause();
    in().touchDown(0, {1, 1});
    in().touchMove(0, {2, 2});
    EXPECT_EQ(journal, "") << "nothing before the tick's input phase";
    tick();
    EXPECT_EQ(journal, "Ob Om ");
    in().touchUp(0, {2, 2});
    tick();
    EXPECT_EQ(journal, "Ob Om Oe ");
}

TEST_F(Eligibility, ResetDiscardsQueuedInput) {
    in().touchDown(0, {1, 1});
    // The reset comes before the listener is added, because it removes listeners too and the
    // journal would then stay empty whatever happened to the queue.
    in().reset();
    recorderOn(addNode(0), "O", true);
    tick();
    EXPECT_EQ(journal, "");
    EXPECT_EQ(in().activeTouchCount(), 0u);
}

TEST_F(Eligibility, BadRegistrationsAreIgnored) {
    auto l = recorder("O", true);
    in().addTouchListener(nullptr, 0);
    // The cast picks the overload that takes an owner.
    in().addTouchListener(l, static_cast<Node*>(nullptr));
    EXPECT_FALSE(l->isRegistered());
    in().addTouchListener(l, addNode(0));
    in().addTouchListener(l, -3); // already in: stays with its owner
    EXPECT_EQ(in().touchListenerCount(), 1u);
    EXPECT_FALSE(l->hasFixedPriority());
    in().removeListener(nullptr);
    tap();
    EXPECT_EQ(journal, "Ob Om Oe ") << "heard once, not twice";
}

} // namespace
} // namespace input_test
