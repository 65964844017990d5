// Bones: display lists and switching, placement in the parent's space, drawing order, colour.
#include "armature_fixture.h"

#include "kestrel/actions_interval.h"
#include "kestrel/renderer.h"
#include "kestrel/sprite.h"

namespace armature_test {
namespace {

class Bones : public ArmatureTest {};

std::string shownPicture(Bone* b) {
    auto* s = dynamic_cast<Sprite*>(b->getDisplayNode());
    return s ? s->getPictureName() : "";
}

int visibleDisplays(Bone* b) {
    int n = 0;
    for (int i = 0; i < b->getDisplayCount(); ++i)
        n += b->getDisplay(i)->isVisible();
    return n;
}

TEST_F(Bones, DisplaySwitchingByIndexAndByKeys) {
    auto a = spawn();
    Bone* head = a->getBone("head");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->getDisplayCount(), 2);
    EXPECT_EQ(shownPicture(head), "rig_head.png");

    head->switchDisplay(1, false);
    EXPECT_EQ(shownPicture(head), "rig_head_hit.png");
    EXPECT_EQ(visibleDisplays(head), 1);

    // A movement's keys take over again: frame 0 shows 0, frame 2 shows 1, frame 4 shows 0.
    a->movements()->play("attack");
    EXPECT_EQ(head->getDisplayIndex(), 0);
    ticks(2);
    EXPECT_EQ(head->getDisplayIndex(), 1);
    // A choice made between keys holds until the next key is reached.
    head->switchDisplay(-1, false);
    EXPECT_EQ(head->getDisplayNode(), nullptr);
    EXPECT_EQ(visibleDisplays(head), 0);
    ticks(1);
    EXPECT_EQ(head->getDisplayIndex(), -1);
    ticks(1);
    EXPECT_EQ(head->getDisplayIndex(), 0);

    // Forced, keys no longer switch it.
    head->switchDisplay(1, true);
    a->movements()->play("attack");
    ticks(6);
    EXPECT_EQ(head->getDisplayIndex(), 1);
    EXPECT_TRUE(head->isDisplayForced());
    head->switchDisplay(1, false);
    a->movements()->play("attack");
    EXPECT_EQ(head->getDisplayIndex(), 0);

    // Out of range changes nothing.
    head->switchDisplay(7, false);
    EXPECT_EQ(head->getDisplayIndex(), 0);
}

TEST_F(Bones, AddedDisplaysReplaceOrAppendAndKeepThePlacement) {
    auto a = spawn();
    Bone* gun = a->getBone("gun");
    Node* original = gun->getDisplay(0);
    EXPECT_EQ(original->getPosition(), Vec2(10, 2));

    gun->addDisplay("rig_skin.png", 0); // replaces the shown display
    EXPECT_EQ(gun->getDisplayCount(), 1);
    EXPECT_EQ(gun->getDisplayName(0), "rig_skin.png");
    EXPECT_EQ(shownPicture(gun), "rig_skin.png");
    EXPECT_EQ(gun->getDisplay(0)->getPosition(), Vec2(10, 2));
    EXPECT_EQ(original->getParent(), nullptr);
    EXPECT_EQ(gun->childCount(), 1u);

    gun->addDisplay("rig_head.png", -1);
    gun->addDisplay("rig_head_hit.png", 9);
    ASSERT_EQ(gun->getDisplayCount(), 3);
    EXPECT_EQ(gun->getDisplay(2)->getPosition(), Vec2(10, 2));
    EXPECT_EQ(visibleDisplays(gun), 1);
    gun->switchDisplay(2, true);
    EXPECT_EQ(shownPicture(gun), "rig_head_hit.png");

    auto custom = Node::create();
    custom->setPosition(3, 4);
    gun->addDisplay(custom, 1);
    EXPECT_EQ(gun->getDisplay(1), custom.get());
    EXPECT_EQ(custom->getParent(), gun);
    EXPECT_EQ(custom->getPosition(), Vec2(3, 4));
    EXPECT_FALSE(custom->isVisible());
    EXPECT_EQ(gun->getDisplayName(1), "");
    gun->switchDisplay(1, true);
    EXPECT_TRUE(custom->isVisible());

    // A frame that is not loaded shows nothing but keeps its slot.
    gun->addDisplay("no_such_frame.png", -1);
    gun->switchDisplay(3, true);
    EXPECT_EQ(gun->getDisplayName(3), "no_such_frame.png");
    EXPECT_EQ(shownPicture(gun), "");

    gun->removeDisplay(1);
    EXPECT_EQ(gun->getDisplayIndex(), 2);
    EXPECT_EQ(gun->getDisplayName(2), "no_such_frame.png");
    gun->removeDisplay(2);
    EXPECT_EQ(gun->getDisplayIndex(), -1);
}

TEST_F(Bones, ContentSizeAndAnchorAreKnownAtCreation) {
    auto a = Armature::create("TestRig");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->size(), Size(80, 60));
    EXPECT_EQ(a->getContentRect(), Rect(-40, -30, 80, 60));
    // The skeleton's origin is the box's centre here, so that is the default anchor.
    EXPECT_EQ(a->pivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(Armature::create("NoSuchRig"), nullptr);
    EXPECT_EQ(a->getBone("nope"), nullptr);
    ASSERT_EQ(a->getBones().size(), 4u);
    EXPECT_EQ(a->getBone("deadly")->getParentBone(), a->getBone("head"));
    EXPECT_EQ(a->getBone("head")->getArmature(), a.get());
}

TEST_F(Bones, AnchorWorksThroughANodePointer) {
    // Code that places any node (layouts, effects) holds a Node*; the box must still land right.
    Ptr<Armature> a = spawn();
    Node* n = a.get();
    n->setPosition(100, 200);
    n->setPivot({0, 0});
    EXPECT_EQ(n->pivot(), Vec2(0, 0));
    EXPECT_EQ(n->getBoundingBox(), Rect(100, 200, 80, 60));
    n->setPivot({1, 1});
    EXPECT_EQ(n->getBoundingBox(), Rect(20, 140, 80, 60));
    EXPECT_EQ(a->pivot(), Vec2(1, 1));
}

// The game's enemies and vehicle are armatures built by name in their own constructors.
class Walker : public Armature {
public:
    static Ptr<Walker> create(const std::string& name) { return Ptr<Walker>(new Walker(name)); }

private:
    explicit Walker(const std::string& name) : Armature(name) {}
};

TEST_F(Bones, SubclassesAreBuiltByNameAndAnUnknownNameIsEmpty) {
    auto w = Walker::create("TestRig");
    EXPECT_TRUE(w->hasData());
    EXPECT_EQ(w->size(), Size(80, 60));
    scene->addChild(w);
    w->movements()->play("attack");
    ticks(6);
    EXPECT_TRUE(w->movements()->isComplete());

    auto empty = Walker::create("NoSuchRig");
    EXPECT_FALSE(empty->hasData());
    EXPECT_EQ(empty->size(), Size());
    scene->addChild(empty);
    empty->movements()->play("attack");
    empty->movements()->playByIndex(0);
    ticks(2);
    EXPECT_FALSE(empty->movements()->isPlaying());
    EXPECT_EQ(empty->movements()->getMovementCount(), 0);
    EXPECT_EQ(empty->getBone("head"), nullptr);
}

TEST_F(Bones, BonePositionsFollowTheArmaturesTransform) {
    // The gun bone sits at (20, 5) in skeleton space; the box is (-40, -30) 80 x 60.
    struct Case {
        const char* what;
        bool cornerAnchor;
        float scale;
        bool mirrored;
        Vec2 gun;
        Rect box;
    };
    const Case cases[] = {
        {"plain", false, 1, false, {120, 55}, {60, 20, 80, 60}},
        {"scaled", false, 2, false, {140, 60}, {20, -10, 160, 120}},
        {"mirrored", false, 1, true, {80, 55}, {60, 20, 80, 60}},
        {"mirrored and scaled", false, 2, true, {60, 60}, {20, -10, 160, 120}},
        {"corner anchor", true, 1, false, {160, 85}, {100, 50, 80, 60}},
        {"corner anchor mirrored", true, 1, true, {40, 85}, {20, 50, 80, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = spawn();
        if (c.cornerAnchor) a->setPivot({0, 0});
        a->setPosition(100, 50);
        a->setScale(c.scale);
        if (c.mirrored) a->setRotationSkewY(180);
        Vec2 p = a->getBonePositionInParent("gun");
        EXPECT_NEAR(p.x, c.gun.x, 1e-4);
        EXPECT_NEAR(p.y, c.gun.y, 1e-4);
        Rect box = a->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-4);
        EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-4);
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-4);
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-4);
        // The bone node itself lands in the same place.
        Vec2 w = a->getBone("gun")->toWorld({0, 0});
        EXPECT_NEAR(w.x, a->getBonePositionInWorld("gun").x, 1e-4);
        EXPECT_NEAR(w.y, a->getBonePositionInWorld("gun").y, 1e-4);
        a->removeFromParent();
    }
    EXPECT_EQ(spawn()->getBonePositionInParent("nope"), Vec2());
}

TEST_F(Bones, PosedBoneFollowsTheMovementInParentSpace) {
    auto a = spawn();
    a->setPosition(200, 100);
    a->setRotationSkewY(180);
    a->movements()->play("run");
    ticks(5); // body moved to x 5, so deadly sits at (5 + 5, 20 + 6) in skeleton space
    Vec2 p = a->getBonePositionInParent("deadly");
    EXPECT_NEAR(p.x, 200 - 10, 1e-4);
    EXPECT_NEAR(p.y, 100 + 26, 1e-4);
}

TEST_F(Bones, ActionsOnABoneTurnItAndItsChildBonesOnTopOfThePose) {
    auto a = spawn();
    Bone* head = a->getBone("head");
    head->perform(actions::spin(0.5f, 90)); // a quarter turn over 30 frames
    ticks(30);
    // deadly sits at (5, 6) on the head, the head at (0, 20): turned 90 degrees clockwise.
    Vec2 deadly = a->getBone("deadly")->getPositionInArmature();
    EXPECT_NEAR(deadly.x, 6, 1e-3);
    EXPECT_NEAR(deadly.y, 20 - 5, 1e-3);
    // With a movement playing as well, the turn stays on top of the pose.
    a->movements()->play("run");
    ticks(5);
    deadly = a->getBone("deadly")->getPositionInArmature();
    EXPECT_NEAR(deadly.x, 5 + 6, 1e-3);
    EXPECT_NEAR(deadly.y, 20 - 5, 1e-3);
    Vec2 drawn = a->getBone("deadly")->toWorld({0, 0});
    EXPECT_NEAR(drawn.x, a->getBonePositionInWorld("deadly").x, 1e-3);
    EXPECT_NEAR(drawn.y, a->getBonePositionInWorld("deadly").y, 1e-3);
}

TEST_F(Bones, DrawingFollowsBoneZAndColourReachesEveryDisplay) {
    HeadlessRenderer r;
    Stage::shared().setRenderer(&r);
    auto a = spawn();
    auto under = Sprite::create("rig_skin.png");
    ASSERT_TRUE(under);
    a->addChild(under, -1);
    Stage::shared().tick();
    std::vector<std::string> labels;
    for (auto& q : r.quads())
        labels.push_back(q.label);
    // File order is body, head, gun; z is body 0, gun 1, head 2.
    EXPECT_EQ(labels,
              (std::vector<std::string>{"rig_skin.png", "rig_body.png", "rig_gun.png", "rig_head.png"}));

    a->setColor({255, 0, 0});
    a->setOpacity(128);
    a->getBone("head")->addDisplay("rig_head_hit.png", 1);
    a->getBone("head")->switchDisplay(1, true);
    Stage::shared().tick();
    ASSERT_EQ(r.quads().size(), 4u);
    for (auto& q : r.quads()) {
        if (q.label == "rig_skin.png") continue; // the game's own child keeps its colour
        SCOPED_TRACE(q.label);
        EXPECT_EQ(q.color, (Color4{255, 0, 0, 128}));
    }

    // A bone's keyed opacity fades its own displays.
    a->setOpacity(255);
    a->movements()->play("dead");
    ticks(3);
    for (auto& q : r.quads()) {
        if (q.label == "rig_body.png") {
            EXPECT_EQ(q.color.a, 0);
        }
    }
    Stage::shared().setRenderer(nullptr);
}

} // namespace
} // namespace armature_test
