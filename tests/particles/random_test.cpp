// Particle randomness comes from the engine's own stream: the game's lrand48 sequence (which decides
// spreads, spawns and rewards) must come out the same whether or not effects are on screen.
#include "particles_fixture.h"

#include <cstdlib>

namespace particles_test {
namespace {

using RandomTest = ParticlesTest;

// Gives a spread to life, angle, speed, both accelerations, sizes, spins, colours and position, so
// a draw from the wrong stream in any of these would be noticed. At 120 a second and a life of
// about one second, some 120 are alive, below the pool of 200, so emission goes on.
ParticleConfig everythingVaries() {
    ParticleConfig c;
    c.totalParticles = 200;
    c.emissionRate = 120;
    c.life = 1;
    c.lifeVar = 0.5f;
    c.angleVar = 180;
    c.speed = 50;
    c.speedVar = 30;
    c.radialAccelVar = 20;
    c.tangentialAccelVar = 20;
    c.startSize = 10;
    c.startSizeVar = 5;
    c.endSizeVar = 5;
    c.startSpinVar = 90;
    c.endSpinVar = 90;
    c.startColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
    c.endColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
    c.positionVar = {20, 20};
    return c;
}

// Takes the generator as a parameter and casts to long because lrand48 and rand return different
// types. Each call moves that stream on by 16.
template <class F> std::vector<long> draw16(F next) {
    std::vector<long> v;
    for (int i = 0; i < 16; ++i)
        v.push_back(static_cast<long>(next()));
    return v;
}

TEST_F(RandomTest, EffectsLeaveTheCLibraryStreamsUntouched) {
    srand48(4242);
    std::srand(4242);
    const auto wantL = draw16(lrand48);
    const auto wantR = draw16(std::rand);

    // Seeding again rewinds both streams to where the reference draws began. It has to come before
    // any effect is created, so that draws made while loading count too.
    srand48(4242);
    std::srand(4242);
    files::setSearchRoots({TRAVUN_GENERATED_ASSETS_DIR, TRAVUN_ASSETS_DIR});
    for (const char* name : {"yanwu_1.plist", "yanwu_2.plist", "jiaxue.plist", "gunFire.plist"}) {
        auto ps = ParticleSystem::create(name);
        ASSERT_TRUE(ps) << name;
        ps->setRotationSkewY(180);
        scene->addChild(ps);
    }
    auto busy = ParticleSystem::fromConfig(everythingVaries());
    scene->addChild(busy);
    auto mover = Node::create();
    scene->addChild(mover);
    auto streak = Trail::create(1, 17, 34, {255, 0, 0}, "quad_dot.png");
    streak->setTarget(mover);
    scene->addChild(streak);
    for (int f = 0; f < 120; ++f) {
        // At 5 across per frame against a minimum segment of 17, the streak lays a point about
        // every fourth frame.
        mover->setPosition(static_cast<float>(f * 5), static_cast<float>(f % 7));
        tick();
    }
    busy->restart();
    tick(30);
    // Without particles the comparison below would pass while proving nothing.
    ASSERT_GT(busy->getEmittedCount(), 0u);

    // A single stray draw would shift the sequence by one and make the vectors differ.
    EXPECT_EQ(draw16(lrand48), wantL);
    EXPECT_EQ(draw16(std::rand), wantR);
}

TEST_F(RandomTest, TheEngineSeedAloneDecidesTheParticles) {
    auto run = [this](std::uint64_t seed) {
        // Seeding precedes creation so that the whole life of the system draws from a known start.
        EngineRandom::seed(seed);
        auto ps = ParticleSystem::fromConfig(everythingVaries());
        scene->addChild(ps);
        tick(30);
        std::vector<Vec2> corners;
        for (const DrawQuad& q : renderer.quads())
            corners.insert(corners.end(), q.corners, q.corners + 4);
        // Otherwise this system's quads would be mixed into those of the next run.
        ps->removeFromParent();
        return corners;
    };
    const auto first = run(7);
    ASSERT_FALSE(first.empty());
    srand48(1); // the game's stream plays no part
    // Corners are compared exactly, so position, size and spin must all repeat.
    EXPECT_EQ(run(7), first);
    // Rules out output that ignores the seed, which would satisfy the line above.
    EXPECT_NE(run(8), first);
}

} // namespace
} // namespace particles_test
