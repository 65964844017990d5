// SdlRenderer fed DrawQuads and DrawTexts directly: colours, corners, picture sources, clipping,
// batching, texts, and input that must not break a frame.
#include "sdl_fixture.h"

#include "kestrel/log.h"
#include "kestrel/renderer.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

using kestrel::Color4;
using kestrel::DrawQuad;
using kestrel_sdl::Pixels;
using sdltest::kBlack;
using sdltest::near;
using sdltest::nearWithin;
using sdltest::pictureAt;
using sdltest::quadAt;

namespace {

constexpr Color4 kWhite{255, 255, 255, 255};

class SdlRendererTest : public sdltest::SdlTest {};

struct ColourCase {
    const char* what;
    std::string texture; // "" for a solid quad
    Color4 color;
    Color4 expected; // over the black background
};

TEST_F(SdlRendererTest, TintAndOpacityMultiplyThePicture) {
    const ColourCase cases[] = {
        {"solid", "", {0, 200, 0, 255}, {0, 200, 0, 255}},
        {"solid at half opacity", "", {0, 200, 0, 128}, {0, 100, 0, 255}},
        {"picture untinted", "sdl/red40.png", kWhite, {255, 0, 0, 255}},
        {"picture tinted", "sdl/red40.png", {128, 255, 255, 255}, {128, 0, 0, 255}},
        {"picture at quarter opacity", "sdl/red40.png", {255, 255, 255, 64}, {64, 0, 0, 255}},
        {"picture tinted away", "sdl/red40.png", {0, 255, 255, 255}, {0, 0, 0, 255}},
    };
    for (const ColourCase& c : cases) {
        DrawQuad q = quadAt(100, 100, 80, 80, c.color);
        q.texture = c.texture;
        Pixels px = frame({q});
        EXPECT_PRED3(nearWithin, at(px, 140, 140), c.expected, 6) << c.what;
        EXPECT_PRED2(near, at(px, 90, 140), kBlack) << c.what;
    }
}

TEST_F(SdlRendererTest, OneQuadsTintDoesNotLeakIntoTheNextOfTheSamePicture) {
    // Upright quads may be copied as rectangles and turned ones drawn as triangles; both must take
    // their own tint whatever came before.
    auto turnedAt = [](float cx, float cy, Color4 c) {
        DrawQuad q = quadAt(0, 0, 0, 0, c);
        q.texture = "sdl/red40.png";
        q.corners[0] = {cx, cy - 50};
        q.corners[1] = {cx + 50, cy};
        q.corners[2] = {cx, cy + 50};
        q.corners[3] = {cx - 50, cy};
        return q;
    };
    DrawQuad upright = pictureAt("sdl/red40.png", 100, 100, 80, 80, {128, 255, 255, 128});
    DrawQuad uprightWhite = pictureAt("sdl/red40.png", 500, 100, 80, 80);
    Pixels px = frame({upright, turnedAt(350, 140, kWhite), uprightWhite});
    EXPECT_PRED2(near, at(px, 140, 140), (Color4{64, 0, 0, 255}));
    EXPECT_PRED2(near, at(px, 350, 140), (Color4{255, 0, 0, 255}));
    EXPECT_PRED2(near, at(px, 540, 140), (Color4{255, 0, 0, 255}));
    px = frame({turnedAt(350, 140, {128, 255, 255, 255}), uprightWhite, turnedAt(350, 340, kWhite)});
    EXPECT_PRED2(near, at(px, 350, 140), (Color4{128, 0, 0, 255}));
    EXPECT_PRED2(near, at(px, 540, 140), (Color4{255, 0, 0, 255}));
    EXPECT_PRED2(near, at(px, 350, 340), (Color4{255, 0, 0, 255}));
}

TEST_F(SdlRendererTest, LaterQuadsBlendOverEarlierOnes) {
    Pixels px =
        frame({quadAt(100, 100, 100, 100, {255, 0, 0, 255}), quadAt(150, 100, 100, 100, {0, 0, 255, 128})});
    EXPECT_PRED2(near, at(px, 125, 150), (Color4{255, 0, 0, 255}));
    EXPECT_PRED2(near, at(px, 175, 150), (Color4{127, 0, 128, 255}));
    EXPECT_PRED2(near, at(px, 225, 150), (Color4{0, 0, 128, 255}));
}

// Blend modes on both of SDL's renderers: the software one fills solid rectangles its own way.
class BlendTest : public SdlRendererTest, public ::testing::WithParamInterface<bool> {
protected:
    bool software() const override { return GetParam(); }
};

TEST_P(BlendTest, AdditiveQuadsAddOntoWhatIsBelow) {
    const Color4 blue{0, 0, 200, 255};
    struct Case {
        const char* what;
        std::string texture;
        bool additive;
        Color4 color, expected; // drawn over blue
    };
    const Case cases[] = {
        {"solid, blended", "", false, {0, 200, 0, 255}, {0, 200, 0, 255}},
        {"solid, added", "", true, {0, 200, 0, 255}, {0, 200, 200, 255}},
        {"solid at half opacity, added", "", true, {0, 200, 0, 128}, {0, 100, 200, 255}},
        {"picture, blended", "sdl/red40.png", false, kWhite, {255, 0, 0, 255}},
        {"picture, added", "sdl/red40.png", true, kWhite, {255, 0, 200, 255}},
    };
    for (const Case& c : cases) {
        DrawQuad q = quadAt(100, 100, 80, 80, c.color);
        q.texture = c.texture;
        q.additive = c.additive;
        Pixels px = frame({quadAt(0, 0, 800, 480, blue), q});
        EXPECT_PRED3(nearWithin, at(px, 140, 140), c.expected, 6) << c.what;
        EXPECT_PRED2(near, at(px, 90, 140), blue) << c.what;
    }
    // Drawn as triangles: a turned quad, and one reaching far beyond the output (cut to it first).
    DrawQuad turned = quadAt(0, 0, 0, 0, {0, 200, 0, 255});
    turned.corners[0] = {400, 50};
    turned.corners[1] = {450, 100};
    turned.corners[2] = {400, 150};
    turned.corners[3] = {350, 100};
    DrawQuad wide = quadAt(-20000, 300, 40000, 40, {0, 200, 0, 255});
    turned.additive = wide.additive = true;
    Pixels px = frame({quadAt(0, 0, 800, 480, blue), turned, wide});
    EXPECT_PRED2(near, at(px, 400, 100), (Color4{0, 200, 200, 255}));
    EXPECT_PRED2(near, at(px, 400, 320), (Color4{0, 200, 200, 255}));
    EXPECT_PRED2(near, at(px, 400, 200), blue);
}

TEST_P(BlendTest, BlendModeChangesEndTheBatchAndDoNotLeak) {
    // The same picture and plain quads, added and blended in turn: each change is its own batch,
    // and a blended quad after an added one of the same picture blends again.
    const Color4 blue{0, 0, 200, 255};
    auto marked = [](DrawQuad q, bool additive) {
        q.additive = additive;
        return q;
    };
    Pixels px =
        frame({quadAt(0, 0, 800, 480, blue), marked(pictureAt("sdl/red40.png", 100, 100, 80, 80), true),
               pictureAt("sdl/red40.png", 300, 100, 80, 80),
               marked(quadAt(500, 100, 80, 80, {0, 200, 0, 255}), true),
               quadAt(650, 100, 80, 80, {0, 200, 0, 255})});
    EXPECT_PRED2(near, at(px, 140, 140), (Color4{255, 0, 200, 255}));
    EXPECT_PRED2(near, at(px, 340, 140), (Color4{255, 0, 0, 255}));
    EXPECT_PRED2(near, at(px, 540, 140), (Color4{0, 200, 200, 255}));
    EXPECT_PRED2(near, at(px, 690, 140), (Color4{0, 200, 0, 255}));
    // The software renderer copies the two pictures apart from the batches.
    EXPECT_EQ(renderer().lastFrameStats().batches, window->isSoftware() ? 3 : 5);
    // The next frame starts blended again.
    px = frame({quadAt(0, 0, 800, 480, blue), pictureAt("sdl/red40.png", 100, 100, 80, 80)});
    EXPECT_PRED2(near, at(px, 140, 140), (Color4{255, 0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Renderers, BlendTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "software" : "accelerated";
                         });

TEST_F(SdlRendererTest, RotatedAndSkewedCornersAreFollowed) {
    // A diamond: corners on the midpoints of a 200 x 200 box centred on (400, 240).
    DrawQuad diamond = quadAt(0, 0, 0, 0, {0, 255, 0, 255});
    diamond.corners[0] = {400, 140};
    diamond.corners[1] = {500, 240};
    diamond.corners[2] = {400, 340};
    diamond.corners[3] = {300, 240};
    Pixels px = frame({diamond});
    EXPECT_PRED2(near, at(px, 400, 240), (Color4{0, 255, 0, 255}));
    EXPECT_PRED2(near, at(px, 470, 240), (Color4{0, 255, 0, 255}));
    EXPECT_PRED2(near, at(px, 310, 310), kBlack); // inside the bounding box, outside the diamond
    EXPECT_PRED2(near, at(px, 490, 150), kBlack);

    // A parallelogram leaning right: its top edge is shifted by 100.
    DrawQuad lean = quadAt(0, 0, 0, 0, {0, 255, 0, 255});
    lean.corners[0] = {100, 100};
    lean.corners[1] = {200, 100};
    lean.corners[2] = {300, 300};
    lean.corners[3] = {200, 300};
    px = frame({lean});
    EXPECT_PRED2(near, at(px, 150, 110), (Color4{0, 255, 0, 255}));
    EXPECT_PRED2(near, at(px, 250, 290), (Color4{0, 255, 0, 255}));
    EXPECT_PRED2(near, at(px, 150, 290), kBlack);
    EXPECT_PRED2(near, at(px, 250, 110), kBlack);
}

TEST_F(SdlRendererTest, SourceRectanglesPickPartOfThePicture) {
    const Color4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // quadrants40.png (rows downwards): red | green over blue | white.
    DrawQuad whole = pictureAt("sdl/quadrants40.png", 100, 100, 200, 200);
    Pixels px = frame({whole});
    EXPECT_PRED2(near, at(px, 150, 250), red);
    EXPECT_PRED2(near, at(px, 250, 250), green);
    EXPECT_PRED2(near, at(px, 150, 150), blue);
    EXPECT_PRED2(near, at(px, 250, 150), kWhite);

    DrawQuad topRight = whole;
    topRight.source = kestrel::Rect(20, 0, 20, 20);
    px = frame({topRight});
    EXPECT_PRED2(near, at(px, 120, 120), green);
    EXPECT_PRED2(near, at(px, 280, 280), green);

    // Packed a quarter turn clockwise: shown turned back, the packed top-right is the shown top-left.
    DrawQuad turned = whole;
    turned.sourceRotated = true;
    px = frame({turned});
    EXPECT_PRED2(near, at(px, 150, 250), green);
    EXPECT_PRED2(near, at(px, 250, 250), kWhite);
    EXPECT_PRED2(near, at(px, 150, 150), red);
    EXPECT_PRED2(near, at(px, 250, 150), blue);

    // Corners swapped left for right mirror the picture.
    DrawQuad mirrored = whole;
    std::swap(mirrored.corners[0], mirrored.corners[1]);
    std::swap(mirrored.corners[2], mirrored.corners[3]);
    px = frame({mirrored});
    EXPECT_PRED2(near, at(px, 150, 250), green);
    EXPECT_PRED2(near, at(px, 250, 250), red);
    EXPECT_PRED2(near, at(px, 150, 150), kWhite);
}

// The software renderer copies upright pictures on whole pixels: at their own size from a fractional
// position, a hair off upright, and stretched across the output's edge.
TEST_F(SdlRendererTest, UprightPicturesLandOnWholePixels) {
    const Color4 green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // quadrants40.png (rows downwards): red | green over blue | white; the window is the design's size.
    DrawQuad own = pictureAt("sdl/quadrants40.png", 100.3f, 200.4f, 40, 40);
    Pixels px = frame({own});
    EXPECT_PRED2(near, px.at(100, 270), blue) << "the first column, not half of one";
    EXPECT_PRED2(near, px.at(119, 270), blue);
    EXPECT_PRED2(near, px.at(120, 270), kWhite) << "no pixel of stretch smearing the halves";
    EXPECT_PRED2(near, px.at(139, 250), green);
    EXPECT_PRED2(near, px.at(140, 270), kBlack);

    DrawQuad tilted = own;
    tilted.corners[1].y += 0.3f;
    tilted.corners[2].y += 0.3f;
    px = frame({tilted});
    EXPECT_PRED2(near, px.at(119, 270), blue);
    EXPECT_PRED2(near, px.at(120, 270), kWhite);

    // Four times its size, its left half beyond the output's edge: the right half shows, in place.
    DrawQuad across = pictureAt("sdl/quadrants40.png", -80, 100, 160, 160);
    px = frame({across});
    EXPECT_PRED2(near, at(px, 40, 220), green);
    EXPECT_PRED2(near, at(px, 40, 140), kWhite);
    EXPECT_PRED2(near, at(px, 100, 140), kBlack);
}

TEST_F(SdlRendererTest, ClipsCutDrawingAndNestedClipsIntersect) {
    const Color4 red{255, 0, 0, 255};
    renderer().beginFrame();
    renderer().pushClip(kestrel::Rect(100, 100, 300, 200)); // 100..400 x 100..300
    renderer().drawQuad(quadAt(0, 0, 800, 480, red));
    renderer().pushClip(kestrel::Rect(300, 200, 300, 200)); // with the outer: 300..400 x 200..300
    renderer().drawQuad(quadAt(0, 0, 800, 480, kWhite));
    renderer().popClip();
    renderer().popClip();
    renderer().drawQuad(quadAt(700, 0, 100, 50, red)); // unclipped again
    renderer().endFrame();
    Pixels px = renderer().readPixels();
    EXPECT_PRED2(near, at(px, 150, 150), red);
    EXPECT_PRED2(near, at(px, 350, 250), kWhite);
    EXPECT_PRED2(near, at(px, 250, 250), red);
    EXPECT_PRED2(near, at(px, 350, 150), red);
    EXPECT_PRED2(near, at(px, 450, 250), kBlack);
    EXPECT_PRED2(near, at(px, 50, 50), kBlack);
    EXPECT_PRED2(near, at(px, 250, 350), kBlack);
    EXPECT_PRED2(near, at(px, 750, 25), red);

    // Disjoint clips leave nothing to draw in.
    renderer().beginFrame();
    renderer().pushClip(kestrel::Rect(0, 0, 100, 100));
    renderer().pushClip(kestrel::Rect(200, 200, 100, 100));
    renderer().drawQuad(quadAt(0, 0, 800, 480, red));
    renderer().popClip();
    renderer().popClip();
    renderer().endFrame();
    px = renderer().readPixels();
    EXPECT_PRED2(near, at(px, 50, 50), kBlack);
    EXPECT_PRED2(near, at(px, 250, 250), kBlack);
    EXPECT_EQ(renderer().lastFrameStats().quads, 0);
}

// Batches are what the accelerated renderer gains; the software one copies upright quads one by one.
class BatchTest : public SdlRendererTest {
protected:
    bool software() const override { return false; }
};

TEST_F(BatchTest, QuadsAreBatchedUntilTheTextureOrClipChanges) {
    if (window->isSoftware()) GTEST_SKIP() << "no accelerated renderer here";
    struct Case {
        const char* what;
        std::vector<std::string> textures;
        bool clipHalfway;
        int batches;
    };
    const std::vector<std::string> same(100, "sdl/red40.png");
    std::vector<std::string> alternating;
    for (int i = 0; i < 100; ++i)
        alternating.push_back(i % 2 ? "sdl/red40.png" : "sdl/quadrants40.png");
    std::vector<std::string> runs(50, "sdl/red40.png");
    runs.insert(runs.end(), 50, "");
    const Case cases[] = {
        {"one picture", same, false, 1},
        {"two pictures in turn", alternating, false, 100},
        {"a run of pictures, then solid quads", runs, false, 2},
        {"one picture, a clip halfway", same, true, 2},
    };
    for (const Case& c : cases) {
        renderer().beginFrame();
        for (std::size_t i = 0; i < c.textures.size(); ++i) {
            if (c.clipHalfway && i == c.textures.size() / 2)
                renderer().pushClip(kestrel::Rect(0, 0, 800, 480));
            DrawQuad q = quadAt(float(i % 20) * 40, float(i / 20) * 40, 30, 30);
            q.texture = c.textures[i];
            renderer().drawQuad(q);
        }
        if (c.clipHalfway) renderer().popClip();
        renderer().endFrame();
        EXPECT_EQ(renderer().lastFrameStats().batches, c.batches) << c.what;
        EXPECT_EQ(renderer().lastFrameStats().quads, int(c.textures.size())) << c.what;
    }
}

TEST_F(SdlRendererTest, QuadsOffScreenAreSkipped) {
    renderer().beginFrame();
    renderer().drawQuad(quadAt(-300, 100, 100, 100));
    renderer().drawQuad(quadAt(900, 100, 100, 100));
    renderer().drawQuad(quadAt(100, 500, 100, 100));
    renderer().drawQuad(quadAt(-50, -50, 100, 100)); // partly on screen
    renderer().endFrame();
    EXPECT_EQ(renderer().lastFrameStats().quads, 1);
    EXPECT_PRED2(near, at(renderer().readPixels(), 20, 20), kWhite);
}

TEST_F(SdlRendererTest, PlaceholdersKeepTheirQuadsShapeAndTint) {
    // Named by the label when there is one, else by the picture; tinted like the picture would be.
    DrawQuad named = pictureAt("sdl/absent.png", 100, 100, 100, 100);
    named.label = "soldier_run_01";
    DrawQuad unnamed = pictureAt("sdl/absent.png", 300, 100, 100, 100);
    unnamed.label.clear();
    DrawQuad tinted = pictureAt("sdl/absent.png", 500, 100, 100, 100, {255, 0, 0, 255});
    tinted.label = "soldier_run_01";
    Pixels px = frame({named, unnamed, tinted});
    const Color4 soldier = kestrel_sdl::placeholderColor("soldier_run_01");
    EXPECT_PRED2(near, at(px, 150, 150), soldier);
    EXPECT_PRED2(near, at(px, 350, 150), kestrel_sdl::placeholderColor("sdl/absent.png"));
    EXPECT_PRED2(near, at(px, 550, 150), (Color4{soldier.r, 0, 0, 255}));
    EXPECT_EQ(renderer().lastFrameStats().placeholders, 3);
}

TEST_F(SdlRendererTest, PlaceholderColoursTellNamesApart) {
    const char* names[] = {"hero.png", "enemy1.png", "enemy2.png", "bullet.png", "coin.png", "boss_tank.png"};
    for (const char* a : names) {
        Color4 c = kestrel_sdl::placeholderColor(a);
        EXPECT_EQ(c, kestrel_sdl::placeholderColor(a));
        EXPECT_GT(std::max({c.r, c.g, c.b}), 150) << a << " is too dark to see on black";
        for (const char* b : names) {
            if (a == b) continue;
            EXPECT_FALSE(nearWithin(c, kestrel_sdl::placeholderColor(b), 4)) << a << " vs " << b;
        }
    }
}

TEST_F(SdlRendererTest, PlaceholderLabelWritesTheNameWhenThereIsAFont) {
    if (renderer().defaultFontPath().empty()) GTEST_SKIP() << "no font on this machine";
    renderer().setPlaceholderLabels(true);
    DrawQuad q = pictureAt("sdl/absent_bunker.png", 200, 200, 200, 60);
    q.label.clear();
    Pixels px = frame({q});
    const Color4 fill = kestrel_sdl::placeholderColor("sdl/absent_bunker.png");
    int ink = 0;
    for (float x = 205; x < 395; x += 1)
        for (float y = 205; y < 255; y += 1)
            ink += !nearWithin(at(px, x, y), fill, 40);
    EXPECT_GT(ink, 30);
    EXPECT_PRED2(near, at(px, 203, 203), fill); // the corners stay clear of the name
}

TEST_F(SdlRendererTest, DigitQuadsNeedTheDigitsPrefixAndAMissingPicture) {
    DrawQuad digits = pictureAt("sdl/absent_atlas.png", 100, 100, 110, 70);
    digits.label = "digits:8";
    DrawQuad present = pictureAt("sdl/red40.png", 300, 100, 110, 70);
    present.label = "digits:8"; // the picture is there: it is drawn as it is
    DrawQuad unknown = pictureAt("sdl/absent_atlas.png", 500, 100, 110, 70);
    unknown.label = "digits:?&";
    Pixels px = frame({digits, present, unknown});
    // An 8 of 5 x 7 cells: lit at the middle of its top row, open at the middle of its upper bowl.
    EXPECT_FALSE(near(at(px, 100 + 110 * 2.5f / 5, 100 + 70 * 6.5f / 7), kBlack));
    EXPECT_PRED2(near, at(px, 100 + 110 * 2.5f / 5, 100 + 70 * 5.5f / 7), kBlack);
    EXPECT_PRED2(near, at(px, 355, 135), (Color4{255, 0, 0, 255}));
    int lit = 0;
    for (float x = 500.5f; x < 610; x += 2)
        for (float y = 100.5f; y < 170; y += 2)
            lit += !near(at(px, x, y), kBlack);
    EXPECT_EQ(lit, 0) << "characters the font lacks are left blank";
}

TEST_F(SdlRendererTest, TextIsDrawnCentredOnItsBoxInItsColour) {
    if (renderer().defaultFontPath().empty()) GTEST_SKIP() << "no font on this machine";
    kestrel::DrawText t;
    t.text = "8888 战斗";
    t.fontSize = 30;
    t.color = {255, 255, 0, 255};
    for (auto& c : t.corners)
        c = {400, 240}; // a box of no size: centred on the point
    renderer().beginFrame();
    renderer().drawText(t);
    renderer().endFrame();
    Pixels px = renderer().readPixels();
    EXPECT_EQ(renderer().lastFrameStats().texts, 1);
    int yellow = 0, left = 0, right = 0, outside = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            Color4 c = px.at(x, y);
            if (c.r < 100) continue;
            EXPECT_LT(c.b, 60) << "text pixels are tinted yellow";
            ++yellow;
            (x < 400 ? left : right) += 1;
            outside += std::abs(y - 240) > 25;
        }
    EXPECT_GT(yellow, 100);
    EXPECT_GT(left, yellow / 4);
    EXPECT_GT(right, yellow / 4);
    EXPECT_EQ(outside, 0) << "a 30 point text stays within its line";
}

TEST_F(SdlRendererTest, TextWithoutAFontIsNotDrawn) {
    renderer().setDefaultFont("/nonexistent/font.ttf");
    kestrel::DrawText t;
    t.text = "100";
    t.fontSize = 20;
    t.font = "fonts/absent.ttf";
    renderer().beginFrame();
    renderer().drawText(t);
    renderer().endFrame();
    EXPECT_EQ(renderer().lastFrameStats().texts, 0);
}

TEST_F(SdlRendererTest, BadInputDrawsWhatItCanAndNoMore) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    DrawQuad notANumber = quadAt(100, 100, 100, 100);
    notANumber.corners[2].x = nan;
    DrawQuad infinite = quadAt(100, 100, 100, 100);
    infinite.corners[0].y = -inf;
    DrawQuad huge = quadAt(-1e9f, -1e9f, 2e9f, 2e9f, {0, 0, 255, 255});
    DrawQuad corrupt = pictureAt("sdl/not_a_picture.png", 300, 300, 50, 50); // drawn as a placeholder
    DrawQuad zeroSource = pictureAt("sdl/red40.png", 600, 300, 50, 50);
    zeroSource.source = kestrel::Rect(0, 0, 0, 0); // the whole picture
    DrawQuad emptyDigits = pictureAt("sdl/absent.png", 600, 100, 50, 50);
    emptyDigits.label = "digits:";
    renderer().popClip(); // unbalanced: ignored
    Pixels px = frame({notANumber, infinite, huge, corrupt, zeroSource, emptyDigits});
    EXPECT_PRED2(near, at(px, 50, 50), (Color4{0, 0, 255, 255}));
    EXPECT_PRED2(near, at(px, 325, 325), kestrel_sdl::placeholderColor("sdl/not_a_picture.png"));
    EXPECT_TRUE(renderer().isMissing("sdl/not_a_picture.png"));
    EXPECT_PRED2(near, at(px, 625, 325), (Color4{255, 0, 0, 255}));
    EXPECT_PRED2(near, at(px, 625, 125), (Color4{0, 0, 255, 255}));

    kestrel::DrawText badText;
    badText.text = "\xff\xfe broken utf-8";
    badText.fontSize = 20;
    renderer().beginFrame();
    renderer().drawText(badText);
    badText.fontSize = nan;
    renderer().drawText(badText);
    badText.fontSize = 1e9f;
    renderer().drawText(badText);
    renderer().setPlaceholderLabels(true);
    DrawQuad vast = pictureAt("sdl/absent_vast.png", -1e30f, -1e30f, 3e30f, 3e30f);
    renderer().drawQuad(vast);
    DrawQuad pinched = pictureAt("sdl/absent_pinched.png", 300, 300, 100, 100);
    pinched.corners[2] = pinched.corners[1];
    renderer().drawQuad(pinched);
    renderer().pushClip(kestrel::Rect(nan, 0, 100, 100));
    renderer().drawQuad(quadAt(0, 0, 800, 480));
    renderer().popClip();
    renderer().pushClip(kestrel::Rect(-1e30f, -1e30f, 3e30f, 3e30f));
    renderer().popClip();
    renderer().pushClip(kestrel::Rect(10, 10, -5, -5));
    renderer().drawQuad(quadAt(0, 0, 800, 480));
    renderer().endFrame(); // still pushed: dropped with the frame
    EXPECT_EQ(renderer().lastFrameStats().quads, 2) << "the vast and the pinched placeholders";
    EXPECT_PRED2(near, renderer().readPixels().at(400, 50),
                 kestrel_sdl::placeholderColor("sdl/absent_vast.png"));
}

TEST_F(BatchTest, PreparedSmallPicturesShareBatches) {
    if (window->isSoftware()) GTEST_SKIP() << "no accelerated renderer here";
    renderer().preparePictures({"sdl/red40.png", "sdl/quadrants40.png", "sdl/green1100x8.png"});
    auto turns = [](const char* a, const char* b) {
        std::vector<std::string> v;
        for (int i = 0; i < 100; ++i)
            v.push_back(i % 2 ? a : b);
        return v;
    };
    std::vector<std::string> picturesThenSolid(50, "sdl/red40.png"), solidThenPictures(50, "");
    picturesThenSolid.insert(picturesThenSolid.end(), 50, "");
    solidThenPictures.insert(solidThenPictures.end(), 50, "sdl/red40.png");
    const struct {
        const char* what;
        std::vector<std::string> textures;
        int batches;
    } cases[] = {
        {"two small pictures in turn", turns("sdl/red40.png", "sdl/quadrants40.png"), 1},
        {"a small and a wide picture in turn", turns("sdl/red40.png", "sdl/green1100x8.png"), 100},
        {"pictures, then solid quads", picturesThenSolid, 1},
        {"solid quads, then pictures", solidThenPictures, 2},
        {"small pictures and solid quads in turn", turns("", "sdl/quadrants40.png"), 1},
    };
    for (const auto& c : cases) {
        renderer().beginFrame();
        for (std::size_t i = 0; i < c.textures.size(); ++i) {
            DrawQuad q = quadAt(float(i % 20) * 40, float(i / 20) * 40, 30, 30);
            q.texture = c.textures[i];
            renderer().drawQuad(q);
        }
        renderer().endFrame();
        EXPECT_EQ(renderer().lastFrameStats().batches, c.batches) << c.what;
        EXPECT_EQ(renderer().lastFrameStats().quads, int(c.textures.size())) << c.what;
    }
}

TEST_F(SdlRendererTest, PicturesSharingAPageDrawAsTheyDoAlone) {
    // Side by side on a page, each picture still shows only itself, up to its edges, stretched and
    // turned in its sheet, and a solid quad drawn in the same batch keeps its own colour.
    renderer().preparePictures({"sdl/red40.png", "sdl/quadrants40.png", "sdl/green1100x8.png"});
    DrawQuad turned = pictureAt("sdl/quadrants40.png", 600, 300, 100, 100);
    turned.source = kestrel::Rect(0, 0, 20, 20); // the red quarter, packed a quarter turn clockwise
    turned.sourceRotated = true;
    Pixels px =
        frame({pictureAt("sdl/quadrants40.png", 100, 100, 200, 200),
               pictureAt("sdl/red40.png", 400, 100, 80, 80), quadAt(500, 100, 80, 80, {0, 0, 200, 255}),
               turned, pictureAt("sdl/green1100x8.png", 0, 400, 800, 40)});
    // The software renderer fills the turned frame itself, unless told not to (KESTREL_RASTER=0).
    const char* raster = std::getenv("KESTREL_RASTER");
    EXPECT_EQ(renderer().lastFrameStats().batches, raster && raster[0] == '0' ? 2 : 1);
    const struct {
        float x, y;
        Color4 expected;
    } points[] = {
        {103, 297, {255, 0, 0, 255}},     // the quadrants' top-left, at its very corner
        {297, 297, {0, 255, 0, 255}},     // top-right
        {103, 103, {0, 0, 255, 255}},     // bottom-left
        {297, 103, {255, 255, 255, 255}}, // bottom-right
        {402, 102, {255, 0, 0, 255}},     // the red picture's corners
        {478, 178, {255, 0, 0, 255}},     {540, 140, {0, 0, 200, 255}}, // the solid quad
        {650, 350, {255, 0, 0, 255}},                         // the turned frame: all of it the red quarter
        {603, 397, {255, 0, 0, 255}},     {350, 200, kBlack}, // nothing between them
        {5, 420, {0, 255, 0, 255}},                           // the wide picture
    };
    for (const auto& p : points)
        EXPECT_PRED2(near, at(px, p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(SdlRendererTest, PreparedPicturesAreNotReadWhileAFrameIsDrawn) {
    renderer().preparePictures({"sdl/red40.png", "sdl/green1100x8.png", "sdl/no_such_picture.png"});
    renderer().preparePicture("sdl/red40.png"); // known already: not read again
    const int prepared = renderer().pictureLoads();
    EXPECT_EQ(prepared, 3);
    Pixels px = frame({pictureAt("sdl/red40.png", 100, 100, 50, 50),
                       pictureAt("sdl/green1100x8.png", 0, 400, 800, 40),
                       pictureAt("sdl/no_such_picture.png", 300, 100, 50, 50)});
    EXPECT_EQ(renderer().lastFrameStats().loads, 0);
    EXPECT_PRED2(near, at(px, 125, 125), (Color4{255, 0, 0, 255}));
    EXPECT_PRED2(near, at(px, 400, 420), (Color4{0, 255, 0, 255}));
    // A picture nobody prepared is read in the frame that first draws it, and only then.
    frame({pictureAt("sdl/quadrants40.png", 100, 100, 50, 50)});
    EXPECT_EQ(renderer().lastFrameStats().loads, 1);
    frame({pictureAt("sdl/quadrants40.png", 100, 100, 50, 50)});
    EXPECT_EQ(renderer().lastFrameStats().loads, 0);
    EXPECT_EQ(renderer().pictureLoads(), prepared + 1);
}

TEST_F(SdlRendererTest, ClearingCachesReloadsPictures) {
    Pixels px = frame({pictureAt("sdl/red40.png", 100, 100, 50, 50)});
    renderer().clearCaches();
    px = frame({pictureAt("sdl/red40.png", 100, 100, 50, 50)});
    EXPECT_PRED2(near, at(px, 125, 125), (Color4{255, 0, 0, 255}));
}

} // namespace
