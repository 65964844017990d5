#pragma once
// Shared set-up of the particle and streak tests: the particle fixtures as the only search root, a
// fresh stage running one scene into a recording renderer, a fixed engine random seed, and the
// "particles" warnings collected.
#include "kestrel/clock.h"
#include "kestrel/files.h"
#include "kestrel/log.h"
#include "kestrel/particles.h"
#include "kestrel/renderer.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"
#include "kestrel/trail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace particles_test {

using namespace kestrel;

class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoots = files::searchRoots();
        files::setSearchRoots({TRAVUN_FIXTURES_DIR "/particles"});
        clearAll();
        EngineRandom::seed(20240601);
        scene = Scene::create();
        Stage::shared().start(scene);
        Stage::shared().setRenderer(&renderer);
        previousSink = log::setSink([this](log::Level, const std::string& tag, const std::string& text) {
            if (tag == "particles") warnings.push_back(text);
        });
    }
    void TearDown() override {
        log::setSink(previousSink);
        scene.reset();
        clearAll();
        files::setSearchRoots(previousRoots);
    }
    static void clearAll() {
        PictureCache::shared().removeAll();
        Stage::shared().reset();
        FrameSheets::shared().removeAll();
    }

    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            Stage::shared().tick();
    }
    int warningsMentioning(const std::string& what) const {
        return static_cast<int>(std::count_if(warnings.begin(), warnings.end(), [&](const std::string& w) {
            return w.find(what) != std::string::npos;
        }));
    }

    // A plain emitter: no randomness, no motion, one particle per frame living one second.
    static ParticleConfig still(float rate = 60, float life = 1, float duration = ParticleConfig::kForever) {
        ParticleConfig c;
        c.totalParticles = 1000;
        c.emissionRate = rate;
        c.life = life;
        c.duration = duration;
        c.startSize = c.endSize = 10;
        return c;
    }
    // Centre of a drawn quad.
    static Vec2 centre(const DrawQuad& q) {
        return {(q.corners[0].x + q.corners[1].x + q.corners[2].x + q.corners[3].x) / 4,
                (q.corners[0].y + q.corners[1].y + q.corners[2].y + q.corners[3].y) / 4};
    }

    Ptr<Scene> scene;
    HeadlessRenderer renderer;
    std::vector<std::string> warnings;
    std::vector<std::string> previousRoots;
    log::Sink previousSink;
};

} // namespace particles_test
