// The dimmed overlay of every tutorial: its dark pieces cover the screen exactly once outside the lit
// window and never inside it, and each guide's window frames the control it lights.
#include "tutorial_fixture.h"

#include "dialogs/WinLayer.h"
#include "kestrel/sprite.h"
#include "player/vehicle/MainCar.h"
#include "tutorial/Spotlight.h"

namespace tutorial_test {
namespace {

using namespace kestrel;

// Returns a count rather than a yes or no, so that a caller can tell a gap between pieces (0) from
// an overlap (2), which would show as a darker patch on a translucent overlay.
int piecesOver(const std::vector<Rect>& pieces, Vec2 p) {
    int n = 0;
    for (const Rect& r : pieces)
        n += r.containsPoint(p) ? 1 : 0;
    return n;
}

TEST(Spotlight, DarkPiecesCoverEveryPointOutsideTheWindowOnceAndNoneInside) {
    const Rect windows[] = {
        {0, 426, 390, 54},
        {477, 400, 323, 80},
        {485, 157, 315, 118},
        {650, 0, 150, 139},
        {590, 0, 64, 66},
        {728, 137, 72, 67},
        {620, 105, 68, 69},
        {340, 64, 154, 58},
        {556, 300, 124, 130},
        {540, 0, 260, 80},
        {558, 198, 117, 112},
        // Past the screen's edges, the whole screen, nothing at all.
        {-50, -50, 100, 100},
        {700, 400, 300, 300},
        {0, 0, 800, 480},
        {400, 240, 0, 0},
    };
    for (const Rect& w : windows) {
        SCOPED_TRACE(::testing::Message()
                     << w.origin.x << "," << w.origin.y << " " << w.size.width << "x" << w.size.height);
        const std::vector<Rect> pieces = spotlight::darkPieces(w);
        // Counts the samples whose number of covering pieces is not the expected 0 inside the
        // window or 1 outside it. The grid is 160 by 96, so a misplaced piece could miss at
        // thousands of points; one total keeps that to a single failure for the window named in
        // the trace.
        int wrong = 0;
        // Points between the whole numbers, so that no sample sits on an edge.
        for (float x = 2.5f; x < 800; x += 5)
            for (float y = 2.5f; y < 480; y += 5)
                wrong += piecesOver(pieces, {x, y}) != (w.containsPoint({x, y}) ? 0 : 1) ? 1 : 0;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Spotlight, TheOverlayIsHiddenWithItsWindowPointerAndCaption) {
    Ptr<Node> o = spotlight::build({"guideTest",
                                    {650, 0, 150, 139},
                                    {"help/help_23.png", {607, 135}},
                                    {"help/help_5.png", {72.5f, 41}},
                                    true});
    EXPECT_FALSE(o->isVisible());
    EXPECT_EQ(o->getName(), "guideTest");
    Node* lit = o->childNamed(spotlight::kWindowName);
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->getPosition(), Vec2(650, 0));
    EXPECT_EQ(lit->size(), Size(150, 139));
    int dark = 0;
    Sprite* pointer = nullptr;
    // Only direct children are looked at. The caption hangs under the pointer, so the one picture
    // found here is the pointer itself.
    for (const auto& c : o->getChildren()) {
        dark += dynamic_cast<ColorLayer*>(c.get()) ? 1 : 0;
        if (auto* s = dynamic_cast<Sprite*>(c.get())) pointer = s;
    }
    // The window reaches the right edge (650 + 150 = 800) and starts at the bottom (y 0), so
    // nothing is left to darken on those two sides.
    EXPECT_EQ(dark, 2) << "left of the window and over it";
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->zOrder(), spotlight::kPointerZ);
    EXPECT_EQ(pointer->getPosition(), Vec2(607, 135));
    // The trailing true in the layout asks for this half turn; the next test leaves it out and
    // expects 0.
    EXPECT_EQ(pointer->getRotationSkewX(), 180);
    ASSERT_EQ(pointer->childCount(), 1u);
    EXPECT_EQ(pointer->getChildren()[0]->getPosition(), Vec2(72.5f, 41));
    EXPECT_EQ(pointer->getChildren()[0]->getRotationSkewX(), 180)
        << "turned twice, the caption reads upright";
}

TEST(Spotlight, AMirroredPointerPointsTheOtherWayWhileItsCaptionReadsForwards) {
    spotlight::Layout l{
        "guideTest", {0, 0, 120, 57}, {"help/help_23.png", {137, 95}}, {"help/help_45.png", {72.5f, 41}}};
    l.mirrored = true;
    Ptr<Node> o = spotlight::build(l);
    Sprite* pointer = nullptr;
    for (const auto& c : o->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(c.get())) pointer = s;
    ASSERT_NE(pointer, nullptr);
    ASSERT_EQ(pointer->childCount(), 1u);
    const Node* caption = pointer->getChildren()[0].get();
    // The pointer's right edge is drawn on the left; the caption's left to right stays so on screen.
    const Vec2 left = pointer->toWorld({0, 0}), right = pointer->toWorld({1, 0});
    EXPECT_GT(left.x, right.x);
    // The caption's points pass through the pointer's transform as well as its own, so the caption
    // has to undo the mirroring it inherits.
    const Vec2 a = caption->toWorld({0, 0}), b = caption->toWorld({1, 0});
    EXPECT_LT(a.x, b.x);
    EXPECT_EQ(pointer->getRotationSkewX(), 0);
}

// Where the window of a guide lies on screen.
Rect windowOf(Node* guide) {
    // A null guide, or one without a window node, gives an empty rectangle, so the caller's
    // expectation fails instead of the test crashing. The position is relative to the overlay and
    // equals the screen position only while the overlay itself sits unscaled at the origin.
    Node* lit = guide ? guide->childNamed(spotlight::kWindowName) : nullptr;
    if (!lit) return {};
    return {lit->getPosition().x, lit->getPosition().y, lit->size().width, lit->size().height};
}

TEST_F(Tutorial, EachBattleGuideLightsTheControlItNames) {
    HelpMainScene& b = openTutorialBattle();
    frames(10 * 60); // the vehicle has parked
    const struct {
        HelpMainScene::Guide guide;
        Node* control;
    } lit[] = {
        {HelpMainScene::guideHealthBar, b.battleHud.bloodBar.get()},
        {HelpMainScene::guideAmmo, b.battleHud.clipAtlas.get()},
        {HelpMainScene::guideVehicle, b.mainCar.get()},
        {HelpMainScene::guideFire, b.battleHud.fireButton.get()},
        {HelpMainScene::guideReload, b.battleHud.reloadButton.get()},
        {HelpMainScene::guideBomb, b.battleHud.boomButton.get()},
        {HelpMainScene::guideHealthPack, b.battleHud.bloodButton.get()},
    };
    for (const auto& l : lit) {
        SCOPED_TRACE(HelpMainScene::guideName(l.guide));
        ASSERT_NE(l.control, nullptr);
        // The box is in the parent's coordinates, so its centre goes through the parent's toWorld.
        // Using the control's own would apply its position twice.
        const Rect box = l.control->getBoundingBox();
        const Vec2 centre = l.control->getParent()->toWorld({box.midX(), box.midY()});
        // The windows are read without playing the tutorial up to each step, since an overlay has
        // its window node even while hidden.
        EXPECT_TRUE(windowOf(b.guide(l.guide)).containsPoint(centre)) << centre.x << "," << centre.y;
    }
    // The victory dialog's way on, under the finishing guide.
    WinLayer* dialog = WinLayer::create(b);
    ASSERT_NE(dialog, nullptr);
    // The button is measured where it stands at that moment, so the dialog must have come to rest
    // first.
    seconds(3); // it has popped in
    Vec2 at;
    ASSERT_TRUE(centreOf("selectBtn", at));
    EXPECT_TRUE(windowOf(b.guide(HelpMainScene::guideFinish)).containsPoint(at)) << at.x << "," << at.y;
}

TEST_F(Tutorial, EachLevelSelectGuideLightsTheControlItNames) {
    settings().setBool(save::kIsInit, true);
    // A pending step is needed for the flow to build the guided scene at all. This one makes the
    // arsenal the lit step, yet the windows of all three guides are checked below.
    settings().setBool(save::kIsGuiding1, false);
    settings().setBool(save::kIsGuiding2, true);
    launch(ScreenId::LevelSelect);
    frames(90);
    auto* s = find<HelpSelectScene>();
    ASSERT_NE(s, nullptr);
    const struct {
        HelpSelectScene::Guide guide;
        const char* control;
    } lit[] = {{HelpSelectScene::guideStage1, "stage1"},
               {HelpSelectScene::guideArsenal, "gunSceneBtn"},
               {HelpSelectScene::guideStage2, "stage2"}};
    for (const auto& l : lit) {
        SCOPED_TRACE(l.control);
        Vec2 at;
        ASSERT_TRUE(centreOf(l.control, at));
        EXPECT_TRUE(windowOf(s->guide(l.guide)).containsPoint(at)) << at.x << "," << at.y;
    }
}

} // namespace
} // namespace tutorial_test
