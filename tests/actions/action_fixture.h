#pragma once
// Shared by the action tests: a fresh stage running one scene, and helpers to drive frames.
#include "kestrel/actions.h"
#include "kestrel/stage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        kestrel::Stage::shared().reset();
        scene_ = kestrel::Scene::create();
        kestrel::Stage::shared().start(scene_);
    }
    void TearDown() override {
        kestrel::Stage::shared().reset();
        scene_.reset();
    }

    kestrel::Ptr<kestrel::Node> addNode(kestrel::Vec2 position = {}) {
        auto n = kestrel::Node::create();
        n->setPosition(position);
        scene_->addChild(n);
        return n;
    }
    static void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            kestrel::Stage::shared().tick();
    }
    // Number of the frame being (or last) run: 1 during and after the first tick.
    static std::uint64_t frame() { return kestrel::Stage::shared().tickCount(); }
    // A callback that notes the frame it was called on.
    static kestrel::Ptr<kestrel::Call> recordTo(std::vector<std::uint64_t>& frames) {
        return kestrel::actions::call([&frames] { frames.push_back(frame()); });
    }

    kestrel::Ptr<kestrel::Scene> scene_;
};

// A timed action that only notes the progress values it is given.
class Probe : public kestrel::TimedAction {
public:
    static kestrel::Ptr<Probe> create(float seconds) { return kestrel::Ptr<Probe>(new Probe(seconds)); }
    void update(float t) override { progress.push_back(t); }
    kestrel::Ptr<kestrel::Action> clone() const override { return create(duration_); }
    std::vector<float> progress;

protected:
    explicit Probe(float seconds) : TimedAction(seconds) {}
};
