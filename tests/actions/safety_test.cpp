// Stopping, removal from inside callbacks, replaying and cloning, and nodes that are not running.
#include "action_fixture.h"

#include <functional>
#include <string>

using namespace kestrel;
using Frames = std::vector<std::uint64_t>;

namespace {
struct StopWay {
    // Serves as the test name suffix through the generator below and is compared as text in the
    // second table test, so renaming a row means changing both places.
    const char* name;
    std::function<void(Node*, Action*)> stop;
};
// The tag 7 in the third row has to match the setTag(7) in both table tests, or that row would
// find nothing to stop.
const StopWay kStops[] = {
    {"StopAction", [](Node* n, Action* a) { n->haltAction(a); }},
    {"StopAll", [](Node* n, Action*) { n->haltActions(); }},
    {"StopByTag", [](Node* n, Action*) { n->haltActionTagged(7); }},
    {"RemoveWithCleanup", [](Node* n, Action*) { n->removeFromParent(true); }},
};
} // namespace

class StopTable : public ActionTest, public ::testing::WithParamInterface<StopWay> {};

TEST_P(StopTable, StoppedActionNeverCallsBackLater) {
    auto n = addNode();
    Frames calls;
    // The wait is 30 frames long, so the stop after 10 lands in its middle and the 100 frames that
    // follow would show a late call from either recorder.
    auto seq = actions::series({actions::wait(0.5f), recordTo(calls), actions::forever(recordTo(calls))});
    seq->setTag(7);
    n->perform(seq);
    tick(10);
    GetParam().stop(n.get(), seq.get());
    EXPECT_EQ(n->actionCount(), 0u);
    tick(100);
    EXPECT_TRUE(calls.empty());
}

TEST_P(StopTable, StoppingFromInsideACallbackEndsTheChainThere) {
    auto n = addNode();
    Frames calls;
    // The lambda needs the chain that contains it, which does not exist yet. It captures this
    // pointer by reference, and the pointer is filled in before the first tick runs the callback.
    Action* self = nullptr;
    auto seq = actions::series({recordTo(calls), actions::call([&](Node* t) { GetParam().stop(t, self); }),
                                recordTo(calls), actions::wait(0.1f), recordTo(calls)});
    self = seq.get();
    seq->setTag(7);
    n->perform(seq);
    n->perform(actions::shift(1, {60, 0})); // stepped after the sequence in the same frame
    tick(20);
    EXPECT_EQ(calls, Frames{1});
    // StopAll and RemoveWithCleanup take the shift along with the chain. The other two ways stop
    // just the chain, and the shift is then still running, 20 of its 60 frames in.
    EXPECT_EQ(n->actionCount(),
              std::string(GetParam().name) == "StopAll" || std::string(GetParam().name) == "RemoveWithCleanup"
                  ? 0u
                  : 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, StopTable, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

using Safety = ActionTest;

// Neither call may count: one is the next part of the chain that removed the node, the other
// belongs to a second action that has not stepped yet in that frame.
TEST_F(Safety, CallbackRemovingItsOwnTargetLetsItDieSafely) {
    auto n = addNode();
    Weak<Node> watch(n.get());
    int after = 0;
    n->perform(actions::series(
        {actions::call([](Node* t) { t->removeFromParent(); }), actions::call([&after] { ++after; })}));
    n->perform(actions::together({actions::shift(1, {1, 1}), actions::call([&after] { ++after; })}));
    // Gives up the test's own reference, so that the removal in the callback can end the node's
    // life.
    n.reset();
    tick();
    EXPECT_FALSE(watch); // let go at the end of the frame it was removed in
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene_->childCount(), 0u);
    tick(5);
}

TEST_F(Safety, RemoveSelfAsTheLastPartEndsTheNode) {
    auto n = addNode();
    auto child = Node::create();
    n->addChild(child);
    Weak<Node> watch(n.get()), watchChild(child.get());
    Frames childCalls;
    child->perform(actions::series({actions::wait(0.5f), recordTo(childCalls)}));
    child.reset();
    // Two frames of waiting, then the detach: the node outlives the first tick and is gone after
    // the second. The child's call would be due at frame 30, well inside the 40 further ticks.
    n->perform(actions::series({actions::wait(1.0f / 30), actions::detach()}));
    n.reset();
    tick();
    EXPECT_TRUE(watch);
    tick();
    EXPECT_FALSE(watch);
    EXPECT_FALSE(watchChild);
    tick(40);
    EXPECT_TRUE(childCalls.empty()); // the subtree's actions went with it
}

TEST_F(Safety, RemoveSelfWithoutCleanupPausesTheRest) {
    auto n = addNode();
    Frames calls;
    // The call in the same instant still runs; the delay waits until the node is back in the tree.
    n->perform(actions::series(
        {actions::detach(false), recordTo(calls), actions::wait(1.0f / 30), recordTo(calls)}));
    tick(3);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(calls, Frames{1});
    scene_->addChild(n);
    tick(3);
    // The delay of two frames is spent in frames 4 and 5, after the return. Frames 2 and 3, passed
    // outside the tree, do not count towards it.
    EXPECT_EQ(calls, (Frames{1, 5}));
}

TEST_F(Safety, CallbackRemovingAnotherNodeMidFrame) {
    auto a = addNode();
    auto b = addNode();
    Weak<Node> watchB(b.get());
    Frames bCalls;
    // The capture is by reference because the callback also drops the test's own pointer to b,
    // leaving nothing here to keep it alive.
    a->perform(actions::call([&b] {
        b->removeFromParent();
        b.reset();
    }));
    b->perform(actions::series({recordTo(bCalls), actions::wait(0.1f), recordTo(bCalls)}));
    tick(10);
    EXPECT_FALSE(watchB);
    EXPECT_TRUE(bCalls.empty()); // a ran first and removed b before its first step
}

TEST_F(Safety, CallbackCanStartNewActionsOnItsNode) {
    auto n = addNode();
    Frames calls;
    n->perform(actions::call([&](Node* t) {
        t->haltActions();
        t->perform(actions::series({recordTo(calls), actions::wait(1.0f / 30), recordTo(calls)}));
    }));
    tick(5);
    // Actions started from a callback take their first step in the next frame: the callback runs
    // in frame 1, the new chain records in 2, and its two-frame wait ends in 4.
    EXPECT_EQ(calls, (Frames{2, 4}));
}

TEST_F(Safety, KeptActionReplaysAfterFinishing) {
    auto n = addNode();
    Frames calls;
    Ptr<Series> seq = actions::series({actions::shift(0.1f, {6, 0}), recordTo(calls), actions::hide()});
    n->perform(seq);
    tick(6);
    EXPECT_EQ(n->getPositionX(), 6);
    EXPECT_FALSE(n->isVisible());
    // Without this the node would still be hidden from the first run, and the last check could not
    // tell whether the second hide ran.
    n->setVisible(true);
    n->perform(seq);
    tick(6);
    // The shift is relative, so the replay starts at 6 and ends at 12.
    EXPECT_EQ(n->getPositionX(), 12);
    EXPECT_EQ(calls, (Frames{6, 12}));
    EXPECT_FALSE(n->isVisible());
}

TEST_F(Safety, ReplayAfterAStopStartsFromTheBeginning) {
    auto n = addNode();
    Frames calls;
    auto rep = actions::repeat(actions::series({actions::wait(0.1f), recordTo(calls)}), 2);
    n->perform(rep);
    tick(9);
    n->haltAction(rep);
    n->perform(rep);
    tick(20);
    // Round one ends in frame 6 and the stop comes at 9, halfway through round two. The replay
    // begins afresh with frame 10, so its two full rounds end in 15 and 21.
    EXPECT_EQ(calls, (Frames{6, 15, 21}));
}

TEST_F(Safety, ClonesRunIndependently) {
    auto a = addNode();
    auto b = addNode({100, 0});
    Frames calls;
    auto original = actions::series({actions::shift(0.1f, {6, 0}), recordTo(calls)});
    a->perform(original);
    tick(3);
    // Cloned while the original is three frames in, yet both copies play all six frames, 4 to 9.
    // Their shifts add up on b, 100 + 6 + 6, and they record into the same list as the original.
    b->perform(original->clone());
    b->perform(cloneAction(original.get()));
    tick(10);
    EXPECT_EQ(a->getPositionX(), 6);
    EXPECT_EQ(b->getPositionX(), 112);
    EXPECT_EQ(calls, (Frames{6, 9, 9}));
}

TEST_F(Safety, ActionsWaitForTheNodeToEnter) {
    auto n = Node::create();
    n->setPosition(1, 1);
    Frames calls;
    n->perform(actions::series({actions::wait(1.0f / 30), recordTo(calls)}));
    n->perform(actions::shift(0.1f, {6, 0}));
    tick(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(n->getPosition(), Vec2(1, 1));
    scene_->addChild(n);
    tick();
    EXPECT_TRUE(calls.empty());
    tick(5);
    // The five ticks outside the tree do not count. The first running frame is 6, so the two-frame
    // wait ends in 7 and the six-frame shift in 11, the last one ticked.
    EXPECT_EQ(calls, Frames{7});
    EXPECT_EQ(n->getPosition(), Vec2(7, 1));
}

TEST_F(Safety, LeavingWithoutCleanupPausesAndReturningResumes) {
    auto n = addNode();
    n->perform(actions::shift(0.1f, {6, 0}));
    tick(3);
    n->removeFromParent(false);
    tick(5);
    EXPECT_NEAR(n->getPositionX(), 3, 1e-4);
    scene_->addChild(n);
    // Three frames before the break and two after it make five of six, so the action is still
    // registered; the next tick ends it exactly on 6.
    tick(2);
    EXPECT_EQ(n->actionCount(), 1u);
    tick();
    EXPECT_EQ(n->getPositionX(), 6);
    EXPECT_EQ(n->actionCount(), 0u);
}

TEST_F(Safety, NodeDyingWithActionsInFlight) {
    auto n = addNode();
    Weak<Node> watch(n.get());
    Frames calls;
    n->perform(actions::series({actions::orbitTurn(1, 0, 180), recordTo(calls)}));
    n->perform(actions::together(
        {actions::shift(1, {5, 5}), actions::series({actions::wait(0.5f), recordTo(calls)})}));
    tick(10);
    n->removeFromParent(false); // its actions stay registered, paused
    // Drops the last reference while both actions are unfinished. The 100 ticks below go past
    // every end time they had, so a call on the dead node would be noticed.
    n.reset();
    tick();
    EXPECT_FALSE(watch);
    tick(100);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Safety, BoundMemberFunctionsAreCallbacks) {
    struct Counter {
        int hits = 0;
        void hit() { ++hits; }
    } counter;
    auto n = addNode();
    // The bound object is held by address, so counter has to outlive the action.
    n->perform(actions::call(std::bind(&Counter::hit, &counter)));
    tick();
    EXPECT_EQ(counter.hits, 1);
}

TEST_F(Safety, NonFiniteActionsAreSkippedInChains) {
    // Derives straight from Action and never reports being done, so a chain or a counted repeat
    // around it could never move on.
    struct Endless : Action {
        void step(float) override {}
        bool isDone() const override { return false; }
        Ptr<Action> clone() const override { return Ptr<Action>(new Endless()); }
    };
    Ptr<Action> endless(new Endless());
    auto n = addNode();
    Frames calls;
    auto seq = actions::series({endless.get(), recordTo(calls)});
    // The endless part is left out when the chain is built, which leaves the recorder alone to run
    // in frame 1.
    EXPECT_EQ(seq->size(), 1u);
    n->perform(seq);
    n->perform(actions::repeat(endless, 2));
    n->perform(actions::onNode(nullptr, actions::shift(1, {1, 1})));
    tick();
    EXPECT_EQ(calls, Frames{1});
    EXPECT_EQ(n->actionCount(), 0u);
}
