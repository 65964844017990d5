// Easing curves: exact ends, their characteristic shapes, and eased actions ending where plain ones do.
#include "action_fixture.h"

#include <functional>
#include <string>

using namespace kestrel;

namespace {
// Runs one set of checks over a table of easing curves, then tests a few special cases on their
// own. Each table row pairs a name with a function that wraps a timed action in its curve, and the
// parameterised tests build a fresh eased action from the row they are given. Some checks call the
// curve directly, while others perform it on a node and step the shared stage, where 60 ticks make
// one second.
struct EaseCase {
    const char* name;
    std::function<Ptr<Eased>(TimedAction*)> make;
};
// A new row gets all the EaseTable tests without further code. Its name becomes part of the test
// name, so it must be unique and use only letters and digits.
const EaseCase kEases[] = {
    {"BackIn", [](TimedAction* a) { return Ptr<Eased>(ease::backIn(a)); }},
    {"BackOut", [](TimedAction* a) { return Ptr<Eased>(ease::backOut(a)); }},
    {"BackInOut", [](TimedAction* a) { return Ptr<Eased>(ease::backInOut(a)); }},
    {"In3", [](TimedAction* a) { return Ptr<Eased>(ease::powerIn(a, 3)); }},
    {"Out2", [](TimedAction* a) { return Ptr<Eased>(ease::powerOut(a, 2)); }},
    {"InOut2", [](TimedAction* a) { return Ptr<Eased>(ease::powerInOut(a, 2)); }},
    {"SineIn", [](TimedAction* a) { return Ptr<Eased>(ease::sineIn(a)); }},
    {"SineOut", [](TimedAction* a) { return Ptr<Eased>(ease::sineOut(a)); }},
    {"SineInOut", [](TimedAction* a) { return Ptr<Eased>(ease::sineInOut(a)); }},
};
} // namespace

class EaseTable : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTable, EndsAreExact) {
    auto ease = GetParam().make(Probe::create(1));
    EXPECT_EQ(ease->ease(0), 0.0f);
    EXPECT_EQ(ease->ease(1), 1.0f);
    // Just inside the ends the curve is close to them (no jump at the pinned ends).
    EXPECT_NEAR(ease->ease(1e-4f), 0, 1e-2);
    // At a distance of 1e-4 the tolerance of 1e-2 leaves room for steep curves but catches a jump.
    EXPECT_NEAR(ease->ease(1 - 1e-4f), 1, 1e-2);
}

// The goal is the start plus the shift: 3 + 37.25 = 40.25 and 4 - 11.5 = -7.5. These values are
// exact in binary, so equality is a fair test.
TEST_P(EaseTable, EasedMoveEndsExactlyOnTheLastFrame) {
    auto n = addNode({3, 4});
    n->perform(GetParam().make(actions::shift(1, {37.25f, -11.5f})));
    tick(59);
    EXPECT_NE(n->getPosition(), Vec2(40.25f, -7.5f));
    tick();
    EXPECT_EQ(n->getPosition(), Vec2(40.25f, -7.5f));
    EXPECT_EQ(n->actionCount(), 0u);
}

TEST_P(EaseTable, CloneEasesACopy) {
    auto probe = Probe::create(0.1f);
    auto ease = GetParam().make(probe);
    auto copy = cloneAction(ease.get());
    ASSERT_TRUE(copy);
    // The inner action must be copied too; a shared one would have two owners driving its
    // progress.
    EXPECT_NE(copy->getInner(), probe.get());
    EXPECT_EQ(copy->getDuration(), 0.1f);
    auto n = addNode();
    n->perform(copy);
    // 0.1 s is 6 frames, so the copy's probe notes 6 values ending in exactly 1, while the
    // original's stays empty.
    tick(6);
    auto* inner = dynamic_cast<Probe*>(copy->getInner());
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->progress.size(), 6u);
    EXPECT_EQ(inner->progress.back(), 1.0f);
    EXPECT_TRUE(probe->progress.empty());
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTable, ::testing::ValuesIn(kEases),
                         [](const auto& info) { return std::string(info.param.name); });

using Ease = ActionTest;

TEST_F(Ease, BackCurvesOvershoot) {
    auto in = ease::backIn(Probe::create(1));
    auto out = ease::backOut(Probe::create(1));
    EXPECT_LT(in->ease(0.2f), 0);  // pulls back first
    EXPECT_GT(out->ease(0.8f), 1); // overshoots, then settles
    auto n = addNode();
    // Starting from 0 with a goal of 1 makes the scale equal to the curve's own value, so a peak
    // above 1 is the overshoot.
    n->setScale(0);
    n->perform(ease::backOut(actions::zoom(0.5f, 1)));
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        tick();
        highest = std::max(highest, n->getScaleX());
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(n->getScaleX(), 1);
}

TEST_F(Ease, EasedSequenceReachesEveryPart) {
    auto n = addNode();
    int calls = 0;
    n->perform(
        ease::sineInOut(actions::series({actions::shift(0.5f, {10, 0}), actions::call([&calls] { ++calls; }),
                                         actions::shift(0.5f, {0, 10})})));
    // The call sits at the middle of the one-second series, so by frame 59 it must have fired, and
    // only once.
    tick(59);
    EXPECT_EQ(calls, 1);
    tick();
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
    EXPECT_EQ(n->actionCount(), 0u);
}

// A null inner action is accepted, and the eased action is gone after one frame.
TEST_F(Ease, WithoutAnActionItDoesNothingAndEnds) {
    auto n = addNode();
    n->perform(ease::backIn(nullptr));
    tick();
    EXPECT_EQ(n->actionCount(), 0u);
}
