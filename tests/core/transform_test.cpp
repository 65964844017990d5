// Transforms as drawing and hit tests see them: mirrored and zoomed layers about the screen's
// centre, anchors, clockwise rotation, skews, bounding boxes and conversions.
#include "core_fixture.h"

namespace core_test {
namespace {

// The wanted point is streamed into both messages, so a miss on one axis still shows the whole
// target.
void expectNear(Vec2 got, Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol) << "x of (" << want.x << ", " << want.y << ")";
    EXPECT_NEAR(got.y, want.y, tol) << "y of (" << want.x << ", " << want.y << ")";
}

// Corners are the quad's own bottom-left, bottom-right, top-right and top-left, in that order.
// They keep these roles when a transform flips the quad, so corner 0 of a mirrored box lies on its
// right on screen.
void expectCorners(const DrawQuad& q, Vec2 bl, Vec2 br, Vec2 tr, Vec2 tl) {
    expectNear(q.corners[0], bl);
    expectNear(q.corners[1], br);
    expectNear(q.corners[2], tr);
    expectNear(q.corners[3], tl);
}

class TransformTest : public CoreTest {
protected:
    // A full-screen layer on the scene with a 100 x 50 colour layer at (10, 20) inside it.
    void SetUp() override {
        CoreTest::SetUp();
        layer = Layer::create();
        scene->addChild(layer);
        box = ColorLayer::create({200, 0, 0, 255}, 100, 50);
        box->setPosition(10, 20);
        layer->addChild(box);
    }
    // Takes the screen point back through the layer and the box, then compares it with the box's
    // unscaled size. (12, 22) becomes (2, 2) and is inside. The size is written out here, so it
    // must change together with the one in SetUp.
    bool hits(Vec2 screen) const {
        Vec2 local = box->toLocal(screen);
        return Rect(0, 0, 100, 50).containsPoint(local);
    }
    // Advances one tick and returns the only quad of that frame. The plain layer draws nothing
    // itself, so the count of 1 holds as long as a test adds no second drawable node. Read the
    // reference before ticking again.
    const DrawQuad& drawnBox() {
        ticks(1);
        EXPECT_EQ(renderer.quads().size(), 1u);
        return renderer.quads().front();
    }
    Ptr<Layer> layer;
    Ptr<ColorLayer> box;
};

TEST_F(TransformTest, PlainLayerPlacesChildrenByTheirBottomLeft) {
    expectCorners(drawnBox(), {10, 20}, {110, 20}, {110, 70}, {10, 70});
    EXPECT_TRUE(hits({12, 22}));
    EXPECT_FALSE(hits({790, 22}));
}

TEST_F(TransformTest, MirroredLayerMapsXTo800MinusXInDrawingAndHitTests) {
    // The flip is about the centre at x = 400, so x goes to 400 - (x - 400) = 800 - x. The checks
    // below also need y to stay at 77: a tiny remainder in the sine of 180 degrees, times 400
    // points, would tilt the layer.
    layer->setRotationSkewY(180);
    // Exact, not merely close: the mirror must line up pixel for pixel with the unmirrored art.
    for (float x : {0.f, 1.f, 123.5f, 400.f, 799.f, 800.f})
        EXPECT_EQ(layer->toWorld({x, 77}), Vec2(800 - x, 77)) << x;
    const DrawQuad& q = drawnBox();
    // Corner 0 is still the box's own bottom-left, sent from x = 10 to 800 - 10 = 790, and corner
    // 1 goes from 110 to 690. The corners therefore run the other way round on screen.
    EXPECT_EQ(q.corners[0], Vec2(790, 20));
    EXPECT_EQ(q.corners[1], Vec2(690, 20));
    EXPECT_EQ(q.corners[2], Vec2(690, 70));
    EXPECT_EQ(q.corners[3], Vec2(790, 70));
    // Undone from the outside in: the mirror takes 780 to 20, then the box's position (10, 20) is
    // subtracted, leaving (10, 10).
    EXPECT_EQ(box->toLocal({780, 30}), Vec2(10, 10));
    EXPECT_TRUE(hits({780, 30}));
    EXPECT_FALSE(hits({20, 30})); // where the box would be without the mirror
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 800, 480));
}

TEST_F(TransformTest, ZoomedLayerIsCentred) {
    // Growing by 3% about (400, 240) pushes the screen corners out by 0.03 * 400 = 12 and 0.03 *
    // 240 = 7.2.
    layer->setScale(1.03f);
    expectNear(layer->toWorld({400, 240}), {400, 240});
    expectNear(layer->toWorld({0, 0}), {-12, -7.2f});
    expectNear(layer->toWorld({800, 480}), {812, 487.2f});
    // The box's edges are measured from the centre: left 10 is 390 short of 400, right 110 is 290
    // short, bottom 20 is 220 short of 240 and top 70 is 170 short. Each distance is multiplied by
    // the zoom.
    expectCorners(drawnBox(), {400 - 390 * 1.03f, 240 - 220 * 1.03f}, {400 - 290 * 1.03f, 240 - 220 * 1.03f},
                  {400 - 290 * 1.03f, 240 - 170 * 1.03f}, {400 - 390 * 1.03f, 240 - 170 * 1.03f});
    // The zoom returning to 1 puts everything back.
    layer->setScale(1);
    expectCorners(drawnBox(), {10, 20}, {110, 20}, {110, 70}, {10, 70});
}

TEST_F(TransformTest, MirroredAndZoomedTogether) {
    layer->setRotationSkewY(180);
    layer->setScale(1.03f);
    for (float x : {0.f, 100.f, 400.f, 650.f})
        expectNear(layer->toWorld({x, 240}), {400 - 1.03f * (x - 400), 240});
    Vec2 screen = layer->toWorld({50, 40});
    // Whatever the layer does to the point on the way out must be undone on the way back, which
    // leaves only the box's offset: (50, 40) - (10, 20) = (40, 20).
    expectNear(box->toLocal(screen), {40, 20});
    EXPECT_TRUE(hits(screen));
}

TEST_F(TransformTest, LayerPlacedByBottomLeftStillPivotsOnItsCentre) {
    layer->setPosition(100, 50);
    layer->setScale(2);
    // Centre at (500, 290); the layer's origin is 400 x 240 points left of and below it, doubled.
    expectNear(layer->toWorld({400, 240}), {500, 290});
    expectNear(layer->toWorld({0, 0}), {-300, -190});
}

TEST_F(TransformTest, RotationIsClockwiseAboutTheAnchor) {
    auto n = Node::create();
    n->setSize({100, 100});
    n->setPivot({0.5f, 0.5f});
    n->setPosition(200, 200);
    scene->addChild(n);
    n->setRotation(90);
    expectNear(n->toWorld({100, 50}), {200, 150}); // right of centre turns to below it
    expectNear(n->toWorld({50, 100}), {250, 200}); // above centre turns to the right
    expectNear(n->toLocal({200, 150}), {100, 50});
    n->setRotation(45);
    Rect bb = n->getBoundingBox();
    // A square of side 100 turned by 45 degrees is as wide as its diagonal, 100 * 1.41421. Its
    // middle stays at x = 200 because the pivot is the centre.
    EXPECT_NEAR(bb.size.width, 141.421f, 1e-2f);
    EXPECT_NEAR(bb.midX(), 200, 1e-3f);
}

TEST_F(TransformTest, SkewYOf180MirrorsANodeAboutItsAnchor) {
    auto n = Node::create();
    n->setSize({40, 20});
    n->setPivot({0.5f, 0.5f});
    n->setPosition(300, 100);
    scene->addChild(n);
    n->setRotationSkewY(180);
    EXPECT_EQ(n->toWorld({0, 0}), Vec2(320, 90));
    EXPECT_EQ(n->toWorld({40, 20}), Vec2(280, 110));
    // From the pivot at (300, 100) the point is (-15, -5) away. The mirror turns that into (15,
    // -5), and adding the local pivot (20, 10) gives (35, 5).
    EXPECT_EQ(n->toLocal({285, 95}), Vec2(35, 5));
    EXPECT_EQ(n->getBoundingBox(), Rect(280, 90, 40, 20));
    EXPECT_EQ(n->getRotationSkewY(), 180);
    EXPECT_EQ(n->getRotationSkewX(), 0);
}

TEST_F(TransformTest, AnchorAndIgnoreAnchorPlacement) {
    auto n = Node::create();
    n->setSize({50, 20});
    n->setPosition(10, 10);
    EXPECT_EQ(n->getBoundingBox(), Rect(10, 10, 50, 20)); // default anchor (0, 0)
    n->setPivot({1, 1});
    // Pivot (1, 1) puts the top-right corner at (10, 10), so the box starts at 10 - 50 = -40 and
    // 10 - 20 = -10.
    EXPECT_EQ(n->getBoundingBox(), Rect(-40, -10, 50, 20));
    n->setPivot({0.5f, 0.5f});
    n->setPlacedByCorner(true);
    n->setScale(2, 3);
    // Bottom-left at (10, 10) unscaled; the scale then grows it about the centre (35, 20).
    EXPECT_EQ(n->getBoundingBox(), Rect(-15, -10, 100, 60));
    EXPECT_EQ(n->getScaleX(), 2);
    EXPECT_EQ(n->getScaleY(), 3);
}

TEST_F(TransformTest, NestedConversionsRoundTrip) {
    struct Case {
        Vec2 pos, anchor;
        float sx, sy, rx, ry;
    };
    // The mix covers a plain node, uneven scale with equal skews, a negative scale, unequal skews
    // and the 180 degree mirror.
    const Case cases[] = {
        {{30, 40}, {0, 0}, 1, 1, 0, 0},       {{-5, 12}, {0.5f, 0.5f}, 2, 0.5f, 30, 30},
        {{100, 0}, {1, 0}, -1, 1, 0, 0},      {{7, 9}, {0.2f, 0.8f}, 1.5f, 1.5f, 10, 25},
        {{0, 0}, {0.5f, 0.5f}, 1, 1, 0, 180},
    };
    for (const auto& c : cases) {
        auto parent = Node::create();
        parent->setPosition(50, 60);
        parent->setScale(1.25f);
        parent->setRotation(-20);
        auto n = Node::create();
        n->setSize({30, 10});
        n->setPosition(c.pos);
        n->setPivot(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotationSkewX(c.rx);
        n->setRotationSkewY(c.ry);
        parent->addChild(n);
        layer->addChild(parent);
        // (-4, 17) lies outside the 30 x 10 node: conversions are not limited to its area.
        for (Vec2 p : {Vec2(0, 0), Vec2(30, 10), Vec2(-4, 17)})
            expectNear(n->toLocal(n->toWorld(p)), p, 1e-2f);
        parent->removeFromParent();
    }
}

TEST_F(TransformTest, TransformFollowsEverySetter) {
    // The local transform is cached; each setter must invalidate it.
    auto n = Node::create();
    n->setSize({10, 10});
    Vec2 p{10, 0};
    // The node has no parent, so toWorld shows its local transform alone. Reading a point after
    // the setters fills the cache, so a stale value would show up at the next check.
    n->setPosition(5, 5);
    expectNear(n->toWorld(p), {15, 5});
    n->setScaleX(2);
    expectNear(n->toWorld(p), {25, 5});
    n->setScaleY(3);
    expectNear(n->toWorld({0, 1}), {5, 8});
    n->setPivot({1, 0});
    expectNear(n->toWorld(p), {5, 5});
    n->setSize({20, 10});
    // The pivot is now 20 points along, so x = 10 lies 10 left of it: 5 - 10 * 2 = -15.
    expectNear(n->toWorld(p), {-15, 5});
    n->setPlacedByCorner(true); // bottom-left at (5, 5); x scaled about the right edge
    expectNear(n->toWorld(p), {5, 5});
    n->setPositionX(0);
    n->setPositionY(0);
    expectNear(n->toWorld(p), {0, 0});
    n->setRotation(180);
    n->setScale(1);
    // The pivot rests at (20, 0) and the point is 10 left of it. Half a turn puts it 10 to the
    // right, at 30.
    expectNear(n->toWorld(p), {30, 0});
}

TEST_F(TransformTest, NodeShrunkToNothingIsNeverHit) {
    // At scale 0 the whole layer falls onto (400, 240) and the transform has no inverse. toLocal
    // must still give an answer that misses the box, even for that very point.
    layer->setScale(0);
    EXPECT_FALSE(hits({10, 20}));
    EXPECT_FALSE(hits({0, 0}));
    EXPECT_FALSE(hits({400, 240}));
}

TEST_F(TransformTest, WorldTransformOfAHiddenOrDetachedNodeStillWorks) {
    box->removeFromParent(false);
    EXPECT_EQ(box->toWorld({0, 0}), Vec2(10, 20));
    layer->setVisible(false);
    layer->addChild(box);
    layer->setRotationSkewY(180);
    // A hidden layer still contributes its mirror, 800 - 10 = 790. No tick has run, so the result
    // cannot depend on the node having been drawn.
    EXPECT_EQ(box->toWorld({0, 0}), Vec2(790, 20));
}

} // namespace
} // namespace core_test
