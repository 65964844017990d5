// The stage's frame loop: engine pause against node pause against time scale, stopping and ending
// the loop, the phase order of a tick, the frame-end calls, window-to-design conversion, and reset.
#include "core_fixture.h"

#include "kestrel/action.h"

#include <cmath>
#include <string>
#include <thread>

namespace core_test {
namespace {

// A node that counts its per-frame updates.
class Ticker : public Node {
public:
    static Ptr<Ticker> create() { return Ptr<Ticker>(new Ticker()); }
    void update(float dt) override {
        ++updates;
        // Kept so a test can tell whether the time scale leaked into the step handed to update().
        lastDt = dt;
    }
    int updates = 0;
    float lastDt = 0;
};

// Counts steps and remembers the frame it ended on.
class Steps : public TimedAction {
public:
    static Ptr<Steps> create(float d) { return Ptr<Steps>(new Steps(d)); }
    void update(float t) override {
        ++steps;
        // Progress reaches 1 on the last step; until then endFrame stays 0, which reads as not
        // finished.
        if (t >= 1.0f) endFrame = frame();
    }
    // A clone shares the duration but starts with its own zeroed counters.
    Ptr<Action> clone() const override { return create(duration_); }
    int steps = 0;
    int endFrame = 0;

private:
    explicit Steps(float d) : TimedAction(d) {}
};

// Counts how often it fired.
class Fires : public InstantAction {
public:
    static Ptr<Fires> create() { return Ptr<Fires>(new Fires()); }
    void execute() override { ++runs; }
    Ptr<Action> clone() const override { return create(); }
    int runs = 0;
};

// Per-frame update, a per-frame timer, a 1 s timer and a 1 s action on one node.
struct Clockwork {
    // The handles here keep the node and the action readable after the tree or the stage has let
    // go of them.
    Ptr<Ticker> node = Ticker::create();
    Ptr<Steps> action = Steps::create(1.0f);
    int perFrame = 0;
    std::vector<int> second;
    // The timer callbacks capture this, so a Clockwork must stay where it was built, and no tick
    // may reach its timers once it is gone.
    explicit Clockwork(Node* parent) {
        parent->addChild(node);
        node->startUpdates();
        // With no interval given, the timer fires once per running frame.
        node->addTimer([this](float) { ++perFrame; }, "perFrame");
        // Stores the frame of each firing, so tests can compare exact ticks: at normal speed the
        // first one is 60.
        node->addTimer([this](float) { second.push_back(frame()); }, "second", 1.0f);
        node->perform(action);
    }
};

using StageTest = CoreTest;

TEST_F(StageTest, TimeScaleSpeedsTimersAndActionsButNotPerFrameCallbacks) {
    Clockwork c(scene);
    stage().setTimeScale(3);
    ticks(40);
    // One second is 60 frames; at triple speed it passes in 60 / 3 = 20 ticks, so 40 ticks fit two
    // firings.
    EXPECT_EQ(c.second, (std::vector<int>{20, 40}));
    EXPECT_EQ(c.action->endFrame, 20);
    // The action still steps once per tick. The scale makes each step larger and does not add
    // steps, so there are 20 and not 60.
    EXPECT_EQ(c.action->steps, 20);
    EXPECT_EQ(c.node->updates, 40);
    EXPECT_EQ(c.perFrame, 40);
    // update() gets the plain frame length even at triple speed.
    EXPECT_FLOAT_EQ(c.node->lastDt, Stage::kFrameSeconds);
}

TEST_F(StageTest, SlowTimeScaleAndFreeze) {
    Clockwork c(scene);
    stage().setTimeScale(0.5f);
    ticks(120);
    // At half speed one second takes 60 / 0.5 = 120 ticks.
    EXPECT_EQ(c.second, std::vector<int>{120});
    EXPECT_EQ(c.action->endFrame, 120);
    stage().setTimeScale(0);
    ticks(200);
    EXPECT_EQ(c.second.size(), 1u);
    // Per-frame work ignores the freeze: 120 slow ticks plus 200 frozen ones make 320.
    EXPECT_EQ(c.node->updates, 320);
    EXPECT_EQ(c.perFrame, 320);
}

// Frozen time holds even actions that need none (instants, zero durations); per-frame work goes on.
TEST_F(StageTest, FrozenTimeScaleHoldsActionsThatNeedNoTime) {
    // A negative scale and NaN must freeze time just as 0 does, not run it backwards or spread NaN
    // into the timers.
    for (float scale : {0.0f, -1.0f, std::nanf("")}) {
        SCOPED_TRACE(scale);
        auto n = Ticker::create();
        scene->addChild(n);
        n->startUpdates();
        int perFrame = 0;
        n->addTimer([&](float) { ++perFrame; }, "perFrame");
        auto instant = Fires::create();
        auto zero = Steps::create(0);
        n->perform(instant);
        n->perform(zero);
        // Set after both actions were handed over, so they are already waiting when time stops.
        stage().setTimeScale(scale);
        ticks(5);
        EXPECT_EQ(instant->runs, 0);
        EXPECT_EQ(zero->steps, 0);
        EXPECT_EQ(n->updates, 5);
        EXPECT_EQ(perFrame, 5);
        stage().setTimeScale(1);
        ticks(1);
        EXPECT_EQ(instant->runs, 1);
        // The zero-length action was held, not dropped: it finishes in the first tick after time
        // moves again.
        EXPECT_EQ(zero->endFrame, frame());
        // The timer's callback refers to this round's perFrame. Removing the node with cleanup
        // stops the timer before that variable goes out of scope and the next round ticks.
        n->removeFromParent();
    }
}

TEST_F(StageTest, EnginePauseStopsTimeButNotInputOrDrawing) {
    Clockwork c(scene);
    auto quad = ColorLayer::create({1, 2, 3, 255}, 10, 10);
    scene->addChild(quad);
    ticks(30);
    stage().pause();
    int inputs = 0;
    // Both queues must keep draining during a pause; otherwise input could not bring the game back
    // out of it.
    stage().postInput([&] { ++inputs; });
    stage().postToMainThread([&] { ++inputs; });
    renderer.setRecording(true);
    ticks(100);
    EXPECT_EQ(inputs, 2);
    EXPECT_EQ(renderer.quads().size(), 1u); // the last paused frame was drawn
    EXPECT_EQ(c.node->updates, 30);
    EXPECT_EQ(c.perFrame, 30);
    EXPECT_EQ(c.action->steps, 30);
    // Paused ticks still count: 30 + 100 = 130. That is why the second below completes at frame
    // 160 and not at 60.
    EXPECT_EQ(stage().tickCount(), 130u);
    stage().resume();
    ticks(30);
    // Everything carries on where it stopped: 30 more frames complete the second.
    EXPECT_EQ(c.second, std::vector<int>{160});
    EXPECT_EQ(c.action->endFrame, 160);
}

TEST_F(StageTest, NodePauseStopsOnlyThatNode) {
    Clockwork parent(scene);
    // The second node hangs below the first, so a pause that spread down the tree would show in
    // its counters.
    Clockwork child(parent.node);
    ticks(30);
    parent.node->pause();
    ticks(50);
    EXPECT_TRUE(parent.node->isPaused());
    EXPECT_EQ(parent.node->updates, 30);
    EXPECT_EQ(parent.perFrame, 30);
    EXPECT_EQ(parent.action->steps, 30);
    // Its child is its own node and keeps going.
    EXPECT_EQ(child.second, std::vector<int>{60});
    EXPECT_EQ(child.action->endFrame, 60);
    parent.node->resume();
    ticks(30);
    // 30 frames before the pause, 50 during it and 30 after it: the second completes at frame 110.
    EXPECT_EQ(parent.second, std::vector<int>{110});
    EXPECT_EQ(parent.action->endFrame, 110);
}

TEST_F(StageTest, NodeOutOfTheTreeDoesNotAdvance) {
    Clockwork c(scene);
    ticks(20);
    c.node->removeFromParent(false); // kept, timers and actions kept
    ticks(100);
    EXPECT_EQ(c.node->updates, 20);
    scene->addChild(c.node);
    ticks(40);
    // Time out of the tree is not made up afterwards: 20 frames inside, 100 outside and 40 more
    // inside end the second at frame 160.
    EXPECT_EQ(c.second, std::vector<int>{160});
    EXPECT_EQ(c.action->endFrame, 160);
}

TEST_F(StageTest, StoppedLoopDoesNothingAndRestarts) {
    Clockwork c(scene);
    int inputs = 0;
    stage().stopFrameLoop();
    // Posted while the loop is stopped, this waits in the queue and runs once after the restart.
    stage().postInput([&] { ++inputs; });
    renderer.beginFrame();
    scene->addChild(ColorLayer::create({0, 0, 0, 255}));
    ticks(10);
    EXPECT_EQ(stage().tickCount(), 0u);
    EXPECT_EQ(inputs, 0);
    EXPECT_TRUE(renderer.quads().empty());
    stage().startFrameLoop();
    ticks(60);
    EXPECT_EQ(inputs, 1);
    // The ten stopped ticks did not advance the frame count, so the second still ends at frame 60.
    EXPECT_EQ(c.second, std::vector<int>{60});
}

TEST_F(StageTest, EndIsForGood) {
    Clockwork c(scene);
    stage().end();
    // Starting again after end() must have no effect, unlike after stopFrameLoop().
    stage().startFrameLoop();
    ticks(5);
    EXPECT_TRUE(stage().hasEnded());
    EXPECT_EQ(stage().tickCount(), 0u);
    EXPECT_EQ(c.node->updates, 0);
}

TEST_F(StageTest, PhasesRunInOrderWithinOneTick) {
    std::string order;
    struct Drawn : Node {
        std::string& out;
        explicit Drawn(std::string& o) : out(o) {}
        void update(float) override { out += "update "; }
        void draw(Renderer&, const Affine&, float) override { out += "draw "; }
    };
    struct Act : TimedAction {
        std::string& out;
        explicit Act(std::string& o) : TimedAction(10), out(o) {}
        void update(float) override { out += "action "; }
        Ptr<Action> clone() const override { return Ptr<Action>(new Act(out)); }
    };
    Ptr<Drawn> n(new Drawn(order));
    scene->addChild(n);
    n->startUpdates();
    n->addTimer([&](float) { order += "timer "; }, "t");
    n->perform(Ptr<Action>(new Act(order)));
    stage().postInput([&] { order += "input "; });
    stage().postToMainThread([&] { order += "async "; });
    ticks(1);
    // The phase decides the order, not the registration: the timer was added before the action yet
    // runs after it. Actions and updates have therefore done their work by the time timers run,
    // and drawing sees the result of all of them.
    EXPECT_EQ(order, "input async action update timer draw ");
}

TEST_F(StageTest, RemovedNodesAreReleasedBeforeDrawing) {
    Weak<Node> gone;
    std::string seen;
    {
        auto n = Node::create();
        gone = n;
        scene->addChild(n);
    }
    struct Watch : Node {
        Weak<Node>& w;
        std::string& out;
        Watch(Weak<Node>& w_, std::string& o) : w(w_), out(o) {}
        // Reads the weak handle while drawing, so the text records whether the removed node had
        // been freed by then.
        void draw(Renderer&, const Affine&, float) override { out += w ? "alive " : "gone "; }
    };
    Ptr<Watch> watch(new Watch(gone, seen));
    scene->addChild(watch);
    // A zero delay fires in the very first tick. The callback reaches the node through the weak
    // handle, because a strong one would keep it alive and spoil the check.
    gone->addTimerOnce([&](float) { gone->removeFromParent(); }, 0, "bye");
    ticks(1);
    EXPECT_EQ(seen, "gone ");
}

TEST_F(StageTest, FrameEndCallsRunAfterTimersWhileRemovedNodesStillLive) {
    std::string order;
    Weak<Node> removed;
    {
        auto n = Node::create();
        removed = n;
        scene->addChild(n);
    }
    struct Drawn : Node {
        std::string& out;
        explicit Drawn(std::string& o) : out(o) {}
        void draw(Renderer&, const Affine&, float) override { out += "draw "; }
    };
    Ptr<Drawn> d(new Drawn(order));
    scene->addChild(d);
    removed->addTimerOnce([&](float) { removed->removeFromParent(); }, 0, "bye");
    stage().postInput([&] { order += "input "; });
    // Tests the handle at the moment the call runs: the timer phase has already removed the node,
    // but its release comes later in the tick.
    stage().addFrameEndCall([&] { order += removed ? "end(alive) " : "end(gone) "; });
    ticks(1);
    // Together with the timer this fixes the end of a tick: timers, frame-end calls, release of
    // removed nodes, then drawing.
    EXPECT_EQ(order, "input end(alive) draw ");
    EXPECT_FALSE(removed);
}

TEST_F(StageTest, FrameEndCallsRunWhilePausedButNotWhileStopped) {
    Clockwork c(scene);
    int ends = 0;
    stage().addFrameEndCall([&] { ++ends; });
    stage().pause();
    ticks(3);
    // A pause holds game time, but the tick still reaches its end, so the calls run.
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(c.node->updates, 0);
    stage().resume();
    stage().stopFrameLoop();
    ticks(3);
    EXPECT_EQ(ends, 3);
}

TEST_F(StageTest, FrameEndCallsAddedOrRemovedDuringAFrame) {
    std::vector<std::string> ran;
    // Captured by reference, since the first call is registered before the second one's id is
    // known.
    int second = 0, late = 0;
    // The first call removes the second in the same frame and adds a third, which waits a frame.
    stage().addFrameEndCall([&] {
        ran.push_back("first@" + std::to_string(frame()));
        if (frame() == 2) {
            // The second call is still ahead in this frame's run, and the removal must take effect
            // before its turn comes.
            stage().removeFrameEndCall(second);
            late = stage().addFrameEndCall([&] { ran.push_back("late@" + std::to_string(frame())); });
        }
    });
    second = stage().addFrameEndCall([&] { ran.push_back("second@" + std::to_string(frame())); });
    // Added by a timer: not this frame's end, the next one's.
    scene->addTimerOnce(
        [&](float) { stage().addFrameEndCall([&] { ran.push_back("timer@" + std::to_string(frame())); }); },
        0, "adds");
    ticks(3);
    // Frame 1 runs the first two calls, and the timer's call, added in that frame, waits for frame
    // 2. There the first call removes the second, so "second@2" is missing, and adds the late one,
    // which starts in frame 3 behind the older calls.
    EXPECT_EQ(ran, (std::vector<std::string>{"first@1", "second@1", "first@2", "timer@2", "first@3",
                                             "timer@3", "late@3"}));
    EXPECT_NE(late, 0);
}

TEST_F(StageTest, ResetDropsFrameEndCallsAndNeverReusesTheirIds) {
    int oldRuns = 0, newRuns = 0;
    Weak<Node> captured;
    int oldId = 0;
    {
        auto held = Node::create();
        captured = held;
        // Once this block ends, the callback's copy is the last reference to the node, so the weak
        // handle shows whether reset freed the callback.
        oldId = stage().addFrameEndCall([held, &oldRuns] { ++oldRuns; });
    }
    stage().reset();
    EXPECT_FALSE(captured);
    int newId = stage().addFrameEndCall([&] { ++newRuns; });
    // The id count has to carry on across a reset. If it started over, an old id still held by a
    // caller could remove somebody else's call, which the next line tries.
    EXPECT_NE(newId, oldId);
    stage().removeFrameEndCall(oldId); // stale: must not touch the new call
    ticks(2);
    EXPECT_EQ(oldRuns, 0);
    EXPECT_EQ(newRuns, 2);
    // An empty function is not registered, and 0 stands for no call.
    EXPECT_EQ(stage().addFrameEndCall(nullptr), 0);
}

TEST_F(StageTest, MainThreadPostsFromWorkersRunInALaterTick) {
    int ran = 0;
    // The worker only queues the calls; the increments run on the ticking thread, so a plain int
    // is enough for the counter.
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            stage().postToMainThread([&] { ++ran; });
    });
    // Joining first means the whole batch is queued before the tick, which must then run all 100
    // at once.
    worker.join();
    EXPECT_EQ(ran, 0);
    ticks(1);
    EXPECT_EQ(ran, 100);
}

TEST_F(StageTest, WindowIsStretchedToTheDesignInBothAxes) {
    stage().setWindowSize({1000, 600}); // not the design's aspect
    EXPECT_EQ(stage().windowToDesign({0, 0}), Vec2(0, 480));
    EXPECT_EQ(stage().windowToDesign({1000, 600}), Vec2(800, 0));
    // Window y runs down and design y runs up. Here x is 500 * 800 / 1000 = 400 and y is 480 - 150
    // * 480 / 600 = 360; the next check goes back the same way.
    EXPECT_EQ(stage().windowToDesign({500, 150}), Vec2(400, 360));
    EXPECT_EQ(stage().designToWindow({400, 360}), Vec2(500, 150));
    EXPECT_EQ(stage().viewSize(), Size(800, 480));
}

TEST_F(StageTest, RootSceneIsSetOnce) {
    auto other = Scene::create();
    // A second start is ignored: the first scene stays the root and the new one is not set
    // running.
    stage().start(other);
    EXPECT_EQ(stage().scene(), scene.get());
    EXPECT_FALSE(other->isRunning());
    EXPECT_TRUE(scene->isRunning());
}

TEST_F(StageTest, ResetDropsEverythingAndFreesWhatCallbacksHeld) {
    Clockwork c(scene);
    Weak<Node> captured;
    {
        auto held = Node::create(); // owned only by a timer's callback
        captured = held;
        c.node->addTimer([held](float) {}, "holds", 1.0f);
    }
    // Moves the scale, the pause and the window size off their defaults, so the checks below can
    // see reset put them back. The pause also keeps the counters at zero through the three ticks.
    stage().setTimeScale(2);
    stage().pause();
    stage().setWindowSize({1600, 960});
    ticks(3);
    stage().reset();
    EXPECT_FALSE(captured);
    EXPECT_EQ(stage().scene(), nullptr);
    // The node itself survives because c holds it, but it no longer belongs to a running tree.
    EXPECT_FALSE(c.node->isRunning());
    EXPECT_EQ(stage().tickCount(), 0u);
    EXPECT_FALSE(stage().isPaused());
    EXPECT_EQ(stage().getTimeScale(), 1.0f);
    EXPECT_EQ(stage().windowSize(), Size(800, 480));
    EXPECT_EQ(stage().getRenderer(), nullptr);
    EXPECT_EQ(stage().scheduler().timerCount(), 0u);
    EXPECT_EQ(c.node->actionCount(), 0u);
    // A new scene runs normally and the old node's timers stay gone even back in a tree.
    auto next = Scene::create();
    stage().start(next);
    next->addChild(c.node);
    // One full second at normal speed, long enough for the old 1 s timer to fire if it had
    // survived.
    ticks(60);
    EXPECT_EQ(c.node->updates, 0);
    EXPECT_TRUE(c.second.empty());
}

} // namespace
} // namespace core_test
