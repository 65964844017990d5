// Emission and lifetime, frame by frame: rates, durations, the pool limit, time scale, pausing,
// stopping and restarting, and removal once finished.
#include "particles_fixture.h"

namespace particles_test {
namespace {

using EmissionTest = ParticlesTest;

TEST_F(EmissionTest, EmitsExactlyTheRateTimesTheFramesRun) {
    struct Case {
        float rate, duration;
        int total, frames;
        std::uint64_t emitted;
        bool active;
    };
    const Case cases[] = {
        {60, -1, 1000, 1, 1, true}, // one a frame from the first frame on
        {60, -1, 1000, 45, 45, true},
        {30, -1, 1000, 7, 3, true},   // every second frame
        {10, -1, 1000, 60, 10, true}, // every sixth frame, sums of sixths included
        {30, 1, 1000, 120, 30, false},
        {10, 0.5f, 1000, 60, 5, false},
        {600, 0.05f, 1000, 10, 30, false}, // a burst: three frames of ten
        {60, 0, 1000, 10, 0, false},       // no time to emit in
        {0, -1, 1000, 60, 0, true},
        {60, -1, 0, 60, 0, true},
        // A full pool takes nothing; what was owed meanwhile is not made up later.
        {60, -1, 10, 30, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " duration " << c.duration << " total "
                                        << c.total << " frames " << c.frames);
        ParticleConfig cfg = still(c.rate, 100, c.duration);
        cfg.totalParticles = c.total;
        auto ps = ParticleSystem::fromConfig(cfg);
        scene->addChild(ps);
        tick(c.frames);
        EXPECT_EQ(ps->getEmittedCount(), c.emitted);
        EXPECT_EQ(ps->getParticleCount(), c.emitted);
        EXPECT_EQ(ps->isActive(), c.active);
        ps->removeFromParent();
    }
}

TEST_F(EmissionTest, APoolFreedByDyingParticlesIsRefilledAtTheRate) {
    ParticleConfig cfg = still(60, 0.25f);
    cfg.totalParticles = 10;
    auto ps = ParticleSystem::fromConfig(cfg);
    scene->addChild(ps);
    tick(10);
    EXPECT_EQ(ps->getParticleCount(), 10u);
    tick(5); // full: the five owed meanwhile are not kept
    EXPECT_EQ(ps->getEmittedCount(), 10u);
    tick(5); // the first five die in frames 16..20, each making room for one new one
    EXPECT_EQ(ps->getParticleCount(), 10u);
    EXPECT_EQ(ps->getEmittedCount(), 15u);
}

TEST_F(EmissionTest, AParticleLivesExactlyItsLifeInFrames) {
    auto ps = ParticleSystem::fromConfig(still(60, 1, 1.0f / 60));
    scene->addChild(ps);
    tick();
    ASSERT_EQ(ps->getParticleCount(), 1u);
    EXPECT_FALSE(ps->isActive());
    tick(59);
    EXPECT_EQ(ps->getParticleCount(), 1u);
    EXPECT_EQ(renderer.quads().size(), 1u);
    tick();
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_TRUE(renderer.quads().empty());
    EXPECT_TRUE(ps->isFinished());
}

TEST_F(EmissionTest, FollowsTheTimeScaleAndStopsWhilePaused) {
    auto ps = ParticleSystem::fromConfig(still(60, 100));
    scene->addChild(ps);
    Stage::shared().setTimeScale(0.5f);
    tick(30);
    EXPECT_EQ(ps->getEmittedCount(), 15u);
    Stage::shared().setTimeScale(0);
    tick(30);
    EXPECT_EQ(ps->getEmittedCount(), 15u);
    Stage::shared().setTimeScale(2);
    tick(5);
    EXPECT_EQ(ps->getEmittedCount(), 25u);
    Stage::shared().setTimeScale(1);

    ps->pause();
    tick(10);
    EXPECT_EQ(ps->getEmittedCount(), 25u);
    ps->resume();
    Stage::shared().pause();
    tick(10);
    EXPECT_EQ(ps->getEmittedCount(), 25u);
    Stage::shared().resume();
    tick(1);
    EXPECT_EQ(ps->getEmittedCount(), 26u);
}

TEST_F(EmissionTest, StopLetsParticlesRunOutAndResetStartsAgain) {
    auto ps = ParticleSystem::fromConfig(still(60, 0.5f, 1));
    scene->addChild(ps);
    tick(10);
    ps->stopEmitting();
    EXPECT_FALSE(ps->isActive());
    tick(10);
    EXPECT_EQ(ps->getEmittedCount(), 10u);
    EXPECT_EQ(ps->getParticleCount(), 10u);
    tick(20); // the last one, emitted in frame 10, dies in frame 40
    EXPECT_TRUE(ps->isFinished());

    ps->restart();
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getEmittedCount(), 0u);
    tick(60); // the whole duration again
    EXPECT_EQ(ps->getEmittedCount(), 60u);
    EXPECT_FALSE(ps->isActive());

    // Resetting drops what is alive at once.
    ps->restart();
    EXPECT_EQ(ps->getParticleCount(), 0u);
    // Fewer allowed than alive: the newest go.
    tick(20);
    ps->setTotalParticles(5);
    EXPECT_EQ(ps->getParticleCount(), 5u);
    ps->setTotalParticles(-3);
    EXPECT_EQ(ps->getTotalParticles(), 0);
}

TEST_F(EmissionTest, RemovesItselfInTheFrameItsLastParticleDies) {
    ParticleConfig cfg = still(60, 1, 0.5f);
    cfg.autoRemoveOnFinish = true;
    Weak<ParticleSystem> weak;
    {
        auto ps = ParticleSystem::fromConfig(cfg);
        weak = ps;
        auto holder = Node::create();
        scene->addChild(holder);
        holder->addChild(ps);
    }
    tick(30); // emits in frames 1..30, the last particle dies in frame 90
    ASSERT_TRUE(weak);
    EXPECT_FALSE(weak->isActive());
    tick(59);
    ASSERT_TRUE(weak);
    EXPECT_EQ(weak->getParticleCount(), 1u);
    EXPECT_NE(weak->getParent(), nullptr);
    tick();
    // Removed and, with nobody else holding it, gone by the end of that frame.
    EXPECT_FALSE(weak);
    tick(5);
}

TEST_F(EmissionTest, WithoutAutoRemoveAFinishedSystemStays) {
    auto ps = ParticleSystem::fromConfig(still(60, 0.1f, 0.1f));
    scene->addChild(ps);
    tick(60);
    EXPECT_TRUE(ps->isFinished());
    EXPECT_EQ(ps->getParent(), scene.get());
    // Turned on later, it goes at the next frame.
    ps->setRemoveWhenDone(true);
    tick();
    EXPECT_EQ(ps->getParent(), nullptr);
}

TEST_F(EmissionTest, ASystemOutOfTheTreeDoesNotRun) {
    auto ps = ParticleSystem::fromConfig(still());
    tick(10);
    EXPECT_EQ(ps->getEmittedCount(), 0u);
    scene->addChild(ps);
    tick(10);
    EXPECT_EQ(ps->getEmittedCount(), 10u);
    ps->removeFromParent();
    tick(10);
    // Re-added after a removal with clean-up, it runs again.
    scene->addChild(ps);
    tick(10);
    EXPECT_EQ(ps->getEmittedCount(), 20u);
}

} // namespace
} // namespace particles_test
