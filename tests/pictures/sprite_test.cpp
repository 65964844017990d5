/*
 * Creates sprites from picture files and sheet frames, then draws them through a HeadlessRenderer
 * and compares the recorded quads with corners worked out by hand. The first tests cover how a
 * name is resolved and what happens when it cannot be; the later ones cover geometry, tint and
 * trimming. Sprites and sheets meet in the shared FrameSheets, so whether a sheet is loaded before
 * a sprite is created decides which picture the name gives.
 */
#include "pictures_fixture.h"

#include <array>
#include <functional>

using namespace kestrel;

class SpriteTest : public PicturesTest {
protected:
    // What the sprite alone draws, placed under a plain root.
    std::vector<DrawQuad> draw(Node* root) {
        // A new renderer for each call means the result holds quads from this visit alone. The
        // list is returned by value, so it outlives the renderer.
        HeadlessRenderer r;
        r.beginFrame();
        unsigned order = 0;
        root->visit(r, Affine::identity(), 1.0f, order);
        return r.quads();
    }
    // Corners are compared in the picture's own order, bottom-left, bottom-right, top-right,
    // top-left, so a mirrored picture fails even when it covers the same area. The tolerance
    // absorbs rounding in the rotation.
    void expectCorners(const DrawQuad& q, std::array<Vec2, 4> want) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(q.corners[i].x, want[i].x, 1e-4) << "corner " << i;
            EXPECT_NEAR(q.corners[i].y, want[i].y, 1e-4) << "corner " << i;
        }
    }
};

TEST_F(SpriteTest, NameFindsASheetFrameBeforeAFile) {
    auto fromFile = Sprite::create("hero.png");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->size(), Size(10, 20));
    EXPECT_EQ(fromFile->frame()->texture, "hero.png");
    EXPECT_EQ(fromFile->getPictureName(), "hero.png");
    EXPECT_EQ(fromFile->pivot(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(Sprite::fromFrameName("hero.png")) << "no sheet is loaded yet";

    ASSERT_TRUE(FrameSheets::shared().load("sheets/units.plist"));
    for (auto s : {Sprite::create("hero.png"), Sprite::fromFrameName("hero.png")}) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->size(), Size(7, 9));
        // The sprite refers to the registry's frame object itself and does not make its own copy.
        EXPECT_EQ(s->frame(), FrameSheets::shared().find("hero.png"));
    }
    // A picture only a file has is still found.
    auto tiny = Sprite::create("tiny_3x2.png");
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->size(), Size(3, 2));
}

TEST_F(SpriteTest, MissingPicturesGiveNullAndAreLoggedOnce) {
    // Three rounds of the same failing names show that repeats return null again without logging
    // again.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Sprite::create("sprite_test_absent.png"));
        EXPECT_FALSE(Sprite::fromFrameName("sprite_test_absent_frame.png"));
    }
    EXPECT_FALSE(Sprite::fromFrame(nullptr));
    EXPECT_EQ(warningsMentioning("sprite_test_absent.png"), 1);
    EXPECT_EQ(warningsMentioning("sprite_test_absent_frame.png"), 1);

    auto s = Sprite::create("tiny_3x2.png");
    EXPECT_FALSE(s->setTexture("sprite_test_absent.png"));
    EXPECT_FALSE(s->setFrame("sprite_test_absent_frame.png"));
    EXPECT_EQ(s->getPictureName(), "tiny_3x2.png") << "a failed change leaves the picture";
    EXPECT_EQ(s->size(), Size(3, 2));
    EXPECT_TRUE(s->setTexture("hero.png"));
    EXPECT_EQ(s->size(), Size(10, 20));
}

TEST_F(SpriteTest, EmptySpritesDrawNothing) {
    auto empty = Sprite::create();
    EXPECT_EQ(empty->getPictureName(), "");
    EXPECT_TRUE(draw(empty).empty());

    auto s = Sprite::create("tiny_3x2.png");
    EXPECT_EQ(draw(s).size(), 1u);
    // Setting a null frame empties the sprite instead of failing, unlike an unknown frame name,
    // which leaves the picture as it was.
    s->setFrame(static_cast<SheetFrame*>(nullptr));
    EXPECT_EQ(s->getPictureName(), "");
    EXPECT_TRUE(draw(s).empty());
}

TEST_F(SpriteTest, QuadCornersFollowTheWorldTransformAndFlips) {
    // The 3 x 2 picture, anchored at its centre (1.5, 1), at (100, 50) inside a parent at the origin.
    struct Case {
        const char* what;
        std::function<void(Node&, Sprite&)> setup;
        std::array<Vec2, 4>
            corners; // where the picture's bottom-left, bottom-right, top-right, top-left land
    };
    // In the plain case the left edge is at 100 - 1.5 = 98.5 and the bottom at 50 - 1 = 49. Turned
    // 90 degrees clockwise, an offset (x, y) from the anchor becomes (y, -x), so the bottom-left
    // (-1.5, -1) becomes (-1, 1.5) and lands at (99, 51.5).
    const Case cases[] = {
        {"plain", [](Node&, Sprite&) {}, {{{98.5f, 49}, {101.5f, 49}, {101.5f, 51}, {98.5f, 51}}}},
        {"scaled", [](Node&, Sprite& s) { s.setScale(2); }, {{{97, 48}, {103, 48}, {103, 52}, {97, 52}}}},
        {"scaled x only",
         [](Node&, Sprite& s) { s.setScaleX(-1); },
         {{{101.5f, 49}, {98.5f, 49}, {98.5f, 51}, {101.5f, 51}}}},
        {"turned 90 clockwise",
         [](Node&, Sprite& s) { s.setRotation(90); },
         {{{99, 51.5f}, {99, 48.5f}, {101, 48.5f}, {101, 51.5f}}}},
        {"mirrored by skew y 180",
         [](Node&, Sprite& s) { s.setRotationSkewY(180); },
         {{{101.5f, 49}, {98.5f, 49}, {98.5f, 51}, {101.5f, 51}}}},
        {"flipped x",
         [](Node&, Sprite& s) { s.setFlippedX(true); },
         {{{101.5f, 49}, {98.5f, 49}, {98.5f, 51}, {101.5f, 51}}}},
        {"flipped y",
         [](Node&, Sprite& s) { s.setFlippedY(true); },
         {{{98.5f, 51}, {101.5f, 51}, {101.5f, 49}, {98.5f, 49}}}},
        {"mirrored and flipped x cancel out",
         [](Node&, Sprite& s) {
             // The skew of 180 mirrors x about the anchor and the flip mirrors the picture about
             // its centre, which is the same point here: the left edge goes from 98.5 to 101.5 and
             // back.
             s.setRotationSkewY(180);
             s.setFlippedX(true);
         },
         {{{98.5f, 49}, {101.5f, 49}, {101.5f, 51}, {98.5f, 51}}}},
        {"turned and scaled inside a mirrored parent",
         [](Node& parent, Sprite& s) {
             // The parent's mirror is applied last and negates x. The bottom-right corner (3, 0)
             // is scaled to (6, 0), turned to (0, -6), placed at (100, 44) and mirrored to (-100,
             // 44).
             parent.setRotationSkewY(180); // how mirrored battles are drawn
             // With the pivot at the picture's bottom-left, that corner stays at the sprite's
             // position whatever the scale and rotation.
             s.setPivot({0, 0});
             s.setScale(2);
             s.setRotation(90);
         },
         {{{-100, 50}, {-100, 44}, {-104, 44}, {-104, 50}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own root, because a setup may change the parent as well as the
        // sprite.
        auto root = Node::create();
        auto s = Sprite::create("tiny_3x2.png");
        s->setPosition(100, 50);
        c.setup(*root, *s);
        root->addChild(s);
        auto quads = draw(root);
        ASSERT_EQ(quads.size(), 1u);
        expectCorners(quads[0], c.corners);
    }
}

TEST_F(SpriteTest, QuadCarriesPictureTintAndOpacity) {
    auto parent = Node::create();
    parent->setOpacity(128);
    parent->setPosition(10, 0);
    auto s = Sprite::create("hero.png");
    s->setColor({10, 20, 30});
    s->setOpacity(128);
    parent->addChild(s);
    auto quads = draw(parent);
    ASSERT_EQ(quads.size(), 1u);
    const DrawQuad& q = quads[0];
    EXPECT_EQ(q.texture, "hero.png");
    EXPECT_EQ(q.source, Rect(0, 0, 10, 20));
    EXPECT_FALSE(q.sourceRotated);
    // Opacity multiplies down the tree: 128 * 128 / 255 is about 64.25, giving 64. The colour
    // channels stay as set and are not scaled by the opacity.
    EXPECT_EQ(q.color, (Color4{10, 20, 30, 64}));
    EXPECT_EQ(q.declaredSize, Size(10, 20));
    EXPECT_EQ(q.label, "hero.png");
    // The parent's x of 10 moves the 10 x 20 picture, centred on its anchor, to x 5..15 and y
    // -10..10.
    expectCorners(q, {{{5, -10}, {15, -10}, {15, 10}, {5, 10}}});
}

TEST_F(SpriteTest, TrimmedRotatedFrameSitsInItsOriginalBox) {
    ASSERT_TRUE(FrameSheets::shared().load("sheets/units.plist"));
    // "turned.png": 10 x 4 as shown (stored turned in a 4 x 10 region), in a 14 x 8 box, its centre
    // moved by (1, -2): the picture covers x 3..13, y 0..4 of the box, whose anchor is (7, 4).
    auto s = Sprite::create("turned.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size(), Size(14, 8));
    auto quads = draw(s);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, "sheets/units.png");
    // The source keeps the region as stored, 4 x 10, and the rotated flag tells the renderer to
    // turn it; the declared size is the one shown, 10 x 4.
    EXPECT_EQ(quads[0].source, Rect(32, 0, 4, 10));
    EXPECT_TRUE(quads[0].sourceRotated);
    EXPECT_EQ(quads[0].declaredSize, Size(10, 4));
    EXPECT_EQ(quads[0].label, "turned.png");
    // The sprite sits at the origin, so these are box coordinates minus the anchor (7, 4): x 3..13
    // becomes -4..6 and y 0..4 becomes -4..0.
    expectCorners(quads[0], {{{-4, -4}, {6, -4}, {6, 0}, {-4, 0}}});

    // Flipped, the trim is mirrored within the box too: x 1..11, picture's left edge on the right.
    s->setFlippedX(true);
    quads = draw(s);
    ASSERT_EQ(quads.size(), 1u);
    // Mirroring in the 14-wide box maps x to 14 - x, so the left edge at 3 moves to 11, which is 4
    // from the anchor, and the right edge at 13 moves to 1, which is -6.
    expectCorners(quads[0], {{{4, -4}, {-6, -4}, {-6, 0}, {4, 0}}});
}
