// A skeleton composes and places its bones only when something reads or changes a bone or joint: what
// anyone reads must be what a frame that places every bone at once (a drawn frame) shows, bit for bit,
// between frames and from the handlers that run inside one.
#include "kestrel/actions_interval.h"
#include "kestrel/armature.h"
#include "kestrel/files.h"
#include "kestrel/renderer.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

namespace {

using namespace kestrel;

class SkeletonPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        files::setSearchRoots({TRAVUN_FIXTURES_DIR "/armature"});
        clear();
    }
    void TearDown() override {
        clear();
        files::setSearchRoots({});
    }
    static void clear() {
        Stage::shared().reset();
        ArmatureLibrary::shared().removeAll();
        FrameSheets::shared().removeAll();
    }

    static void note(std::string& out, float f) {
        out += std::to_string(std::bit_cast<std::uint32_t>(f)) + ",";
    }
    static void note(std::string& out, const Affine& m) {
        for (float f : {m.a, m.b, m.c, m.d, m.tx, m.ty})
            note(out, f);
    }
    // Everything a placement decides, as read through the bones, their joints and their displays.
    static void read(std::string& out, Armature& a) {
        for (const char* name : {"body", "head", "gun", "deadly"}) {
            Bone* b = a.getBone(name);
            note(out, b->getTransformInArmature());
            Node* joint = b->getParent();
            note(out, joint->getPositionX());
            note(out, joint->getScaleY());
            note(out, joint->getRotationSkewX());
            out += std::to_string(joint->getOpacity()) + ",";
            if (Node* shown = b->getDisplayNode()) {
                note(out, shown->toWorldTransform());
                out += std::to_string(shown->getDisplayedOpacity()) + ",";
            }
        }
        out += "| ";
    }

    std::string story(bool drawn) {
        clear();
        EXPECT_TRUE(
            ArmatureLibrary::shared().addEntry("TestRig0.png", "TestRig0.plist", "TestRig.ExportJson"));
        EXPECT_TRUE(
            ArmatureLibrary::shared().addEntry("TestRig1.png", "TestRig1.plist", "TestRig.ExportJson"));
        HeadlessRenderer renderer;
        Ptr<Scene> scene = Scene::create();
        Stage::shared().start(scene);
        if (drawn) Stage::shared().setRenderer(&renderer);
        auto tick = [](int n) {
            for (int i = 0; i < n; ++i)
                Stage::shared().tick();
        };
        std::string out;
        Ptr<Armature> a = Armature::create("TestRig");
        Ptr<Armature> other = Armature::create("TestRig");
        a->setPosition(100, 50);
        scene->addChild(a);
        scene->addChild(other);
        read(out, *a);

        // Read from inside the frame, by the frame events.
        a->movements()->setFrameHandler([&](Bone*, const std::string&, int, int) { read(out, *a); });
        a->movements()->play("run");
        other->movements()->play("attack");
        tick(4);
        read(out, *a);
        // A bone turned between frames and by an action inside them: its child bones follow, from the
        // next placement on.
        a->getBone("head")->setRotation(30);
        read(out, *a);
        tick(2);
        a->getBone("head")->setRotation(45);
        a->getBone("gun")->setScale(3);
        read(out, *a);
        a->getBone("head")->perform(actions::spin(0.25f, 90));
        tick(3);
        read(out, *a);
        a->getBone("body")->setScaleX(2);
        a->getBone("gun")->setPosition(3, 4);
        tick(1);
        read(out, *a);
        // Another movement, fading the body out; then stopped, the bones still carry the action's turn.
        a->movements()->play("dead");
        tick(2);
        read(out, *a);
        a->movements()->stop();
        tick(20);
        read(out, *a);
        // The other skeleton, never read until now.
        read(out, *other);
        Stage::shared().setRenderer(nullptr);
        return out;
    }
};

TEST_F(SkeletonPlacement, ReadsMatchAFrameThatPlacesEveryBone) {
    const std::string drawn = story(true);
    const std::string headless = story(false);
    EXPECT_EQ(headless, drawn);
}

TEST_F(SkeletonPlacement, ABoneReadAfterFramesNobodyReadIsWhereItsMovementPutsIt) {
    ASSERT_TRUE(ArmatureLibrary::shared().addEntry("TestRig0.png", "TestRig0.plist", "TestRig.ExportJson"));
    ASSERT_TRUE(ArmatureLibrary::shared().addEntry("TestRig1.png", "TestRig1.plist", "TestRig.ExportJson"));
    Ptr<Scene> scene = Scene::create();
    Stage::shared().start(scene);
    Ptr<Armature> a = Armature::create("TestRig");
    scene->addChild(a);
    a->movements()->play("run");
    for (int i = 0; i < 7; ++i)
        Stage::shared().tick();
    // The body walks 1 a frame; the head sits 20 above it and the deadly bone (5, 6) on the head.
    EXPECT_FLOAT_EQ(a->getBone("deadly")->getPositionInArmature().x, 7 + 5);
    EXPECT_FLOAT_EQ(a->getBone("deadly")->getPositionInArmature().y, 20 + 6);
    // The body bone's own joint reads the same.
    EXPECT_FLOAT_EQ(a->getBone("body")->getParent()->getPositionX(), 7);
}

} // namespace
