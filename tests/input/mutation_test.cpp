// Listeners and owners that change while an event is being delivered (run these under ASan).
#include "input_fixture.h"

#include <memory>
#include <utility>

namespace input_test {
namespace {

using Mutation = InputTest;

// Changes the listeners, or the owners behind them, from inside a callback or in mid-touch and
// checks who still hears the event. A few rules run through the cases: a listener added during
// delivery waits for the next event, one removed is skipped from then on, and an owner destroyed
// by its own callback lives until that call returns. The result of onTouchBegan decides whether a
// listener claims the touch and so hears the later moves and the lift. Where the order between
// nodes matters, a tick comes first to set the draw order.
TEST_F(Mutation, ListenerAddedDuringDispatchWaitsForTheNextEvent) {
    Node* top = addNode(2);
    Node* low = addNode(1);
    auto late = recorder("L", true);
    auto adder = TouchListener::create();
    adder->onTouchBegan = [&](Touch*) {
        journal += "Ab ";
        in().addTouchListener(late, low); // below the adder: would be next in line
        return false;
    };
    in().addTouchListener(adder, top);
    tick();
    in().touchDownNow(0, {1, 1});
    in().touchUpNow(0, {1, 1});
    EXPECT_EQ(journal, "Ab ");
    journal.clear();
    in().removeListener(adder);
    tap();
    EXPECT_EQ(journal, "Lb Lm Le ");
}

TEST_F(Mutation, ListenerRemovedDuringDispatchIsNotCalledLater) {
    Node* top = addNode(2);
    auto victim = recorderOn(addNode(1), "V", true);
    auto remover = TouchListener::create();
    // Without this claim the remover would not hear the lift, where it does its work.
    remover->onTouchBegan = [&](Touch*) { return true; };
    remover->onTouchEnded = [&](Touch*) {
        journal += "Re ";
        in().removeListener(victim);
    };
    in().addTouchListener(remover, top);
    tick();
    tap();
    EXPECT_EQ(journal, "Vb Vm Re ") << "the victim claimed, but was removed before its turn at the lift";
    EXPECT_FALSE(victim->isRegistered());
}

TEST_F(Mutation, RemovedAndReAddedDuringDispatchCountsAsNew) {
    Node* low = addNode(1);
    auto victim = recorderOn(low, "V", false);
    auto juggler = TouchListener::create();
    bool juggled = false;
    juggler->onTouchBegan = [&](Touch*) {
        // Only the first touch juggles; a repeat on the second would make the victim new again and
        // keep it silent once more.
        if (std::exchange(juggled, true)) return false;
        in().removeListener(victim);
        in().addTouchListener(victim, low);
        return false;
    };
    in().addTouchListener(juggler, addNode(2));
    tick();
    in().touchDownNow(0, {1, 1});
    EXPECT_EQ(journal, "");
    in().touchDownNow(1, {1, 1});
    EXPECT_EQ(journal, "Vb ");
}

TEST_F(Mutation, SelfRemovalInBeganStillSwallowsButHearsNoMore) {
    // The tutorial's page listener: the last tap removes it, and still must not reach the button below.
    auto below = recorderOn(addNode(1), "B", true);
    auto pages = TouchListener::create();
    pages->setSwallowTouches(true);
    // A plain pointer, because a Ptr captured here would make the listener own itself and never be
    // freed, and pages is already empty when the call comes.
    pages->onTouchBegan = [this, self = pages.get()](Touch*) {
        journal += "Pb ";
        in().removeListener(self);
        // The listener is off the list by now, but its claim still counts for swallowing, so B
        // hears nothing of this touch.
        return true;
    };
    pages->onTouchEnded = [&](Touch*) { journal += "Pe "; };
    in().addTouchListener(pages, -129);
    pages.reset(); // the dispatcher's reference was the last one; it goes during the call
    tick();
    tap();
    EXPECT_EQ(journal, "Pb ");
    journal.clear();
    tap();
    EXPECT_EQ(journal, "Bb Bm Be ");
}

TEST_F(Mutation, CallbackMayReplaceItsOwnFunction) {
    auto l = TouchListener::create();
    auto state = std::make_shared<std::string>("captured");
    l->onTouchBegan = [&, state](Touch*) {
        l->onTouchBegan = nullptr; // destroys the closure that is running
        journal += *state;         // still reads the copy the dispatcher made
        return true;
    };
    // Leaves the closure and its copies as the only owners of the string, so reading it through a
    // destroyed closure would be a use of freed memory that ASan reports.
    state.reset();
    in().addTouchListener(l, addNode(0));
    tap();
    EXPECT_EQ(journal, "captured");
}

// The owner is destroyed outright inside the callback: a stage reset releases the whole tree at once.
TEST_F(Mutation, OwnerDestroyedInsideBeganIsKeptForTheCall) {
    Weak<Node> owner = addNode(0);
    auto lower = recorderOn(addNode(-1), "L", true);
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        // Both the fixture's and the stage's references to the tree have to go, or the owner would
        // simply stay alive.
        scene.reset();
        Stage::shared().reset();
        EXPECT_TRUE(owner) << "still alive for the rest of its own call";
        owner->setTag(7);
        return false;
    };
    in().addTouchListener(l, owner.get());
    tick();
    in().touchDownNow(0, {1, 1});
    EXPECT_FALSE(owner) << "released once the call returned";
    EXPECT_EQ(journal, "") << "the lower owner left the tree with the reset";
    EXPECT_EQ(in().touchListenerCount(), 0u);
}

TEST_F(Mutation, OwnerDestroyedInsideEndedIsKeptForTheCall) {
    Weak<Node> owner = addNode(1);
    auto lower = recorderOn(addNode(0), "L", true);
    auto l = TouchListener::create();
    // Writes nothing to the journal, hence no Ob in the expected text; the lower listener hears
    // the touch as well, since nothing swallows it.
    l->onTouchBegan = [](Touch*) { return true; };
    l->onTouchEnded = [&](Touch*) {
        scene.reset();
        Stage::shared().reset();
        owner->setTag(7);
        journal += "Oe ";
    };
    in().addTouchListener(l, owner.get());
    tick();
    tap();
    EXPECT_FALSE(owner);
    EXPECT_EQ(journal, "Lb Lm Oe ") << "the lower claimer's owner is no longer running at its turn";
}

TEST_F(Mutation, OwnerRemovedFromTreeInBeganHearsNothingMore) {
    Node* owner = addNode(1);
    recorderOn(addNode(0), "L", true);
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        owner->removeFromParent();
        journal += "Ob ";
        // The claim is worth nothing once the owner is out of the tree: Oe does not come, while L
        // below goes on as usual.
        return true;
    };
    l->onTouchEnded = [&](Touch*) { journal += "Oe "; };
    in().addTouchListener(l, owner);
    tick();
    tap();
    EXPECT_EQ(journal, "Ob Lb Lm Le ");
}

TEST_F(Mutation, DestroyedOwnerDropsItsListeners) {
    Ptr<Node> loose = Node::create();
    scene->addChild(loose);
    auto l = recorderOn(loose, "X", true);
    in().touchDownNow(0, {1, 1});
    EXPECT_EQ(in().touchListenerCount(), 1u);
    loose->removeFromParent();
    loose.reset();
    tick(); // the frame's release phase lets the node go
    EXPECT_EQ(in().touchListenerCount(), 0u);
    // The touch claimed above is still down when its owner dies; neither its lift nor a new touch
    // may reach the dropped listener.
    in().touchUpNow(0, {1, 1});
    in().touchDownNow(1, {1, 1});
    EXPECT_EQ(journal, "Xb ");
    EXPECT_FALSE(l->isRegistered());
}

TEST_F(Mutation, ResetInsideDispatchStopsIt) {
    auto lower = recorderOn(addNode(0), "L", true);
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch*) {
        // Clears the listeners and touches in mid-delivery, so L, next in line, is not called, and
        // the tap's move and lift find no touch to belong to.
        in().reset();
        return true;
    };
    in().addTouchListener(l, addNode(1));
    tick();
    tap();
    EXPECT_EQ(journal, "");
    EXPECT_EQ(in().activeTouchCount(), 0u);
    EXPECT_EQ(in().touchListenerCount(), 0u);
}

TEST_F(Mutation, RemoveListenersForOwnerAndBelow) {
    Node* panel = addNode(0);
    Node* button = addNode(0, panel);
    Node* other = addNode(0);
    auto onPanel = recorderOn(panel, "P", false);
    auto onButton = recorderOn(button, "B", false);
    auto onOther = recorderOn(other, "O", false);
    auto key = KeyListener::create();
    in().addKeyListener(key, button);

    in().removeListenersFor(panel);
    EXPECT_FALSE(onPanel->isRegistered());
    EXPECT_TRUE(onButton->isRegistered());
    // Registered again so that the second call, which also takes in the nodes below, has both
    // touch listeners and the button's key listener to remove.
    in().addTouchListener(onPanel, panel);
    in().removeListenersFor(panel, true);
    EXPECT_FALSE(onPanel->isRegistered());
    EXPECT_FALSE(onButton->isRegistered());
    EXPECT_FALSE(key->isRegistered());
    EXPECT_TRUE(onOther->isRegistered());
    EXPECT_EQ(in().touchListenerCount(), 1u);
}

} // namespace
} // namespace input_test
