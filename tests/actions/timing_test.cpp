// Frame-exact timing: single actions, chains, repeats and time scale.
#include "action_fixture.h"

#include <cmath>

using namespace kestrel;
using Frames = std::vector<std::uint64_t>;

namespace {
// The frame count is the duration at 60 frames a second, 0.1 s being 6. It also forms the test
// name, so two rows must not share one.
struct Timing {
    float seconds;
    int frames;
};
const Timing kTimings[] = {{1.0f / 60, 1}, {1.0f / 30, 2}, {0.1f, 6}, {1.0f, 60}, {3.0f, 180}};
} // namespace

class TimingTable : public ActionTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(TimingTable, DelayThenCallFiresOnItsFrame) {
    auto n = addNode();
    Frames calls;
    n->perform(actions::series({actions::wait(GetParam().seconds), recordTo(calls)}));
    // For the one-frame row this is tick(0), so the action has to count as registered as soon as
    // perform returns.
    tick(GetParam().frames - 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(n->actionCount(), 1u);
    // Runs past the due frame on purpose: a call that fired twice would add a second entry.
    tick(GetParam().frames + 5);
    EXPECT_EQ(calls, Frames{std::uint64_t(GetParam().frames)});
    EXPECT_EQ(n->actionCount(), 0u);
}

TEST_P(TimingTable, MoveByEndsExactlyOnItsFrame) {
    auto n = addNode({5, 7});
    n->perform(actions::shift(GetParam().seconds, {30, -12}));
    tick(GetParam().frames - 1);
    EXPECT_NE(n->getPosition(), Vec2(35, -5));
    tick();
    // The comparison is exact, so the last step has to land on 5 + 30 and 7 - 12 without rounding
    // error. The three extra ticks show that nothing moves afterwards.
    EXPECT_EQ(n->getPosition(), Vec2(35, -5));
    EXPECT_EQ(n->actionCount(), 0u);
    tick(3);
    EXPECT_EQ(n->getPosition(), Vec2(35, -5));
}

TEST_P(TimingTable, TimeScaleThreeRunsThreeTimesAsFast) {
    Stage::shared().setTimeScale(3);
    auto n = addNode();
    auto m = addNode();
    Frames calls;
    n->perform(actions::series({actions::wait(GetParam().seconds), recordTo(calls)}));
    m->perform(actions::shift(GetParam().seconds, {30, -12}));
    // Division by three, rounded up, because a part ends in the frame that reaches its duration: 1
    // and 2 give 1, 6 gives 2, 60 gives 20 and 180 gives 60.
    int expected = (GetParam().frames + 2) / 3;
    tick(expected - 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_NE(m->getPosition(), Vec2(30, -12));
    tick();
    EXPECT_EQ(calls, Frames{std::uint64_t(expected)});
    EXPECT_EQ(m->getPosition(), Vec2(30, -12));
}

INSTANTIATE_TEST_SUITE_P(Durations, TimingTable, ::testing::ValuesIn(kTimings),
                         [](const auto& info) { return std::to_string(info.param.frames) + "frames"; });

using Timing_ = ActionTest;

TEST_F(Timing_, LeadingCallUsesUpItsFrame) {
    auto n = addNode();
    Frames calls;
    n->perform(actions::series({recordTo(calls), actions::wait(1), recordTo(calls)}));
    tick(70);
    // The opening call takes the whole of frame 1, so the wait of 60 frames covers 2 to 61.
    EXPECT_EQ(calls, (Frames{1, 61}));
}

TEST_F(Timing_, InstantPartsRunInTheFrameThePartBeforeEnds) {
    auto n = addNode();
    Frames calls;
    // 1.5 frames each: the second delay gets the half frame the first left over.
    n->perform(actions::series(
        {actions::wait(0.025f), recordTo(calls), actions::wait(0.025f), recordTo(calls), recordTo(calls)}));
    tick(10);
    // The waits end at 1.5 and 3.0 frames, which fall in frames 2 and 3. If the leftover half were
    // dropped, the second would start after frame 2 and end in 4.
    EXPECT_EQ(calls, (Frames{2, 3, 3}));
}

TEST_F(Timing_, NestingDoesNotShiftTiming) {
    auto n = addNode();
    Frames flat, nested;
    n->perform(actions::series(
        {recordTo(flat), actions::wait(0.5f), recordTo(flat), actions::wait(1.0f / 60), recordTo(flat)}));
    n->perform(actions::series({actions::series({recordTo(nested)}),
                                actions::series({actions::wait(0.5f), recordTo(nested)}),
                                actions::together({actions::wait(1.0f / 60)}), recordTo(nested)}));
    tick(40);
    // Fixed numbers come first, since comparing the two lists alone would also pass if both were
    // wrong in the same way.
    EXPECT_EQ(flat, (Frames{1, 31, 32}));
    EXPECT_EQ(nested, flat);
}

TEST_F(Timing_, NullPartsAreSkipped) {
    auto n = addNode();
    Frames calls;
    auto seq = actions::series({nullptr, actions::wait(1.0f / 30), nullptr, recordTo(calls)});
    // Null parts are dropped while the chain is built and do not count towards its size.
    EXPECT_EQ(seq->size(), 2u);
    n->perform(seq);
    tick(5);
    EXPECT_EQ(calls, Frames{2});
}

TEST_F(Timing_, ZeroDurationsCompleteOnTheFirstStep) {
    auto n = addNode();
    Frames calls;
    // Each zero-length part has to set its end value and pass the whole frame on, so that the call
    // at the end still runs in frame 1.
    n->perform(actions::series(
        {actions::zoom(0, 2, 3), actions::shift(0, {4, 5}), actions::wait(0), recordTo(calls)}));
    auto m = addNode();
    m->perform(actions::zoom(0, 0.5f));
    tick();
    EXPECT_EQ(calls, Frames{1});
    EXPECT_EQ(n->getScaleX(), 2);
    EXPECT_EQ(n->getScaleY(), 3);
    EXPECT_EQ(n->getPosition(), Vec2(4, 5));
    EXPECT_EQ(m->getScaleX(), 0.5f);
    EXPECT_EQ(m->actionCount(), 0u);
}

TEST_F(Timing_, SpawnEndsWithItsLongestPartAndHandsOnItsLeftover) {
    // Parts of 2.25 and 2.5 frames end in frame 3 with 0.75 and 0.5 frames over; the spawn ends with
    // the later one, so 0.5 frames go on: enough for a half-frame delay, not for a 0.6-frame one.
    auto spawn = [] {
        // Builds a new group on each call, because n and m run theirs at the same time.
        return actions::together(
            {actions::wait(2.25f / 60), actions::wait(2.5f / 60), actions::shift(1.0f / 30, {6, 0})});
    };
    auto n = addNode();
    auto m = addNode();
    Frames fits, waits;
    n->perform(actions::series({spawn(), actions::wait(0.5f / 60), recordTo(fits)}));
    m->perform(actions::series({spawn(), actions::wait(0.6f / 60), recordTo(waits)}));
    // The two-frame shift is finished here while the longer waits keep the group, and so the
    // chain, going.
    tick(2);
    EXPECT_EQ(n->getPosition(), Vec2(6, 0));
    EXPECT_TRUE(fits.empty());
    tick(5);
    EXPECT_EQ(fits, Frames{3});
    // The 0.6-frame wait gets 0.5 frames in frame 3 and needs the missing 0.1 from frame 4.
    EXPECT_EQ(waits, Frames{4});
}

TEST_F(Timing_, RepeatOfAMoveEndsOnTheSumOfItsRounds) {
    auto n = addNode({2, 3});
    auto repeat = actions::repeat(actions::shift(0.1f, {10.5f, -4.25f}), 3);
    n->perform(repeat);
    // Three rounds of six frames end in frame 18, so one frame before that the repeat must still
    // be running and short of its goal.
    tick(17);
    EXPECT_EQ(n->actionCount(), 1u);
    EXPECT_NE(n->getPosition(), Vec2(2 + 31.5f, 3 - 12.75f));
    tick();
    EXPECT_EQ(n->getPosition(), Vec2(2 + 31.5f, 3 - 12.75f));
    EXPECT_EQ(n->actionCount(), 0u);
}

TEST_F(Timing_, RepeatOfAnInstantRunsAllRoundsAtOnce) {
    auto n = addNode();
    Frames calls;
    n->perform(actions::repeat(recordTo(calls), 3));
    // Zero rounds must run nothing and still finish, so the three calls all come from the action
    // above.
    n->perform(actions::repeat(recordTo(calls), 0));
    tick(3);
    EXPECT_EQ(calls, (Frames{1, 1, 1}));
    EXPECT_EQ(n->actionCount(), 0u);
}

TEST_F(Timing_, RepeatForeverKeepsItsPeriodWithoutDrift) {
    auto n = addNode();
    Frames trailing, leading;
    n->perform(actions::forever(actions::series({actions::wait(0.5f), recordTo(trailing)})));
    n->perform(actions::forever(actions::series({recordTo(leading), actions::wait(0.5f)})));
    tick(100000);
    // The last trailing call is due in frame 30 * 3333 = 99990. The leading list has one entry
    // more, since its first call comes in frame 1 and its last in 99991.
    ASSERT_EQ(trailing.size(), 100000u / 30);
    for (std::size_t i = 0; i < trailing.size(); ++i)
        ASSERT_EQ(trailing[i], 30 * (i + 1)) << "round " << i;
    ASSERT_EQ(leading.size(), 100000u / 30 + 1);
    for (std::size_t i = 0; i < leading.size(); ++i)
        ASSERT_EQ(leading[i], 30 * i + 1) << "round " << i;
}

TEST_F(Timing_, RepeatForeverCarriesFractionalRounds) {
    // A bob of 0.09 + 0.18 + 0.09 s = 21.6 frames per round: five rounds are exactly 108 frames.
    auto n = addNode({0, 100});
    auto bob = actions::forever(actions::series(
        {actions::shift(0.09f, {0, 1}), actions::shift(0.18f, {0, -2}), actions::shift(0.09f, {0, 1})}));
    n->perform(bob);
    // 107 frames are four rounds of 21.6 and 20.6 frames of the fifth, so the node is still on its
    // way back to 100.
    tick(107);
    EXPECT_EQ(bob->getRounds(), 4u);
    EXPECT_NE(n->getPositionY(), 100);
    tick();
    EXPECT_EQ(bob->getRounds(), 5u);
    EXPECT_EQ(n->getPositionY(), 100);
    // Brings the total to 108000 frames, which is 5000 rounds. An error carried from round to
    // round would show in the count or the position.
    tick(108 * 999);
    EXPECT_EQ(bob->getRounds(), 5000u);
    EXPECT_EQ(n->getPositionY(), 100);
}

TEST_F(Timing_, RepeatForeverOfAnInstantRunsOncePerFrame) {
    auto n = addNode();
    Frames calls;
    // An instant uses up no time, so without a limit of one round per frame the loop would never
    // leave the first frame.
    n->perform(actions::forever(recordTo(calls)));
    tick(4);
    EXPECT_EQ(calls, (Frames{1, 2, 3, 4}));
}

TEST_F(Timing_, TimeScaleCarriesOverInsideChains) {
    Stage::shared().setTimeScale(3);
    auto n = addNode();
    Frames calls;
    // Frames 1..3 of scaled time arrive in the first tick: all three one-frame parts end in it.
    n->perform(actions::series({actions::wait(1.0f / 60), recordTo(calls), actions::wait(1.0f / 60),
                                recordTo(calls), actions::wait(1.0f / 60), recordTo(calls),
                                actions::wait(1.0f / 60), recordTo(calls)}));
    tick(3);
    // The second tick brings scaled frames 4 to 6, and the fourth part ends in the first of them.
    EXPECT_EQ(calls, (Frames{1, 1, 1, 2}));
}

TEST_F(Timing_, FrozenTimeScaleHoldsEverything) {
    Stage::shared().setTimeScale(0);
    auto n = addNode();
    Frames calls;
    n->perform(actions::series({recordTo(calls), actions::wait(1.0f / 60), recordTo(calls)}));
    n->perform(recordTo(calls));
    n->perform(actions::shift(0.1f, {6, 0}));
    tick(5);
    // Even instant actions wait while no time passes. Once the scale is back, frame 6 runs both
    // opening calls and frame 7 ends the one-frame wait.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    Stage::shared().setTimeScale(1);
    tick(2);
    EXPECT_EQ(calls, (Frames{6, 6, 7}));
}

TEST_F(Timing_, TargetedActionRunsOnTheOtherNodeInTime) {
    auto runner = addNode();
    auto other = Node::create(); // not in the tree: only the runner needs to be running
    Weak<Node> watch(other.get());
    Frames calls;
    auto seq = actions::series({actions::onNode(other, actions::shift(0.1f, {6, 0})), recordTo(calls)});
    runner->perform(seq);
    // From here on the chain alone keeps the other node alive, through its onNode part.
    other.reset();
    tick(5);
    // An ASSERT, because the lines below dereference the weak pointer.
    ASSERT_TRUE(watch);
    EXPECT_NEAR(watch->getPositionX(), 5, 1e-4);
    tick();
    EXPECT_EQ(watch->getPosition(), Vec2(6, 0));
    EXPECT_EQ(runner->getPosition(), Vec2(0, 0));
    EXPECT_EQ(calls, Frames{6});
    seq.reset(); // the action was the last owner of the other node
    EXPECT_FALSE(watch);
}
