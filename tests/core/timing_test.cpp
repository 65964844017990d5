// Frame-exact timing of timers and interval actions: k/60 s ends on tick k, no drift, and what is
// created during a tick waits for the next one.
#include "core_fixture.h"

#include "kestrel/action.h"
#include "kestrel/scheduler.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <string>

namespace core_test {
namespace {

// Seconds as callers write them (float literals, sums and products of frame times) and the
// frame count they mean.
struct Period {
    const char* name;
    float seconds;
    int frames;
};
const Period kPeriods[] = {
    {"1/60", 1.0f / 60, 1},
    {"1/30", 1.0f / 30, 2},
    {"0.1", 0.1f, 6},
    {"0.05+0.05", 0.05f + 0.05f, 6},
    {"6 frames", 6 * (1.0f / 60), 6},
    {"0.25", 0.25f, 15},
    {"0.7", 0.7f, 42},
    {"1", 1.0f, 60},
    {"3", 3.0f, 180},
};

class PeriodTest : public CoreTest, public ::testing::WithParamInterface<Period> {};

// Records the frame of every progress-1 update.
class Probe : public TimedAction {
public:
    static Ptr<Probe> create(float d, std::vector<int>& ends) { return Ptr<Probe>(new Probe(d, ends)); }
    void update(float t) override {
        if (t >= 1.0f) ends_.push_back(frame());
    }
    Ptr<Action> clone() const override { return create(duration_, ends_); }

private:
    Probe(float d, std::vector<int>& ends) : TimedAction(d), ends_(ends) {}
    std::vector<int>& ends_;
};

TEST_P(PeriodTest, OneShotDelayEndsOnExactTick) {
    std::vector<int> log;
    addNode()->addTimerOnce(noteFrame(log), GetParam().seconds, "once");
    ticks(3 * GetParam().frames + 2);
    EXPECT_EQ(log, std::vector<int>{GetParam().frames});
}

TEST_P(PeriodTest, IntervalFiresOnEveryKthTick) {
    std::vector<int> log;
    addNode()->addTimer(noteFrame(log), "every", GetParam().seconds);
    ticks(4 * GetParam().frames + GetParam().frames - 1);
    EXPECT_EQ(log, everyKth(GetParam().frames, 4));
}

TEST_P(PeriodTest, DelayThenIntervalThenRepeatCount) {
    std::vector<int> log;
    const int k = GetParam().frames;
    // First run after the delay (2k), then two repeats one interval (k) apart, then nothing.
    addNode()->addTimer(noteFrame(log), "r", GetParam().seconds, 2, 2 * GetParam().seconds);
    ticks(10 * k);
    EXPECT_EQ(log, (std::vector<int>{2 * k, 3 * k, 4 * k}));
}

TEST_P(PeriodTest, IntervalActionEndsOnExactStep) {
    std::vector<int> ends;
    addNode()->perform(Probe::create(GetParam().seconds, ends));
    ticks(2 * GetParam().frames + 2);
    EXPECT_EQ(ends, std::vector<int>{GetParam().frames});
}

INSTANTIATE_TEST_SUITE_P(Periods, PeriodTest, ::testing::ValuesIn(kPeriods), [](const auto& info) {
    std::string n;
    for (char c : std::string(info.param.name))
        n += std::isalnum(c) ? c : '_';
    return n;
});

using TimingTest = CoreTest;

TEST_F(TimingTest, NoDriftOverLongRuns) {
    std::vector<int> tenth, third, frame;
    Node* n = addNode();
    n->addTimer(noteFrame(tenth), "tenth", 0.1f);
    n->addTimer(noteFrame(third), "third", 1.0f / 3);
    n->addTimer(noteFrame(frame), "frame", 1.0f / 60);
    ticks(36000); // ten minutes
    ASSERT_EQ(tenth.size(), 6000u);
    EXPECT_EQ(tenth, everyKth(6, 6000));
    EXPECT_EQ(third, everyKth(20, 1800));
    EXPECT_EQ(frame.size(), 36000u);
    EXPECT_EQ(frame.back(), 36000);
}

TEST_F(TimingTest, OddPeriodsFireOnTheFirstTickAtOrPastEachMultiple) {
    // 1/7 s is 8.57 frames: run n belongs to the first tick at or after n * 8.57.
    std::vector<int> log;
    addNode()->addTimer(noteFrame(log), "odd", 1.0f / 7);
    ticks(600);
    ASSERT_EQ(log.size(), 70u);
    for (std::size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i], static_cast<int>(std::ceil((i + 1) * 60.0 / 7 - 1e-3))) << "run " << i + 1;
}

TEST_F(TimingTest, ZeroDelayOnceAndPerFrameTimersRunOnTheFirstTick) {
    std::vector<int> once, perFrame;
    Node* n = addNode();
    n->addTimerOnce(noteFrame(once), 0, "once");
    n->addTimer(noteFrame(perFrame), "perFrame");
    ticks(3);
    EXPECT_EQ(once, std::vector<int>{1});
    EXPECT_EQ(perFrame, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimingTest, CallbackGetsTheIntervalAsDt) {
    std::vector<float> dts;
    addNode()->addTimer([&](float dt) { dts.push_back(dt); }, "k", 0.5f, 1);
    ticks(60);
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 0.5f, 1e-6f);
}

TEST_F(TimingTest, BadTimesNeverCrashAndMeanNow) {
    std::vector<int> neg, nan;
    Node* n = addNode();
    n->addTimerOnce(noteFrame(neg), -1.0f, "neg");
    n->addTimerOnce(noteFrame(nan), std::nanf(""), "nan");
    ticks(2);
    EXPECT_EQ(neg, std::vector<int>{1});
    EXPECT_EQ(nan, std::vector<int>{1});
    n->addTimer(nullptr, "null", 0.1f); // ignored
    EXPECT_FALSE(n->hasTimer("null"));
}

// ---- what is created during a tick first runs in the next one ----

TEST_F(TimingTest, TimerCreatedInATimerFirstRunsNextTick) {
    std::vector<int> inner;
    Node* n = addNode();
    n->addTimerOnce(
        [&, n](float) {
            n->addTimer(noteFrame(inner), "perFrame");
            n->addTimerOnce(noteFrame(inner), 1.0f / 60, "soon");
        },
        2.0f / 60, "outer");
    ticks(4);
    // Both made in tick 2: the per-frame one first runs in tick 3, and so does the 1-frame delay.
    EXPECT_EQ(inner, (std::vector<int>{3, 3, 4}));
}

TEST_F(TimingTest, TimerAndActionCreatedInTheInputPhaseFirstRunNextTick) {
    std::vector<int> log, steps;
    Node* n = addNode();
    ticks(2);
    stage().postInput([&, n] {
        n->addTimerOnce(noteFrame(log), 1.0f / 60, "tap");
        n->perform(Probe::create(1.0f / 60, steps));
    });
    ticks(3);
    // Posted before tick 3 and run in its input phase: one frame later is tick 4, not tick 3.
    EXPECT_EQ(log, std::vector<int>{4});
    EXPECT_EQ(steps, std::vector<int>{4});
}

TEST_F(TimingTest, OnceTimerThatReArmsItselfRunsEveryPeriod) {
    std::vector<int> log;
    Node* n = addNode();
    std::function<void(float)> again = [&](float) {
        log.push_back(frame());
        if (log.size() < 4) n->addTimerOnce(again, 2.0f / 60, "again");
    };
    n->addTimerOnce(again, 2.0f / 60, "again");
    ticks(12);
    EXPECT_EQ(log, everyKth(2, 4));
}

TEST_F(TimingTest, UpdateAndActionCreatedDuringATickStartNextTick) {
    struct Counter : Node {
        int updates = 0;
        int firstUpdate = 0;
        void update(float) override {
            if (updates++ == 0) firstUpdate = frame();
        }
    };
    Ptr<Counter> c(new Counter());
    scene->addChild(c);
    std::vector<int> actionSteps;
    struct StepLog : TimedAction {
        std::vector<int>& log;
        StepLog(std::vector<int>& l) : TimedAction(1.0f / 30), log(l) {}
        void update(float) override { log.push_back(frame()); }
        Ptr<Action> clone() const override { return Ptr<Action>(new StepLog(log)); }
    };
    c->addTimerOnce(
        [&](float) {
            c->startUpdates();
            c->perform(Ptr<Action>(new StepLog(actionSteps)));
        },
        3.0f / 60, "start");
    ticks(6);
    EXPECT_EQ(c->firstUpdate, 4);
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(actionSteps, (std::vector<int>{4, 5}));
}

// ---- keys: replacing never doubles, unscheduling is by node and key ----

TEST_F(TimingTest, SchedulingAKeyAgainReplacesIt) {
    std::vector<int> a, b;
    Node* n = addNode();
    n->addTimer(noteFrame(a), "k", 1.0f / 60);
    n->addTimer(noteFrame(a), "k", 1.0f / 60);
    ticks(3);
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));
    // A new period starts counting afresh, and the old callback is gone.
    n->addTimer(noteFrame(b), "k", 2.0f / 60);
    ticks(4);
    EXPECT_EQ(a.size(), 3u);
    EXPECT_EQ(b, (std::vector<int>{5, 7}));
    EXPECT_EQ(stage().scheduler().timerCount(), 1u);
}

TEST_F(TimingTest, ReplacingFromItsOwnCallbackRunsOnceAndWaitsAFrame) {
    std::vector<int> log;
    Node* n = addNode();
    std::function<void(float)> fn = [&](float) {
        log.push_back(frame());
        n->addTimer(fn, "self", 2.0f / 60); // same key, from inside: replaces the running timer
    };
    n->addTimer(fn, "self", 1.0f / 60);
    stage().setTimeScale(3); // three runs owed per tick, yet the replaced timer stops owing
    ticks(3);
    // tick 1 runs once and replaces; made in tick 1, the new one counts from tick 2 (3 frames a
    // tick): due at 2 frames, so it runs in tick 2 and again in tick 3.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimingTest, ScheduleUpdateTwiceUpdatesOncePerFrame) {
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    Ptr<Counter> c(new Counter());
    scene->addChild(c);
    c->startUpdates();
    c->startUpdates(5);
    ticks(4);
    EXPECT_EQ(c->updates, 4);
}

TEST_F(TimingTest, UpdatesRunInPriorityOrderThenArrival) {
    std::string order;
    struct Named : Node {
        std::string& out;
        char id;
        Named(std::string& o, char c) : out(o), id(c) {}
        void update(float) override { out += id; }
    };
    Ptr<Named> a(new Named(order, 'a')), b(new Named(order, 'b')), c(new Named(order, 'c'));
    for (Node* n : {a.get(), b.get(), c.get()})
        scene->addChild(n);
    a->startUpdates(1);
    b->startUpdates(0);
    c->startUpdates(-1);
    ticks(1);
    EXPECT_EQ(order, "cba");
    order.clear();
    a->startUpdates(-2); // a priority change reorders
    ticks(1);
    EXPECT_EQ(order, "acb");
}

TEST_F(TimingTest, UnschedulingAnAbsentKeyIsHarmless) {
    std::vector<int> log;
    Node* n = addNode();
    Node* other = addNode();
    n->addTimer(noteFrame(log), "real", 1.0f / 60);
    n->removeTimer("absent");
    other->removeTimer("real"); // same key, other node
    other->removeAllTimers();
    other->stopUpdates();
    ticks(2);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(n->hasTimer("real"));
    EXPECT_FALSE(other->hasTimer("real"));
}

TEST_F(TimingTest, NodeUnscheduleFindsKeysOthersScheduledOnIt) {
    std::vector<int> log;
    Node* n = addNode();
    auto& sch = stage().scheduler();
    sch.addTimer(n, noteFrame(log), "fromOutside", 1.0f / 60, Node::kEndless, 0);
    sch.addTimer(n, noteFrame(log), "second", 1.0f / 60, Node::kEndless, 0);
    ticks(1);
    EXPECT_TRUE(n->hasTimer("fromOutside"));
    n->removeTimer("fromOutside");
    ticks(1);
    EXPECT_EQ(log.size(), 3u);
    n->removeAllTimers();
    ticks(2);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(sch.timerCount(), 0u);
}

TEST_F(TimingTest, SameKeyOnDifferentNodesIsIndependent) {
    std::vector<int> a, b;
    Node* n = addNode();
    Node* m = addNode();
    n->addTimer(noteFrame(a), "k", 1.0f / 60);
    m->addTimer(noteFrame(b), "k", 2.0f / 60);
    n->removeTimer("k");
    ticks(4);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(b, (std::vector<int>{2, 4}));
}

TEST_F(TimingTest, SchedulerCanBeDrivenWithoutTheStage) {
    // Each tick() is then its own frame.
    Scheduler sch;
    Node* n = addNode();
    std::vector<int> log;
    int t = 0;
    sch.addTimer(
        n, [&](float) { log.push_back(t); }, "k", 2.0f / 60, Node::kEndless, 0);
    for (t = 1; t <= 6; ++t)
        sch.tick(1.0f / 60, 1.0);
    EXPECT_EQ(log, (std::vector<int>{2, 4, 6}));
    sch.removeAllTimers(n);
}

} // namespace
} // namespace core_test
