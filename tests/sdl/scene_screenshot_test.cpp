// A small battle-like scene driven through the Stage and read back from the window: a real picture,
// a sheet frame whose picture is missing, a mirrored layer and a digit counter without its atlas,
// at the design size and stretched over larger windows.
#include "sdl_fixture.h"

#include "kestrel/renderer.h"
#include "kestrel/sprite.h"
#include "kestrel/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <unistd.h>

using kestrel::Color4;
using kestrel_sdl::placeholderColor;
using sdltest::kBlack;
using sdltest::near;
using sdltest::nearWithin;

namespace {

// A digit-atlas stand-in: one quad over its content box whose picture is absent.
class Counter : public kestrel::Node {
public:
    // Goes through kestrel's make so that the scene can own the counter like the built-in nodes.
    static kestrel::Ptr<Counter> create() { return kestrel::make<Counter>(); }
    // The node's whole transform goes into the quad's corners, which run counter-clockwise from
    // the bottom-left. Another order would mirror or turn what is drawn.
    void draw(kestrel::Renderer& r, const kestrel::Affine& world, float opacity) override {
        const kestrel::Size& s = size();
        kestrel::DrawQuad q;
        q.texture = "sdl/counter_digits_absent.png";
        q.corners[0] = world.apply({0, 0});
        q.corners[1] = world.apply({s.width, 0});
        q.corners[2] = world.apply({s.width, s.height});
        q.corners[3] = world.apply({0, s.height});
        // Opacity is taken as 0 to 1 and cut to a whole byte: 0.5 gives 127. A value outside that
        // range would not fit the byte.
        q.color = {255, 255, 255, static_cast<std::uint8_t>(opacity * 255)};
        q.declaredSize = s;
        // The "digits:" prefix, together with the missing texture, is what makes the renderer
        // write 42 in its bitmap font instead of drawing a placeholder box.
        q.label = "digits:42";
        r.drawQuad(q);
    }
};

} // namespace

struct Setup {
    kestrel::Size window;
    bool software;
};

// SetUp draws the scene once per parameter and keeps the read-back; the tests then only compare
// that picture, in design points, so the same numbers hold for each window size.
class SceneScreenshot : public sdltest::SdlTest, public ::testing::WithParamInterface<Setup> {
protected:
    // The base SetUp asks for both of these while it opens the window, so they have to depend on
    // nothing but the parameter.
    kestrel::Size windowSize() const override { return GetParam().window; }
    bool software() const override { return GetParam().software; }

    void SetUp() override {
        SdlTest::SetUp();
        // A skip or a failed assertion in the base only leaves the base's function. Without this
        // check the code below would go on to use a window that was never opened.
        if (IsSkipped() || HasFatalFailure()) return;
        using namespace kestrel;
        auto scene = Scene::create();

        auto red = Sprite::create("sdl/red40.png");
        ASSERT_TRUE(red);
        red->setPosition(100, 380); // centred: 80..120 x 360..400
        scene->addChild(red);

        auto frame = make<SheetFrame>();
        frame->name = "tank_hull.png";
        frame->texture = "sdl/absent_sheet.png";
        // With no picture to measure, the hull's 60 x 40 size can come only from the frame.
        frame->rect = Rect(0, 0, 60, 40);
        frame->originalSize = {60, 40};
        auto hull = Sprite::fromFrame(frame);
        ASSERT_TRUE(hull);
        hull->setPosition(300, 300); // 270..330 x 280..320
        scene->addChild(hull);

        auto mirrored = Layer::create();
        // Half a turn of one axis flips x about the middle of the 800 point layer and leaves y
        // alone: x becomes 800 - x, so 100..200 lands on 600..700.
        mirrored->setRotationSkewY(180);
        auto blue = ColorLayer::create({0, 0, 255, 255}, 100, 80);
        blue->setPosition(100, 40); // drawn at 600..700 x 40..120
        mirrored->addChild(blue);
        scene->addChild(mirrored);

        auto counter = Counter::create();
        counter->setSize({66, 42}); // 11 columns of 6, 7 rows of 6
        counter->setPosition(500, 250);
        scene->addChild(counter);

        // The renderer has to be in place before the tick that draws the scene, and the read-back
        // has to follow that tick.
        Stage::shared().setRenderer(&renderer());
        Stage::shared().start(scene);
        Stage::shared().tick();
        pixels = renderer().readPixels();
        ASSERT_EQ(pixels.width, int(windowSize().width));
        ASSERT_EQ(pixels.height, int(windowSize().height));
    }

    // Also runs after a skipped or failed SetUp, so it must not touch the window. The picture
    // cache is shared by the whole process and is emptied here to keep one test's entries out of
    // the next.
    void TearDown() override {
        kestrel::PictureCache::shared().removeAll();
        SdlTest::TearDown();
    }

    Color4 pixel(float x, float y) const { return at(pixels, x, y); }
    // In window pixels, with row 0 at the top. At 1200 x 720 the design point (100, 380) is read
    // from column 150, row 150.
    kestrel_sdl::Pixels pixels;
};

// The samples lie 4 points inside or outside the edges, which leaves room for edge pixels blurred
// by stretching.
TEST_P(SceneScreenshot, RealPictureIsDrawnWhereTheSpriteStands) {
    EXPECT_PRED2(near, pixel(100, 380), (Color4{255, 0, 0, 255}));
    EXPECT_PRED2(near, pixel(84, 364), (Color4{255, 0, 0, 255}));
    EXPECT_PRED2(near, pixel(116, 396), (Color4{255, 0, 0, 255}));
    for (auto [x, y] : {std::pair{76.0f, 380.0f}, {124.0f, 380.0f}, {100.0f, 356.0f}, {100.0f, 404.0f}})
        EXPECT_PRED2(near, pixel(x, y), kBlack) << x << "," << y;
}

TEST_P(SceneScreenshot, MissingPictureIsAnOutlinedBoxInItsNamesColour) {
    // The colour follows the frame's name, while isMissing below is asked about the sheet's path.
    const Color4 fill = placeholderColor("tank_hull.png");
    EXPECT_PRED2(near, pixel(300, 300), fill);
    EXPECT_PRED2(near, pixel(276, 286), fill);
    EXPECT_PRED2(near, pixel(324, 314), fill);
    const Color4 edge{Color4{uint8_t(fill.r / 2), uint8_t(fill.g / 2), uint8_t(fill.b / 2), 255}};
    // Column 270 at 800 wide and 405 at 1200 wide, the box's first in both. At 1000 wide the edge
    // falls on 337.5, inside a pixel, hence a wider tolerance than near's 8.
    EXPECT_PRED3(nearWithin, pixel(270.2f, 300), edge, 24);
    EXPECT_PRED3(nearWithin, pixel(300, 319.8f), edge, 24);
    EXPECT_PRED2(near, pixel(266, 300), kBlack);
    EXPECT_PRED2(near, pixel(300, 324), kBlack);
    EXPECT_TRUE(renderer().isMissing("sdl/absent_sheet.png"));
    EXPECT_FALSE(renderer().isMissing("sdl/red40.png"));
}

TEST_P(SceneScreenshot, MirroredLayerDrawsItsContentAtTheOtherSide) {
    EXPECT_PRED2(near, pixel(650, 80), (Color4{0, 0, 255, 255}));
    EXPECT_PRED2(near, pixel(604, 44), (Color4{0, 0, 255, 255}));
    EXPECT_PRED2(near, pixel(696, 116), (Color4{0, 0, 255, 255}));
    EXPECT_PRED2(near, pixel(596, 80), kBlack);
    EXPECT_PRED2(near, pixel(704, 80), kBlack);
    // Where the layer would be without the mirroring.
    EXPECT_PRED2(near, pixel(150, 80), kBlack);
}

TEST_P(SceneScreenshot, DigitsWithoutTheirAtlasAreDrawnInTheBitmapFont) {
    // "42" is 11 columns (5 + gap + 5) by 7 rows; here each cell is 6 x 6 points.
    auto lit = [&](float col, float row) {
        // Samples the middle of a cell, with rows counted from the top while y grows upwards:
        // column 3, row 4 is read at (521, 265).
        return !near(pixel(500 + col * 6 + 3, 250 + 42 - row * 6 - 3), kBlack);
    };
    for (int col = 0; col < 5; ++col)
        EXPECT_TRUE(lit(col, 4)) << "the 4's bar, column " << col;
    for (int col = 6; col < 11; ++col)
        EXPECT_TRUE(lit(col, 6)) << "the 2's base, column " << col;
    for (int row = 0; row < 7; ++row)
        EXPECT_FALSE(lit(5, row)) << "the gap, row " << row;
    EXPECT_FALSE(lit(0, 0)); // the 4's top-left is open
    EXPECT_TRUE(lit(3, 0));  // its stem
    EXPECT_FALSE(lit(6, 0)); // the 2's rounded top
    EXPECT_TRUE(lit(7, 0));
    // One sample per design point, 66 x 42 = 2772 in all, of which more than 693 and fewer than
    // 2079 must be lit. A solid placeholder box or a nearly empty area fails.
    int on = 0, all = 0;
    for (float x = 500.5f; x < 566; x += 1)
        for (float y = 250.5f; y < 292; y += 1, ++all)
            on += !near(pixel(x, y), kBlack);
    EXPECT_GT(on, all / 4);
    EXPECT_LT(on, all * 3 / 4);
}

TEST_P(SceneScreenshot, ScreenshotFileHoldsTheFrame) {
    // The process id keeps test processes running at the same time from writing to the same file.
    auto path =
        std::filesystem::temp_directory_path() / ("kestrel_sdl_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer().saveScreenshot(path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 means bytes in the order red, green, blue, alpha on any machine, the layout the
    // comparison below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, pixels.width);
    EXPECT_EQ(rgba->h, pixels.height);
    kestrel_sdl::Pixels fromFile{rgba->w, rgba->h, {}};
    for (int y = 0; y < rgba->h; ++y) {
        // A surface's rows may be padded, so each starts at a multiple of pitch and only its w * 4
        // bytes are taken, 3200 for a width of 800.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        fromFile.rgba.insert(fromFile.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);
    // PNG is lossless, so the match must be exact, alpha included.
    EXPECT_EQ(fromFile.rgba, pixels.rgba);
    EXPECT_FALSE(renderer().saveScreenshot("/nonexistent-dir/shot.png"));
}

// The sizes cover no scaling, 1.5 times both ways, and 1.25 times across only, which would expose
// a mix-up of the two scales.
INSTANTIATE_TEST_SUITE_P(WindowSizes, SceneScreenshot,
                         ::testing::Values(Setup{{800, 480}, true}, Setup{{1200, 720}, true},
                                           Setup{{1000, 480}, true}, Setup{{800, 480}, false},
                                           Setup{{1000, 480}, false}),
                         [](const auto& info) {
                             const Setup& s = info.param;
                             // Test names must be unique and made of letters, digits and
                             // underscores. The size alone would repeat, as 800x480 runs with both
                             // renderers.
                             return std::to_string(int(s.window.width)) + "x" +
                                    std::to_string(int(s.window.height)) +
                                    (s.software ? "_software" : "_accelerated");
                         });
