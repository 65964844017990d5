// What the display widgets draw: digit glyphs from character maps, bars, system-font text, images.
#include "ui_fixture.h"

#include <cmath>
#include <cstring>

namespace ui_test {
namespace {

using DisplayTest = UiTest;

// With the pivot at the corner and the position at (100, 100), a widget's first drawn corner is
// (100, 100) and the opposite one is 100 plus its size, which is how the expected numbers below
// are worked out.
template <class T> T* placed(T* w) {
    w->setPivot({0, 0});
    w->setPosition(100, 100);
    return w;
}

TEST_F(DisplayTest, DigitLabelDrawsOneGlyphPerCharacterAndReadsItsTextBack) {
    struct Case {
        const char* map;
        const char* text;
        std::vector<Rect> sources; // in the order drawn
        std::vector<float> lefts;
    };
    // A glyph's cell is its distance from '0' times the cell width of 14: '3' starts at 42 and '5'
    // at 70. On the five-wide map '7' is cell 7, so column 2 of row 1, at (28, 20).
    const Case cases[] = {
        {"digits.png", "305", {{42, 0, 14, 20}, {0, 0, 14, 20}, {70, 0, 14, 20}}, {100, 114, 128}},
        {"digits.png", "-5", {{70, 0, 14, 20}}, {114}},      // "-" is before "0": an empty cell
        {"digits.png", "9:", {{126, 0, 14, 20}}, {100}},     // ":" is past the last glyph
        {"digits_grid.png", "7", {{28, 20, 14, 20}}, {100}}, // second row of a five-wide map
        {"digits.png", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " '" + c.text + "'");
        DigitLabel* d = placed(add(DigitLabel::create(c.text, c.map, 14, 20)));
        EXPECT_EQ(d->getString(), c.text);
        // Characters without a glyph still take up room: "-5" is 28 wide although one quad is
        // drawn, and its 5 starts at 114.
        EXPECT_EQ(d->size(), Size(14.0f * std::strlen(c.text), 20));
        tick();
        auto quads = quadsOf(c.map);
        // ASSERT, because the loop indexes the expected lists by the number of quads drawn.
        ASSERT_EQ(quads.size(), c.sources.size());
        for (std::size_t i = 0; i < quads.size(); ++i) {
            EXPECT_EQ(quads[i]->source, c.sources[i]);
            EXPECT_EQ(quads[i]->corners[0], Vec2(c.lefts[i], 100));
            EXPECT_EQ(quads[i]->corners[2], Vec2(c.lefts[i] + 14, 120));
        }
        d->removeFromParent();
    }
}

TEST_F(DisplayTest, DigitLabelChangesTextAndReadsGlyphsFromARotatedSheetFrame) {
    ASSERT_TRUE(FrameSheets::shared().load("sheets/hud.plist"));
    DigitLabel* d = placed(add(DigitLabel::create("0", "hud/num.png", 14, 20, '0', PictureSource::Frame)));
    d->setString("2");
    EXPECT_EQ(d->getString(), "2");
    tick();
    auto quads = quadsOf("sheets/hud.png");
    ASSERT_EQ(quads.size(), 1u);
    // The frame is stored turned a quarter: the glyph's columns run down the texture.
    EXPECT_TRUE(quads[0]->sourceRotated);
    // Width and height are swapped in the texture, 20 x 14, while the glyph on screen stays
    // upright at 14 x 20.
    EXPECT_EQ(quads[0]->source, Rect(10, 32, 20, 14));
    EXPECT_EQ(quads[0]->corners[0], Vec2(100, 100));
    EXPECT_EQ(quads[0]->corners[2], Vec2(114, 120));
}

TEST_F(DisplayTest, DigitLabelFindsItsGlyphsInMapsOfAnySize) {
    // Far more cells than characters: counting them all overflowed, yet the glyph of c stays glyph
    // c - '0' counted left to right.
    auto huge = make<SheetFrame>();
    huge->texture = "huge.png";
    // 3e38 is close to the largest float. Each side is still finite, but the product of the two is
    // not, and the cells along one side fit no integer type.
    huge->rect = Rect(0, 0, 3e38f, 3e38f);
    huge->originalSize = huge->rect.size;
    FrameSheets::shared().addFrame(huge.get(), "huge_frame.png");
    auto wide = make<SheetFrame>();
    wide->texture = "wide.png";
    wide->rect = Rect(0, 0, 1e9f, 20);
    wide->originalSize = wide->rect.size;
    FrameSheets::shared().addFrame(wide.get(), "wide_frame.png");
    struct Case {
        const char* map;
        PictureSource source;
        const char* texture;
        float glyph;
        Rect part;
    };
    // All draw "7", which is cell 7 of the first row, so the source starts at seven glyph widths:
    // 0.25 gives 1.75, 14 gives 98 and 20 gives 140.
    const Case cases[] = {
        {"map_16384.png", PictureSource::File, "map_16384.png", 0.25f, {1.75f, 0, 0.25f, 0.25f}},
        {"map_16384.png", PictureSource::File, "map_16384.png", 0.125f, {0.875f, 0, 0.125f, 0.125f}},
        {"huge_frame.png", PictureSource::Frame, "huge.png", 14, {98, 0, 14, 14}},
        {"wide_frame.png", PictureSource::Frame, "wide.png", 20, {140, 0, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map + std::string(" ") + std::to_string(c.glyph));
        DigitLabel* d = placed(add(DigitLabel::create("7", c.map, c.glyph, c.glyph, '0', c.source)));
        tick();
        auto quads = quadsOf(c.texture);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0]->source, c.part);
        d->removeFromParent();
    }
    // A huge map is no error: the glyphs are found without a complaint.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DisplayTest, DigitLabelWithoutItsPictureDrawsOneLabelledPlaceholder) {
    DigitLabel* d = placed(add(DigitLabel::create("-12", "lost/num.png", 14, 20)));
    tick();
    auto quads = quadsOf("lost/num.png");
    ASSERT_EQ(quads.size(), 1u);
    // The label leaves out the "-", which has no glyph, but the placeholder still spans all three
    // characters: 3 * 14 = 42, so it ends at 142.
    EXPECT_EQ(quads[0]->label, "digits:12");
    EXPECT_EQ(quads[0]->corners[0], Vec2(100, 100));
    EXPECT_EQ(quads[0]->corners[2], Vec2(142, 120));
    EXPECT_EQ(quads[0]->declaredSize, Size(42, 20));
    EXPECT_EQ(d->getString(), "-12");
    EXPECT_EQ(warningsMentioning("lost/num.png"), 1);
}

TEST_F(DisplayTest, ProgressBarClampsItsPercent) {
    ProgressBar* bar = add(ProgressBar::create("bar.png"));
    // NaN needs its own handling, because it fails each comparison and would pass through a plain
    // clamp. It also never equals itself, so the check passes just when a real 0 is stored.
    const std::pair<float, float> cases[] = {{42.5f, 42.5f}, {-5, 0},    {150, 100},
                                             {NAN, 0},       {100, 100}, {0, 0}};
    for (auto [given, kept] : cases) {
        bar->setPercent(given);
        EXPECT_EQ(bar->getPercent(), kept) << given;
    }
}

TEST_F(DisplayTest, ProgressBarFillsFromTheChosenSide) {
    struct Case {
        BarDirection direction;
        float percent;
        float left, right; // drawn x range
        Rect source;
    };
    // 40 percent of 200 is 80 points. From the right these are the last 80, drawn from 220 to 300
    // and read from 120 on: the picture is cut off, not squeezed.
    const Case cases[] = {
        {BarDirection::FromLeft, 40, 100, 180, {0, 0, 80, 20}},
        {BarDirection::FromRight, 40, 220, 300, {120, 0, 80, 20}},
        {BarDirection::FromLeft, 100, 100, 300, {0, 0, 200, 20}},
    };
    // One bar serves all cases, so a new direction or percent must also take effect after the bar
    // has been drawn.
    ProgressBar* bar = placed(add(ProgressBar::create("bar.png")));
    EXPECT_EQ(bar->size(), Size(200, 20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        tick();
        auto quads = quadsOf("bar.png");
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0]->corners[0], Vec2(c.left, 100));
        EXPECT_EQ(quads[0]->corners[2], Vec2(c.right, 120));
        EXPECT_EQ(quads[0]->source, c.source);
    }
    bar->setPercent(0);
    tick();
    // An empty bar draws no quad at all, not one of zero width.
    EXPECT_TRUE(quadsOf("bar.png").empty());
}

TEST_F(DisplayTest, TextLabelDrawsItsTextInItsFontOverAnEstimatedBox) {
    TextLabel* t =
        placed(add(TextLabel::create("Hi \xE4\xBD\xA0\xE5\xA5\xBD", "Sans", 20))); // two wide characters
    // Narrow characters count 0.6 of the font size and wide ones all of it: 3 * 12 + 2 * 20 = 76.
    // The count goes by characters, not bytes, as each wide one takes three bytes in UTF-8.
    EXPECT_EQ(t->size(), Size(3 * 0.6f * 20 + 2 * 20, 20));
    t->setColor({10, 20, 30});
    t->setOpacity(128);
    tick();
    ASSERT_EQ(renderer.texts().size(), 1u);
    const DrawText& d = renderer.texts()[0];
    EXPECT_EQ(d.text, t->getString());
    EXPECT_EQ(d.font, "Sans");
    EXPECT_EQ(d.fontSize, 20);
    EXPECT_EQ(d.corners[0], Vec2(100, 100));
    // The widget's opacity arrives as the alpha of the text colour.
    EXPECT_EQ(d.color, (Color4{10, 20, 30, 128}));
    t->setString("");
    tick();
    EXPECT_TRUE(renderer.texts().empty());
}

TEST_F(DisplayTest, ImageTakesItsPictureSizeAndStandsInWithAPlaceholderWhenMissing) {
    Image* found = placed(add(Image::create("btn.png", PictureSource::File)));
    EXPECT_EQ(found->size(), Size(100, 40));
    Image* lost = placed(add(Image::create()));
    lost->setSize({30, 30});
    EXPECT_FALSE(lost->setPicture("ghost.png"));
    EXPECT_EQ(lost->size(), Size(30, 30)) << "a missing picture leaves the size alone";
    // Asks for a sheet frame, so the missing name goes through the other picture source and has to
    // warn as well.
    EXPECT_FALSE(lost->setPicture("tick.png", PictureSource::Frame));
    EXPECT_EQ(warningsMentioning("tick.png"), 1);
    // Goes back to the first missing name, so the placeholder drawn below must carry the latest
    // picture asked for and the size set by hand.
    EXPECT_FALSE(lost->setPicture("ghost.png"));
    tick();
    EXPECT_EQ(quadsOf("btn.png").size(), 1u);
    auto ghost = quadsOf("ghost.png");
    ASSERT_EQ(ghost.size(), 1u);
    EXPECT_EQ(ghost[0]->label, "ghost.png");
    EXPECT_EQ(ghost[0]->declaredSize, Size(30, 30));
}

} // namespace
} // namespace ui_test
