// What the single actions do to a node: moves composing, exact ends, curves, scale, fade, rotation,
// visibility and the card turn.
#include "action_fixture.h"

#include <cmath>

using namespace kestrel;

using Motion = ActionTest;

// Checks what each single action does to a node by performing it, ticking the shared stage and
// reading the node back. Time is counted in frames, 60 to the second, so a half-second action ends
// on tick 30. Values part way through are mostly compared with a tolerance, while end values are
// compared exactly, because an action must land on its goal without leftover rounding. Later tests
// cover actions that change a node only for a while and must give its own scale back.
TEST_F(Motion, MoveByComposesWithPerFrameWrites) {
    auto n = addNode({0, 0});
    n->perform(actions::shift(1, {60, 0}));
    // A per-frame write after the action's step, as a game object's own update would do.
    n->addTimer([n = n.get()](float) { n->setPosition(n->getPositionX(), n->getPositionY() + 2); }, "drift");
    // Half of the 60 units gives x = 30, and the timer adds 2 on each of 30 frames for y = 60. A
    // move that wrote positions computed from its start alone would wipe out the drift.
    tick(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30);
    EXPECT_EQ(n->getPositionY(), 60);
    tick(30);
    EXPECT_EQ(n->getPosition(), Vec2(60, 120));
}

TEST_F(Motion, TwoMovesAtOnceAddUp) {
    auto n = addNode({1, 1});
    n->perform(actions::shift(1, {60, 0}));
    n->perform(actions::shift(0.5f, {0, 30}));
    n->perform(actions::hop(0.25f, {-15, 0}, 20, 1));
    tick(60);
    // x is 1 + 60 - 15 = 46 and y is 1 + 30 = 31. The hop's height of 20 adds nothing once it has
    // landed.
    EXPECT_EQ(n->getPosition(), Vec2(46, 31));
}

TEST_F(Motion, ToActionsEndExactlyOnTheirGoal) {
    auto n = addNode({0.1f, 0.3f});
    // The goals are fractions that floats cannot hold exactly, so an action that merely summed its
    // steps could miss them by a rounding error.
    n->perform(actions::series({actions::glide(0.5f, {123.456f, -7.89f}),
                                actions::curve(0.5f, {0.7f, 3.3f}, {-9.1f, 2.2f}, {17.3f, 0.01f}),
                                actions::leap(0.5f, {-3.3f, 9.7f}, 25, 3)}));
    tick(30);
    EXPECT_EQ(n->getPosition(), Vec2(123.456f, -7.89f));
    tick(30);
    EXPECT_EQ(n->getPosition(), Vec2(17.3f, 0.01f));
    tick(30);
    EXPECT_EQ(n->getPosition(), Vec2(-3.3f, 9.7f));
}

TEST_F(Motion, BezierByFollowsTheCurveRelativeToTheStart) {
    auto n = addNode({10, 10});
    n->perform(actions::swoop(1, {0, 100}, {100, 100}, {100, 0}));
    tick(30);
    // Half-way: 3/8 of each control point plus 1/8 of the end.
    EXPECT_NEAR(n->getPositionX(), 10 + 50, 1e-3);
    // For x, 3/8 of 0 and of 100 plus 1/8 of 100 is 50; for y, 3/8 of 100 twice plus 1/8 of 0 is
    // 75. Both are offsets from the start at 10, 10.
    EXPECT_NEAR(n->getPositionY(), 10 + 75, 1e-3);
    tick(30);
    EXPECT_EQ(n->getPosition(), Vec2(110, 10));
}

TEST_F(Motion, JumpByHopsAndLands) {
    auto n = addNode({0, 50});
    // Two hops in 60 frames take 30 frames each, so the first one peaks at frame 15. A quarter of
    // the -10 drop has passed by then, which gives 50 - 2.5 + 40 = 87.5.
    n->perform(actions::hop(1, {60, -10}, 40, 2));
    tick(15); // top of the first hop
    EXPECT_NEAR(n->getPositionY(), 50 - 2.5f + 40, 1e-3);
    tick(15); // between the hops: on the line
    EXPECT_NEAR(n->getPositionY(), 50 - 5, 1e-3);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    tick(30);
    EXPECT_EQ(n->getPosition(), Vec2(60, 40));
}

TEST_F(Motion, ScaleToAndScaleBy) {
    auto n = addNode();
    n->setScale(2);
    // stretch multiplies the current scale, 2 * 1.5 = 3 and 2 * 0.5 = 1, so half-way is 2.5 and
    // 1.5. zoom takes an absolute goal and brings the now unequal axes to the same 0.3.
    n->perform(actions::series({actions::stretch(0.5f, 1.5f, 0.5f), actions::zoom(0.5f, 0.3f)}));
    tick(15);
    EXPECT_FLOAT_EQ(n->getScaleX(), 2.5f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 1.5f);
    tick(15);
    EXPECT_EQ(n->getScaleX(), 3);
    EXPECT_EQ(n->getScaleY(), 1);
    tick(30);
    EXPECT_EQ(n->getScaleX(), 0.3f);
    EXPECT_EQ(n->getScaleY(), 0.3f);
}

TEST_F(Motion, FadesStartFromTheCurrentOpacity) {
    auto n = addNode();
    n->setOpacity(200);
    n->perform(actions::series({actions::fade(0.5f, 100), actions::vanish(0.5f), actions::appear(0.5f)}));
    tick(15);
    EXPECT_EQ(n->getOpacity(), 150);
    tick(15);
    EXPECT_EQ(n->getOpacity(), 100);
    tick(30);
    EXPECT_EQ(n->getOpacity(), 0);
    tick(15);
    // Half of 255 is 127.5, which is expected to round up to 128 rather than be cut to 127.
    EXPECT_EQ(n->getOpacity(), 128);
    tick(15);
    EXPECT_EQ(n->getOpacity(), 255);
}

TEST_F(Motion, RotateByKeepsAMirroredNodeMirrored) {
    auto n = addNode();
    n->setRotationSkewY(180);
    n->perform(actions::spin(1, 90));
    tick(60);
    EXPECT_EQ(n->getRotationSkewX(), 90);
    // The mirror is the 180 degree difference between the two skews. The spin adds 90 to each,
    // giving 90 and 270; writing one angle to both would undo the mirroring.
    EXPECT_EQ(n->getRotationSkewY(), 270);
}

TEST_F(Motion, RotateToTakesTheShortWayRound) {
    auto n = addNode();
    n->setRotation(350);
    n->perform(actions::turn(1, 10));
    tick(30);
    // From 350 to 10 the short way is +20, not -340, so half-way is 360. The result is left at 370
    // and not wrapped back to 10.
    EXPECT_FLOAT_EQ(n->getRotation(), 360);
    tick(30);
    EXPECT_EQ(n->getRotation(), 370);
    auto m = addNode();
    m->setRotation(20);
    m->perform(actions::turn(1, 80));
    tick(60);
    EXPECT_EQ(m->getRotation(), 80);
}

TEST_F(Motion, PlaceAndVisibility) {
    auto n = addNode();
    std::vector<bool> seen;
    auto look = actions::call([&seen](Node* t) { seen.push_back(t->isVisible()); });
    // The clones carry a copy of the same callback, so all three looks write to the same list.
    n->perform(actions::series({actions::hide(), look, actions::show(), look->clone(), actions::toggle(),
                                look->clone(), actions::place({7, 8})}));
    // None of these actions takes time, so one tick runs the whole series: hidden, shown, then
    // toggled back to hidden.
    tick();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(n->getPosition(), Vec2(7, 8));
}

TEST_F(Motion, OrbitTurnSquashesMirrorsAndRestores) {
    auto n = addNode();
    n->setScale(0.8f, 0.6f);
    n->perform(actions::orbitTurn(1, 0, 180));
    // The 180 degree turn covers 3 degrees a frame: 90 after 30 frames, where the cosine is 0, and
    // 135 after 45.
    tick(30);
    EXPECT_NEAR(n->getScaleX(), 0, 1e-6); // edge-on
    tick(15);
    EXPECT_NEAR(n->getScaleX(), 0.8f * std::cos(135 * M_PI / 180), 1e-5); // back face, mirrored
    EXPECT_LT(n->getScaleX(), 0);
    tick(15);
    // The cosine of 180 degrees would leave -0.8; the finished turn puts back the scale the node
    // started with.
    EXPECT_EQ(n->getScaleX(), 0.8f);
    EXPECT_EQ(n->getScaleY(), 0.6f);
}

TEST_F(Motion, CardFlipShowsTheFrontOnBothHalves) {
    auto n = addNode();
    n->setScale(0.8f);
    std::vector<float> atSwap;
    std::vector<float> second;
    n->perform(actions::series({actions::orbitTurn(0.5f, 0, 105),
                                actions::call([&](Node* t) { atSwap.push_back(t->getScaleX()); }),
                                actions::orbitTurn(0.35f, 105, 75, -1)}));
    // The first turn covers 105 degrees in 30 frames, so frame 29 stands at 101.5, where the
    // cosine is negative.
    tick(29);
    EXPECT_LT(n->getScaleX(), 0); // past edge-on: the back shows
    tick();
    ASSERT_EQ(atSwap.size(), 1u);
    EXPECT_EQ(atSwap[0], 0.8f); // the first turn gave the base back
    // The second turn already drew its first pose in the same frame: the front, nearly edge-on.
    EXPECT_NEAR(n->getScaleX(), 0.8f * std::cos(75 * M_PI / 180), 1e-5);
    // The second turn lasts 0.35 s, or 21 frames. Its last argument of -1 flips the sign, so from
    // 105 to 180 degrees, where the cosine is negative, the drawn width stays positive.
    for (int i = 0; i < 20; ++i) {
        tick();
        second.push_back(n->getScaleX());
    }
    for (float s : second)
        EXPECT_GT(s, 0);
    tick();
    EXPECT_EQ(n->getScaleX(), 0.8f);
    EXPECT_EQ(n->actionCount(), 0u);
}

TEST_F(Motion, OrbitTurnStoppedPartWayRestoresSoTheNextStartsClean) {
    auto n = addNode();
    n->setScaleX(1.25f);
    n->perform(actions::orbitTurn(1, 0, 180));
    // After 20 frames the turn stands at 60 degrees and the width is half, 0.625. Had halting left
    // it there, the next turn would take 0.625 as its base and the node would stay too narrow.
    tick(20);
    EXPECT_NE(n->getScaleX(), 1.25f);
    n->haltActions();
    EXPECT_EQ(n->getScaleX(), 1.25f);
    n->perform(actions::orbitTurn(1, 0, 180));
    tick();
    EXPECT_NEAR(n->getScaleX(), 1.25f * std::cos(3 * M_PI / 180), 1e-5);
}
