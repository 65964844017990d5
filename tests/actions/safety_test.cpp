// Stopping, removal from inside callbacks, replaying and cloning, and nodes that are not running.
#include "action_fixture.h"

#include <functional>
#include <string>

using namespace kestrel;
using Frames = std::vector<std::uint64_t>;

namespace {
struct StopWay {
    const char* name;
    std::function<void(Node*, Action*)> stop;
};
const StopWay kStops[] = {
    {"StopAction", [](Node* n, Action* a) { n->stopAction(a); }},
    {"StopAll", [](Node* n, Action*) { n->stopAllActions(); }},
    {"StopByTag", [](Node* n, Action*) { n->stopActionByTag(7); }},
    {"RemoveWithCleanup", [](Node* n, Action*) { n->removeFromParent(true); }},
};
} // namespace

class StopTable : public ActionTest, public ::testing::WithParamInterface<StopWay> {};

TEST_P(StopTable, StoppedActionNeverCallsBackLater) {
    auto n = addNode();
    Frames calls;
    auto seq =
        Sequence::create({DelayTime::create(0.5f), recordTo(calls), RepeatForever::create(recordTo(calls))});
    seq->setTag(7);
    n->runAction(seq);
    tick(10);
    GetParam().stop(n.get(), seq.get());
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    tick(100);
    EXPECT_TRUE(calls.empty());
}

TEST_P(StopTable, StoppingFromInsideACallbackEndsTheChainThere) {
    auto n = addNode();
    Frames calls;
    Action* self = nullptr;
    auto seq =
        Sequence::create({recordTo(calls), CallFunc::create([&](Node* t) { GetParam().stop(t, self); }),
                          recordTo(calls), DelayTime::create(0.1f), recordTo(calls)});
    self = seq.get();
    seq->setTag(7);
    n->runAction(seq);
    n->runAction(MoveBy::create(1, {60, 0})); // stepped after the sequence in the same frame
    tick(20);
    EXPECT_EQ(calls, Frames{1});
    EXPECT_EQ(n->getNumberOfRunningActions(),
              std::string(GetParam().name) == "StopAll" || std::string(GetParam().name) == "RemoveWithCleanup"
                  ? 0u
                  : 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, StopTable, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

using Safety = ActionTest;

TEST_F(Safety, CallbackRemovingItsOwnTargetLetsItDieSafely) {
    auto n = addNode();
    Weak<Node> watch(n.get());
    int after = 0;
    n->runAction(Sequence::create(
        {CallFunc::create([](Node* t) { t->removeFromParent(); }), CallFunc::create([&after] { ++after; })}));
    n->runAction(Spawn::create({MoveBy::create(1, {1, 1}), CallFunc::create([&after] { ++after; })}));
    n.reset();
    tick();
    EXPECT_FALSE(watch); // let go at the end of the frame it was removed in
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    tick(5);
}

TEST_F(Safety, RemoveSelfAsTheLastPartEndsTheNode) {
    auto n = addNode();
    auto child = Node::create();
    n->addChild(child);
    Weak<Node> watch(n.get()), watchChild(child.get());
    Frames childCalls;
    child->runAction(Sequence::create({DelayTime::create(0.5f), recordTo(childCalls)}));
    child.reset();
    n->runAction(Sequence::create({DelayTime::create(1.0f / 30), RemoveSelf::create()}));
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
    n->runAction(Sequence::create(
        {RemoveSelf::create(false), recordTo(calls), DelayTime::create(1.0f / 30), recordTo(calls)}));
    tick(3);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(calls, Frames{1});
    scene_->addChild(n);
    tick(3);
    EXPECT_EQ(calls, (Frames{1, 5}));
}

TEST_F(Safety, CallbackRemovingAnotherNodeMidFrame) {
    auto a = addNode();
    auto b = addNode();
    Weak<Node> watchB(b.get());
    Frames bCalls;
    a->runAction(CallFunc::create([&b] {
        b->removeFromParent();
        b.reset();
    }));
    b->runAction(Sequence::create({recordTo(bCalls), DelayTime::create(0.1f), recordTo(bCalls)}));
    tick(10);
    EXPECT_FALSE(watchB);
    EXPECT_TRUE(bCalls.empty()); // a ran first and removed b before its first step
}

TEST_F(Safety, CallbackCanStartNewActionsOnItsNode) {
    auto n = addNode();
    Frames calls;
    n->runAction(CallFunc::create([&](Node* t) {
        t->stopAllActions();
        t->runAction(Sequence::create({recordTo(calls), DelayTime::create(1.0f / 30), recordTo(calls)}));
    }));
    tick(5);
    EXPECT_EQ(calls, (Frames{2, 4}));
}

TEST_F(Safety, KeptActionReplaysAfterFinishing) {
    auto n = addNode();
    Frames calls;
    Ptr<Sequence> seq = Sequence::create({MoveBy::create(0.1f, {6, 0}), recordTo(calls), Hide::create()});
    n->runAction(seq);
    tick(6);
    EXPECT_EQ(n->getPositionX(), 6);
    EXPECT_FALSE(n->isVisible());
    n->setVisible(true);
    n->runAction(seq);
    tick(6);
    EXPECT_EQ(n->getPositionX(), 12);
    EXPECT_EQ(calls, (Frames{6, 12}));
    EXPECT_FALSE(n->isVisible());
}

TEST_F(Safety, ReplayAfterAStopStartsFromTheBeginning) {
    auto n = addNode();
    Frames calls;
    auto rep = Repeat::create(Sequence::create({DelayTime::create(0.1f), recordTo(calls)}), 2);
    n->runAction(rep);
    tick(9);
    n->stopAction(rep);
    n->runAction(rep);
    tick(20);
    EXPECT_EQ(calls, (Frames{6, 15, 21}));
}

TEST_F(Safety, ClonesRunIndependently) {
    auto a = addNode();
    auto b = addNode({100, 0});
    Frames calls;
    auto original = Sequence::create({MoveBy::create(0.1f, {6, 0}), recordTo(calls)});
    a->runAction(original);
    tick(3);
    b->runAction(original->clone());
    b->runAction(cloneAction(original.get()));
    tick(10);
    EXPECT_EQ(a->getPositionX(), 6);
    EXPECT_EQ(b->getPositionX(), 112);
    EXPECT_EQ(calls, (Frames{6, 9, 9}));
}

TEST_F(Safety, ActionsWaitForTheNodeToEnter) {
    auto n = Node::create();
    n->setPosition(1, 1);
    Frames calls;
    n->runAction(Sequence::create({DelayTime::create(1.0f / 30), recordTo(calls)}));
    n->runAction(MoveBy::create(0.1f, {6, 0}));
    tick(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(n->getPosition(), Vec2(1, 1));
    scene_->addChild(n);
    tick();
    EXPECT_TRUE(calls.empty());
    tick(5);
    EXPECT_EQ(calls, Frames{7});
    EXPECT_EQ(n->getPosition(), Vec2(7, 1));
}

TEST_F(Safety, LeavingWithoutCleanupPausesAndReturningResumes) {
    auto n = addNode();
    n->runAction(MoveBy::create(0.1f, {6, 0}));
    tick(3);
    n->removeFromParent(false);
    tick(5);
    EXPECT_NEAR(n->getPositionX(), 3, 1e-4);
    scene_->addChild(n);
    tick(2);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    tick();
    EXPECT_EQ(n->getPositionX(), 6);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Safety, NodeDyingWithActionsInFlight) {
    auto n = addNode();
    Weak<Node> watch(n.get());
    Frames calls;
    n->runAction(Sequence::create({OrbitTurn::create(1, 0, 180), recordTo(calls)}));
    n->runAction(Spawn::create(
        {MoveBy::create(1, {5, 5}), Sequence::create({DelayTime::create(0.5f), recordTo(calls)})}));
    tick(10);
    n->removeFromParent(false); // its actions stay registered, paused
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
    n->runAction(CallFunc::create(std::bind(&Counter::hit, &counter)));
    tick();
    EXPECT_EQ(counter.hits, 1);
}

TEST_F(Safety, NonFiniteActionsAreSkippedInChains) {
    struct Endless : Action {
        void step(float) override {}
        bool isDone() const override { return false; }
        Ptr<Action> clone() const override { return Ptr<Action>(new Endless()); }
    };
    Ptr<Action> endless(new Endless());
    auto n = addNode();
    Frames calls;
    auto seq = Sequence::create({endless.get(), recordTo(calls)});
    EXPECT_EQ(seq->size(), 1u);
    n->runAction(seq);
    n->runAction(Repeat::create(endless, 2));
    n->runAction(TargetedAction::create(nullptr, MoveBy::create(1, {1, 1})));
    tick();
    EXPECT_EQ(calls, Frames{1});
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}
