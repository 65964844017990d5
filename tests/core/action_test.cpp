// The action manager and the interval / instant action bases: progress, the single final update,
// overshoot, stopping by pointer and tag, re-running, and when an action starts.
#include "core_fixture.h"

#include "kestrel/action.h"

#include <cmath>

namespace core_test {
namespace {

// Logs every progress value it is given.
class Trace : public TimedAction {
public:
    static Ptr<Trace> create(float d) { return Ptr<Trace>(new Trace(d)); }
    void start(Node* t) override {
        TimedAction::start(t);
        ++starts;
        // Records when the action really started, which can be well after perform() was called.
        startFrame = frame();
    }
    void update(float t) override { progress.push_back(t); }
    void stop() override {
        ++stops;
        TimedAction::stop();
    }
    // A clone gets the duration only; its log and counters start empty.
    Ptr<Action> clone() const override { return create(duration_); }
    std::vector<float> progress;
    int starts = 0, stops = 0, startFrame = 0;

private:
    explicit Trace(float d) : TimedAction(d) {}
};

// Counts its runs in the caller's variable, which must outlive the action. Clones share that same
// counter.
class Once : public InstantAction {
public:
    explicit Once(int& n) : n_(n) {}
    void execute() override { ++n_; }
    Ptr<Action> clone() const override { return Ptr<Action>(new Once(n_)); }

private:
    int& n_;
};

using ActionTest = CoreTest;

TEST_F(ActionTest, ProgressRisesEvenlyAndEndsWithOneExactlyOnce) {
    // At 60 frames a second 0.1 s is 6 steps, so the last four of the ten ticks must report
    // nothing.
    auto a = Trace::create(0.1f);
    addNode()->perform(a);
    ticks(10);
    ASSERT_EQ(a->progress.size(), 6u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(a->progress[i], (i + 1) / 6.0f, 1e-5f);
    // Compared exactly, unlike the steps before it: the end must be 1 and not a rounded neighbour.
    EXPECT_EQ(a->progress.back(), 1.0f);
    EXPECT_TRUE(a->isDone());
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(a->getTarget(), nullptr);
}

TEST_F(ActionTest, OvershootOfALongStepIsReported) {
    // The action lasts 2 frames, but a time scale of 3 makes one tick worth 3. The first step
    // therefore goes straight to 1 with 1 frame left over, and the elapsed time is held at 2.
    auto a = Trace::create(2.0f / 60);
    addNode()->perform(a);
    stage().setTimeScale(3);
    ticks(2);
    EXPECT_EQ(a->progress, std::vector<float>{1.0f});
    EXPECT_NEAR(a->overshootFrames(), 1.0, 1e-4);
    EXPECT_NEAR(a->elapsedFrames(), 2.0, 1e-5);
}

TEST_F(ActionTest, ZeroNegativeAndNaNDurationsFinishOnTheFirstStep) {
    // NaN is listed because it fails every ordered comparison, so a plain test for d < 0 would let
    // it through.
    for (float d : {0.0f, -1.0f, std::nanf("")}) {
        SCOPED_TRACE(d);
        auto a = Trace::create(d);
        addNode()->perform(a);
        ticks(2);
        EXPECT_EQ(a->progress, std::vector<float>{1.0f});
        EXPECT_EQ(a->getDuration(), 0);
        EXPECT_TRUE(a->isDone());
    }
}

TEST_F(ActionTest, InstantActionRunsOnceAndAgainWhenReplayed) {
    int runs = 0;
    Ptr<Action> once(new Once(runs));
    Node* n = addNode();
    n->perform(once);
    ticks(3);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(once->isDone());
    n->perform(once); // the same, finished object: a start re-arms it
    // perform() alone leaves the old done state in place; it changes only when the next step
    // starts the action.
    EXPECT_TRUE(once->isDone());
    ticks(3);
    EXPECT_EQ(runs, 2);
}

TEST_F(ActionTest, RunningTheSameActionTwiceStepsItOnce) {
    auto a = Trace::create(1);
    Node* n = addNode();
    n->perform(a);
    n->perform(a);
    addNode()->perform(a); // another node: still the one running copy
    ticks(3);
    EXPECT_EQ(a->progress.size(), 3u);
    // The first perform() decides the target, and the later call on another node does not move the
    // action.
    EXPECT_EQ(a->givenTarget(), n);
    EXPECT_EQ(n->actionCount(), 1u);
}

TEST_F(ActionTest, StopByPointerAndTag) {
    Node* n = addNode();
    auto a = Trace::create(1), b = Trace::create(1), c = Trace::create(1);
    b->setTag(5);
    c->setTag(5);
    for (auto* x : {a.get(), b.get(), c.get()})
        n->perform(x);
    ticks(1);
    EXPECT_EQ(n->actionTagged(5), b.get());
    EXPECT_EQ(n->actionTagged(6), nullptr);
    n->haltActionTagged(5); // the first with the tag
    EXPECT_EQ(b->stops, 1);
    EXPECT_EQ(n->actionTagged(5), c.get());
    n->haltAction(a);
    n->haltAction(a); // twice: harmless
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(n->actionCount(), 1u);
    n->haltActions();
    EXPECT_EQ(n->actionCount(), 0u);
    ticks(2);
    // The one value dates from the tick before the halts; the two ticks since have added none.
    EXPECT_EQ(c->progress.size(), 1u);
}

TEST_F(ActionTest, StoppingBeforeTheFirstStepNeverStarts) {
    auto a = Trace::create(1);
    Node* n = addNode();
    n->perform(a);
    n->haltAction(a);
    ticks(2);
    // start() and stop() come in pairs: an action halted while still waiting gets neither.
    EXPECT_EQ(a->starts, 0);
    EXPECT_EQ(a->stops, 0);
}

TEST_F(ActionTest, FinishedActionCanRunAgainFromTheStart) {
    auto a = Trace::create(2.0f / 60);
    Node* n = addNode();
    n->perform(a);
    ticks(3);
    n->perform(a);
    ticks(3);
    EXPECT_EQ(a->starts, 2);
    // Each run takes two frames, giving 0.5 and 1. The second begins at 0.5 again, so no elapsed
    // time is carried over.
    EXPECT_EQ(a->progress, (std::vector<float>{0.5f, 1.0f, 0.5f, 1.0f}));
}

TEST_F(ActionTest, StartsOnTheFirstStepOnceTheNodeRuns) {
    auto a = Trace::create(1);
    auto n = Node::create();
    n->perform(a); // not in the tree yet: waits
    ticks(3);
    EXPECT_EQ(a->starts, 0);
    scene->addChild(n);
    ticks(1);
    EXPECT_EQ(a->starts, 1);
    // Three ticks passed while the node was outside the tree, so the first step falls in frame 4.
    EXPECT_EQ(a->startFrame, 4);
    EXPECT_EQ(a->getTarget(), n.get());
}

TEST_F(ActionTest, CleanupOnRemovalStopsActionsOfTheSubtree) {
    Node* parent = addNode();
    Node* child = addNode(parent);
    auto a = Trace::create(1), b = Trace::create(1);
    parent->perform(a);
    child->perform(b);
    ticks(1);
    // The nodes may be destroyed by this call, so only the actions, kept alive by a and b, are
    // looked at afterwards. The child is never removed by name, yet its action must stop too.
    parent->removeFromParent();
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(b->stops, 1);
    EXPECT_EQ(b->getTarget(), nullptr);
}

} // namespace
} // namespace core_test
