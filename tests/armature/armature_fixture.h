/*
 * Gives each armature test a freshly reset Stage with a running scene and the rig's two sheets
 * loaded, and clears the shared state again afterwards. Tests create armatures with spawn, which
 * puts them into that scene, and advance them with ticks. A Recorder attached to an armature turns
 * its movement and frame events into text entries stamped with the Stage's tick count, which tests
 * then list, count or search.
 */
#pragma once
// Shared set-up of the armature tests: a running scene, the test rig's files loaded from the
// fixtures, and a recorder of movement and frame events.
#include "kestrel/armature.h"
#include "kestrel/files.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace armature_test {

using namespace kestrel;

class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The macro must expand to a string literal, as it is joined to the path at compile time.
        // The roots have to be set before the entries below are loaded.
        files::setSearchRoots({TRAVUN_FIXTURES_DIR "/armature"});
        Stage::shared().reset();
        ArmatureLibrary::shared().removeAll();
        FrameSheets::shared().removeAll();
        scene = Scene::create();
        Stage::shared().start(scene);
        ASSERT_TRUE(
            ArmatureLibrary::shared().addEntry("TestRig0.png", "TestRig0.plist", "TestRig.ExportJson"));
        ASSERT_TRUE(
            ArmatureLibrary::shared().addEntry("TestRig1.png", "TestRig1.plist", "TestRig.ExportJson"));
    }
    void TearDown() override {
        Stage::shared().reset();
        ArmatureLibrary::shared().removeAll();
        FrameSheets::shared().removeAll();
        files::setSearchRoots({});
    }
    Ptr<Armature> spawn(const std::string& name = "TestRig") {
        Ptr<Armature> a = Armature::create(name);
        // An unknown name gives null, which is passed on to the test without touching the scene.
        if (a) scene->addChild(a);
        return a;
    }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i)
            Stage::shared().tick();
    }
    Ptr<Scene> scene;
};

// Movement events as "Start attack" / "Complete attack", frame events as "1_1@2" (key frame), each
// tagged with the Stage frame it arrived in.
struct Recorder {
    struct Entry {
        std::string what;
        std::uint64_t tick;
        // Stays -1 for movement events, which carry no frame.
        int currentFrame = -1;
    };
    std::vector<Entry> entries;

    // Both handlers capture this recorder, so it must stay in place and alive while the armature
    // can still send events.
    void attach(Armature* a) {
        a->movements()->setMovementHandler(
            [this](Armature*, MovementEventType t, const std::string& m) { movement(t, m); });
        a->movements()->setFrameHandler(
            [this](Bone*, const std::string& e, int origin, int current) { frame(e, origin, current); });
    }
    void movement(MovementEventType t, const std::string& m) {
        // Indexed by the enum's value, so the order here has to follow MovementEventType.
        static const char* names[] = {"Start", "Complete", "LoopComplete"};
        entries.push_back({std::string(names[static_cast<int>(t)]) + " " + m, Stage::shared().tickCount()});
    }
    void frame(const std::string& e, int origin, int current) {
        entries.push_back({e + "@" + std::to_string(origin), Stage::shared().tickCount(), current});
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : entries)
            out.push_back(e.what);
        return out;
    }
    int count(const std::string& what) const {
        int n = 0;
        for (auto& e : entries)
            n += e.what == what;
        return n;
    }
    // Returns the first match or null. The pointer leads into entries and may dangle once another
    // event is recorded.
    const Entry* find(const std::string& what) const {
        for (auto& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }
};

} // namespace armature_test
