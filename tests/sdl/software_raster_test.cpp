// The software renderer's own fill of turned pictures, through SdlRenderer: prepared pictures keep
// their looks, their place in the draw order, clips and blending.
#include "sdl_fixture.h"

#include "kestrel/renderer.h"

#include <cmath>
#include <cstdlib>
#include <vector>

using kestrel::Color4;
using kestrel::DrawQuad;
using kestrel_sdl::Pixels;
using sdltest::near;
using sdltest::quadAt;

namespace {

constexpr Color4 kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kNavy{0, 0, 120, 255};

class SoftwareRasterTest : public sdltest::SdlTest {
protected:
    void SetUp() override {
        sdltest::SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // SDL's own triangles, kept to compare, copy a quarter-turned quad as if it were upright.
        const char* v = std::getenv("KESTREL_RASTER");
        if (v && v[0] == '0') GTEST_SKIP() << "KESTREL_RASTER=0: SDL fills turned pictures";
        // quadrants40.png (rows downwards): red | green over blue | white.
        renderer().preparePictures({"sdl/quadrants40.png", "sdl/red40.png"});
    }

    Pixels frame(const std::vector<DrawQuad>& quads, const kestrel::Rect* clip = nullptr) {
        renderer().beginFrame();
        renderer().drawQuad(quadAt(0, 0, 800, 480, kNavy));
        if (clip) renderer().pushClip(*clip);
        for (const DrawQuad& q : quads)
            renderer().drawQuad(q);
        if (clip) renderer().popClip();
        renderer().endFrame();
        return renderer().readPixels();
    }

    // The picture as a square of side 2 * half centred on (cx, cy), turned by degrees anticlockwise.
    static DrawQuad turned(const char* texture, float cx, float cy, float half, float degrees,
                           Color4 c = kWhite) {
        DrawQuad q = quadAt(0, 0, 0, 0, c);
        q.texture = texture;
        const float a = degrees * 3.14159265f / 180, ca = std::cos(a), sa = std::sin(a);
        const float xs[4] = {-half, half, half, -half}, ys[4] = {-half, -half, half, half};
        for (int i = 0; i < 4; ++i)
            q.corners[i] = {cx + xs[i] * ca - ys[i] * sa, cy + xs[i] * sa + ys[i] * ca};
        return q;
    }
};

TEST_F(SoftwareRasterTest, TurnedPicturesShowTheirQuartersWhereTheyTurnTo) {
    // A quarter of a turn and an eighth: the red top-left quarter comes to the left, the green
    // top-right to the top, and so on.
    for (const float degrees : {45.0f, 90.0f, 30.0f}) {
        Pixels px = frame({turned("sdl/quadrants40.png", 400, 240, 100, degrees)});
        auto along = [&](float dx, float dy) {
            const float a = degrees * 3.14159265f / 180;
            return at(px, 400 + dx * std::cos(a) - dy * std::sin(a),
                      240 + dx * std::sin(a) + dy * std::cos(a));
        };
        EXPECT_PRED2(near, along(-50, 50), kRed) << degrees;
        EXPECT_PRED2(near, along(50, 50), kGreen) << degrees;
        EXPECT_PRED2(near, along(-50, -50), kBlue) << degrees;
        EXPECT_PRED2(near, along(50, -50), kWhite) << degrees;
        EXPECT_PRED2(near, along(0, 120), kNavy) << degrees;
        EXPECT_PRED2(near, along(-120, 0), kNavy) << degrees;
    }
    // Not handed to SDL's triangles.
    renderer().beginFrame();
    renderer().drawQuad(turned("sdl/quadrants40.png", 400, 240, 100, 45));
    renderer().endFrame();
    EXPECT_EQ(renderer().lastFrameStats().batches, 0);
}

TEST_F(SoftwareRasterTest, TurnedPicturesKeepTheDrawOrderClipsAndBlending) {
    // Under a red square drawn after it, over the background drawn before it.
    DrawQuad over = quadAt(380, 220, 40, 40, kRed);
    Pixels px = frame({turned("sdl/quadrants40.png", 400, 240, 100, 30), over});
    EXPECT_PRED2(near, at(px, 400, 240), kRed);
    EXPECT_PRED2(near, at(px, 460, 280), kGreen);

    // Cut by a clip to its right half.
    const kestrel::Rect rightHalf(400, 0, 400, 480);
    px = frame({turned("sdl/quadrants40.png", 400, 240, 100, 45)}, &rightHalf);
    EXPECT_PRED2(near, at(px, 460, 240), kWhite);
    EXPECT_PRED2(near, at(px, 340, 240), kNavy) << "the red quarter is cut off";

    // Added onto navy, and tinted half transparent.
    DrawQuad added = turned("sdl/red40.png", 200, 240, 60, 20);
    added.additive = true;
    px = frame({added, turned("sdl/red40.png", 600, 240, 60, 20, {255, 255, 255, 128})});
    EXPECT_PRED3(sdltest::nearWithin, at(px, 200, 240), (Color4{255, 0, 120, 255}), 3);
    EXPECT_PRED3(sdltest::nearWithin, at(px, 600, 240), (Color4{128, 0, 60, 255}), 3);
}

} // namespace
