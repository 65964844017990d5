#pragma once
// A running root scene (the game's myScene) with a screen flow on it, and probe screens that write
// their build, entry, exit and first update into one journal, and the log lines the flow writes.
#include "app_fixture.h"

#include "app/GameApplication.h"
#include "kestrel/log.h"
#include "kestrel/node.h"
#include "kestrel/stage.h"
#include "screens/ScreenFlow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace screens_test {

// Number of the frame being run (or last run): the first tick is frame 1.
inline int frame() { return static_cast<int>(kestrel::Stage::shared().tickCount()); }

// A screen that notes what happens to it as "<event> <name>@<frame>".
class Probe : public kestrel::Layer {
public:
    Probe(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    std::string className() const override { return "Probe"; }
    void onEnter() override {
        Layer::onEnter();
        note("enter");
        startUpdates();
    }
    void onExit() override {
        note("exit");
        Layer::onExit();
    }
    void update(float) override {
        if (updates++ == 0) note("update");
    }
    void note(const std::string& what) {
        journal_.push_back(what + " " + name_ + "@" + std::to_string(frame()));
    }
    int updates = 0;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class ScreensFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        root_ = kestrel::Scene::create();
        kestrel::Stage::shared().start(root_);
        myScene = root_.get();
        previousSink_ = kestrel::log::setSink(
            [this](kestrel::log::Level, const std::string& tag, const std::string& text) {
                if (tag == "screens") logged.push_back(text);
            });
    }
    void TearDown() override {
        kestrel::log::setSink(previousSink_);
        myScene = nullptr;
        root_.reset();
        AppFixture::TearDown();
    }
    // A maker that builds a probe named after the screen and remembers it.
    ScreenMaker probeMaker(ScreenId id) {
        ScreenMaker m;
        m.build = [this, id](kestrel::Node&, const ScreenArgs& args) -> kestrel::Ptr<kestrel::Node> {
            kestrel::Ptr<Probe> p(new Probe(screenName(id), journal));
            p->note("build");
            lastArgs = args;
            built.push_back(p);
            return p;
        };
        return m;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            kestrel::Stage::shared().tick();
    }

    kestrel::Ptr<kestrel::Scene> root_;
    std::vector<std::string> journal;
    std::vector<std::string> logged;
    std::vector<kestrel::Weak<Probe>> built;
    ScreenArgs lastArgs;
    kestrel::log::Sink previousSink_;
};

} // namespace screens_test
