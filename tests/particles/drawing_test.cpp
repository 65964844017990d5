// Where and how particles are drawn: position types, mirrored parents and emitters, motion units,
// size, spin, colour and opacity.
#include "particles_fixture.h"

#include <cmath>

namespace particles_test {
namespace {

using DrawingTest = ParticlesTest;

void expectNear(Vec2 got, Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// The moves add up: the emitter goes 50 right, then its parent goes 30 up. Free particles stay
// where they were emitted, Relative ones take only the parent's move, and Grouped ones take both,
// ending at (150, 130).
TEST_F(DrawingTest, PositionTypeDecidesWhatParticlesFollowOnceEmitted) {
    struct Case {
        ParticlePositionType type;
        Vec2 afterEmitterMoves, afterParentMoves;
    };
    const Case cases[] = {
        {ParticlePositionType::Free, {100, 100}, {100, 100}},
        {ParticlePositionType::Relative, {100, 100}, {100, 130}},
        {ParticlePositionType::Grouped, {150, 100}, {150, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto holder = Node::create();
        scene->addChild(holder);
        // This configuration gives a single particle that outlives the three ticks, so the one
        // quad checked each time is the same particle.
        auto ps = ParticleSystem::fromConfig(still(60, 100, 1.0f / 60));
        ps->setPositionType(c.type);
        ps->setPosition(100, 100);
        holder->addChild(ps);
        tick();
        ASSERT_EQ(renderer.quads().size(), 1u);
        expectNear(centre(renderer.quads()[0]), {100, 100});

        ps->setPosition(150, 100);
        tick();
        ASSERT_EQ(renderer.quads().size(), 1u);
        expectNear(centre(renderer.quads()[0]), c.afterEmitterMoves);

        holder->setPosition(0, 30);
        tick();
        ASSERT_EQ(renderer.quads().size(), 1u);
        expectNear(centre(renderer.quads()[0]), c.afterParentMoves);
        holder->removeFromParent();
    }
}

// The layer's half turn in skew y flips x about 400, so the emitter at x 120 appears at 680. The
// variances, gravity, spin and growing size are there so that each of them has to be mirrored too.
TEST_F(DrawingTest, AMirroredParentDrawsEveryParticleAt800MinusX) {
    ParticleConfig cfg = still(60, 2);
    cfg.speed = 80;
    cfg.angle = 20;
    cfg.angleVar = 30;
    cfg.gravity = {10, -40};
    cfg.positionVar = {12, 6};
    cfg.startSpin = 10;
    cfg.startSpinVar = 45;
    cfg.endSpin = 200;
    cfg.startSize = 8;
    cfg.endSize = 20;
    for (auto type :
         {ParticlePositionType::Free, ParticlePositionType::Relative, ParticlePositionType::Grouped}) {
        SCOPED_TRACE(static_cast<int>(type));
        std::vector<DrawQuad> drawn[2];
        for (int mirrored = 0; mirrored < 2; ++mirrored) {
            // The same seed in both runs gives the same random spread, without which the particles
            // could not be compared one by one.
            EngineRandom::seed(99);
            auto layer = Layer::create();
            if (mirrored) layer->setRotationSkewY(180);
            scene->addChild(layer);
            auto ps = ParticleSystem::fromConfig(cfg);
            ps->setPositionType(type);
            ps->setPosition(120, 200);
            layer->addChild(ps);
            // One particle is emitted per frame and none reaches the end of its 2 seconds, so 40
            // quads are expected.
            tick(40);
            drawn[mirrored] = renderer.quads();
            layer->removeFromParent();
        }
        ASSERT_EQ(drawn[0].size(), 40u);
        ASSERT_EQ(drawn[1].size(), drawn[0].size());
        for (std::size_t i = 0; i < drawn[0].size(); ++i)
            for (int k = 0; k < 4; ++k) {
                // Corners are matched by index, so each picture itself must be flipped; moving its
                // centre across would not be enough.
                EXPECT_NEAR(drawn[1][i].corners[k].x, 800 - drawn[0][i].corners[k].x, 1e-2f) << i << "/" << k;
                EXPECT_NEAR(drawn[1][i].corners[k].y, drawn[0][i].corners[k].y, 1e-2f) << i << "/" << k;
            }
    }
}

TEST_F(DrawingTest, AMirroredEmitterSendsItsAngleToTheOtherSide) {
    // The damaged vehicle's smoke in a mirrored battle: skew y 180 and an emission angle of 50.
    ParticleConfig cfg = still(60, 10, 1.0f / 60);
    cfg.speed = 60;
    auto ps = ParticleSystem::fromConfig(cfg);
    ps->setPosition(400, 240);
    ps->setRotationSkewY(180);
    ps->setAngle(50);
    scene->addChild(ps);
    tick(61); // emitted in frame 1, then 60 frames of flight: one second at 60 points a second
    ASSERT_EQ(renderer.quads().size(), 1u);
    const float rad = 50 * 3.14159265f / 180;
    // The cosine term is subtracted because the emitter is mirrored: the particle ends near
    // (361.4, 286.0), where an unmirrored one would reach x 438.6. The height is the same either
    // way.
    expectNear(centre(renderer.quads()[0]), {400 - 60 * std::cos(rad), 240 + 60 * std::sin(rad)}, 1e-2f);
}

TEST_F(DrawingTest, SizeSpinAndColourChangeOverTheLifeAndOpacityFadesThem) {
    ParticleConfig cfg = still(60, 1, 1.0f / 60);
    cfg.startSize = 10;
    cfg.endSize = 2;
    cfg.startSpin = cfg.endSpin = 90;
    cfg.startColor = {1, 0, 0, 1};
    cfg.endColor = {0, 0, 1, 0};
    auto holder = Node::create();
    holder->setOpacity(51); // a fifth
    scene->addChild(holder);
    auto ps = ParticleSystem::fromConfig(cfg);
    ps->setPosition(50, 60);
    holder->addChild(ps);

    tick();
    ASSERT_EQ(renderer.quads().size(), 1u);
    // This refers into the renderer's own list, so its checks are done before the next tick draws
    // again.
    const DrawQuad& born = renderer.quads()[0];
    // A quarter turn clockwise brings the picture's bottom-left corner to the top left.
    expectNear(born.corners[0], {45, 65});
    expectNear(born.corners[1], {45, 55});
    expectNear(born.corners[2], {55, 55});
    expectNear(born.corners[3], {55, 65});
    EXPECT_EQ(born.color, (Color4{255, 0, 0, 51}));

    tick(15); // a quarter of its life
    ASSERT_EQ(renderer.quads().size(), 1u);
    const DrawQuad& later = renderer.quads()[0];
    // A quarter of the way from 10 to 2 the size is 8. By the same share red is 0.75 * 255, or
    // 191, blue is 0.25 * 255, rounded to 64, and alpha is 0.75 * 51, or 38, the holder's opacity
    // being multiplied in.
    EXPECT_NEAR(later.corners[0].distance(later.corners[1]), 8, 1e-3f);
    EXPECT_EQ(later.color, (Color4{191, 0, 64, 38}));
    EXPECT_EQ(later.declaredSize, Size(8, 8));
}

TEST_F(DrawingTest, SpeedIsInPointsPerSecondAndGravityBendsThePath) {
    ParticleConfig cfg = still(60, 10, 1.0f / 60);
    cfg.speed = 60;
    cfg.angle = 90;
    cfg.gravity = {30, 0};
    auto ps = ParticleSystem::fromConfig(cfg);
    ps->setPosition(200, 100);
    scene->addChild(ps);
    // The first tick only emits, so 31 ticks make 30 frames of flight: half a second, or 30 points
    // up from y 100. The next 30 ticks bring it to 160.
    tick(31);
    ASSERT_EQ(renderer.quads().size(), 1u);
    // Kept by value, as it is needed again after further ticks.
    Vec2 halfway = centre(renderer.quads()[0]);
    tick(30);
    Vec2 end = centre(renderer.quads()[0]);
    EXPECT_NEAR(halfway.y, 130, 1e-2f);
    EXPECT_NEAR(end.y, 160, 1e-2f);
    // Pushed sideways by gravity: about g t^2 / 2 after one second, more in the second half than the first.
    EXPECT_NEAR(end.x - 200, 15, 0.5f);
    EXPECT_GT(end.x - halfway.x, halfway.x - 200);
}

TEST_F(DrawingTest, TheBlendFlagReachesEveryQuad) {
    auto ps = ParticleSystem::create("steady.plist"); // additive in the file
    ASSERT_TRUE(ps);
    scene->addChild(ps);
    tick(10);
    // More than one quad is required so that the loop checks several particles, and so that it
    // cannot pass on an empty list.
    ASSERT_GT(renderer.quads().size(), 1u);
    for (const DrawQuad& q : renderer.quads())
        EXPECT_TRUE(q.additive);
    ps->setBlendAdditive(false); // live particles follow at once
    // The quads are those of the last drawn frame, so the new flag can be seen only after another
    // tick.
    tick();
    ASSERT_FALSE(renderer.quads().empty());
    for (const DrawQuad& q : renderer.quads())
        EXPECT_FALSE(q.additive);
}

} // namespace
} // namespace particles_test
