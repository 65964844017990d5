// The motion streak: points laid by movement, fading over the fade time, bounded however long it
// runs, following a target, and drawn as a ribbon of the stroke width in the parent's space.
#include "particles_fixture.h"

namespace particles_test {
namespace {

using StreakTest = ParticlesTest;

void expectNear(Vec2 got, Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

TEST_F(StreakTest, PointCountStaysBoundedThroughALongChase) {
    renderer.setRecording(false);
    auto target = Node::create();
    scene->addChild(target);
    auto streak = Trail::create(1, 17, 34, {255, 127, 0}, "quad_dot.png");
    auto forever = Trail::create(1e9f, 0, 34, {255, 0, 0}, "");
    streak->setTarget(target);
    forever->setTarget(target);
    scene->addChild(streak);
    scene->addChild(forever);
    std::size_t most = 0;
    for (int f = 0; f < 2000; ++f) {
        // Round and round the battlefield, 20 to 30 points a frame.
        float a = static_cast<float>(f) * 0.1f;
        target->setPosition(400 + 300 * std::cos(a), 240 + 200 * std::sin(a));
        tick();
        most = std::max(most, streak->getPointCount());
    }
    // One point a frame at most, each gone after the one-second fade.
    EXPECT_LE(most, 61u);
    EXPECT_GE(most, 55u);
    // A fade that never ends still keeps no more than the ceiling.
    EXPECT_EQ(forever->getPointCount(), Trail::kMaxPoints);
}

TEST_F(StreakTest, PointsAreLaidEveryMinimumSegmentAndFadeOverTheFadeTime) {
    auto streak = Trail::create(1, 17, 34, {255, 127, 0}, "");
    scene->addChild(streak);
    // The starting place is not a point until the streak is moved there.
    EXPECT_EQ(streak->getPointCount(), 0u);
    for (int f = 0; f <= 12; ++f) {
        streak->setPosition(static_cast<float>(5 * f), 100);
        tick();
    }
    // 5 a frame against a minimum of 17: every fourth place is kept.
    ASSERT_EQ(streak->getPointCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(streak->getPointPosition(i), Vec2(20.0f * i, 100));
    // The one laid before the first of 13 frames has aged 13 of the 60 frames of its fade.
    EXPECT_NEAR(streak->getPointAlpha(0), 1 - 13 / 60.0f, 1e-4f);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_GT(streak->getPointAlpha(i), streak->getPointAlpha(i - 1));

    tick(46);
    EXPECT_EQ(streak->getPointCount(), 4u);
    tick(1); // the first point's 60th frame
    EXPECT_EQ(streak->getPointCount(), 3u);
    tick(60);
    EXPECT_EQ(streak->getPointCount(), 0u);
    EXPECT_TRUE(renderer.quads().empty());

    // Frozen time fades nothing.
    streak->setPosition(0, 0);
    streak->setPosition(50, 0);
    Stage::shared().setTimeScale(0);
    tick(200);
    EXPECT_EQ(streak->getPointCount(), 2u);
}

TEST_F(StreakTest, TheRibbonIsStrokeWideAndReachesTheCurrentPosition) {
    auto streak = Trail::create(1, 17, 34, {255, 127, 0}, "dot.png");
    scene->addChild(streak);
    streak->setPosition(0, 100);
    streak->setPosition(40, 100);
    streak->setPosition(50, 100); // within the minimum: not a point, but the ribbon reaches it
    tick();
    ASSERT_EQ(streak->getPointCount(), 2u);
    const auto& quads = renderer.quads();
    ASSERT_EQ(quads.size(), 2u);
    expectNear(quads[0].corners[0], {0, 83});
    expectNear(quads[0].corners[1], {40, 83});
    expectNear(quads[0].corners[2], {40, 117});
    expectNear(quads[0].corners[3], {0, 117});
    expectNear(quads[1].corners[1], {50, 83});
    expectNear(quads[1].corners[2], {50, 117});
    EXPECT_EQ(quads[0].color.r, 255);
    EXPECT_EQ(quads[0].color.g, 127);
    EXPECT_EQ(quads[0].color.b, 0);
    EXPECT_LT(quads[0].color.a, quads[1].color.a);
    // The middle column of the picture, so its profile runs across the ribbon.
    EXPECT_EQ(quads[0].texture, "dot.png");
    EXPECT_EQ(quads[0].source, Rect(1.5f, 0, 1, 6));

    // Bends share their edges: the end of one quad is the start of the next.
    streak->setPosition(50, 140);
    tick();
    ASSERT_EQ(renderer.quads().size(), 2u);
    expectNear(renderer.quads()[0].corners[1], renderer.quads()[1].corners[0]);
    expectNear(renderer.quads()[0].corners[2], renderer.quads()[1].corners[3]);
}

TEST_F(StreakTest, FollowsATargetIntoItsOwnParentsSpaceAndDrawsThroughMirroring) {
    auto layer = Layer::create();
    layer->setRotationSkewY(180);
    scene->addChild(layer);
    auto holder = Node::create();
    holder->setPosition(50, 0);
    layer->addChild(holder);
    auto target = Node::create();
    holder->addChild(target);
    auto streak = Trail::create(1, 0, 10, {255, 0, 0}, "");
    streak->setTarget(target);
    layer->addChild(streak);

    target->setPosition(10, 10);
    tick();
    EXPECT_EQ(streak->getPosition(), Vec2(60, 10));
    target->setPosition(110, 10);
    tick();
    EXPECT_EQ(streak->getPosition(), Vec2(160, 10));
    ASSERT_EQ(renderer.quads().size(), 1u);
    // Drawn in the mirrored layer: x becomes 800 - x.
    const DrawQuad& q = renderer.quads()[0];
    expectNear(centre(q), {800 - 110, 10});

    // The target's end stops the following; what was laid stays and fades.
    target->removeFromParent();
    target.reset();
    tick();
    EXPECT_EQ(streak->getTarget(), nullptr);
    EXPECT_EQ(streak->getPosition(), Vec2(160, 10));
    EXPECT_EQ(streak->getPointCount(), 2u);
    tick(60);
    EXPECT_EQ(streak->getPointCount(), 0u);
}

TEST_F(StreakTest, BadSettingsDrawNothingAndDoNotCrash) {
    auto streak = Trail::create(-1, -5, std::nanf(""), {0, 0, 0}, "missing.png");
    scene->addChild(streak);
    streak->setPosition(0, 0);
    streak->setPosition(std::nanf(""), 3);
    streak->setPosition(100, 0);
    tick(3);
    EXPECT_TRUE(renderer.quads().empty());
    EXPECT_EQ(warningsMentioning("missing.png"), 1);
    streak->reset();
    EXPECT_EQ(streak->getPointCount(), 0u);
}

} // namespace
} // namespace particles_test
