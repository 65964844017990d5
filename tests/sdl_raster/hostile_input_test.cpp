// Quads off the target, cut by clips, without area, enormous or not numbers at all: nothing is
// written outside the target and clip, nothing read outside the picture, and every call returns.
#include "canvas.h"
#include "render/raster/textured_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace rastertest;
using kestrel_sdl::raster::fillQuad;
using kestrel_sdl::raster::Point;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const Point kWholeTexels[4] = {{3, 6}, {7, 6}, {7, 2}, {3, 2}}; // a 4 x 4 picture

struct Quad {
    const char* what;
    Point c[4];
    int filled; // pixels of the 32 x 32 target filled
};

TEST(RasterHostileInput, OnlyPixelsOfTheTargetAreWritten) {
    const float big = 1e30f;
    const Quad quads[] = {
        {"wholly left of it", {{-50, 20}, {-10, 20}, {-10, 10}, {-50, 10}}, 0},
        {"wholly below it", {{5, 90}, {25, 80}, {30, 60}, {10, 70}}, 0},
        {"across the top-left corner", {{-8, 8}, {8, 8}, {8, -8}, {-8, -8}}, 64},
        {"covering it all", {{-5, 40}, {40, 40}, {40, -5}, {-5, -5}}, 32 * 32},
        {"enormous", {{-big, big}, {big, big}, {big, -big}, {-big, -big}}, 32 * 32},
        {"enormous and turned", {{0, big}, {big, 0}, {0, -big}, {-big, 0}}, 32 * 32},
        {"all corners at one point", {{10, 10}, {10, 10}, {10, 10}, {10, 10}}, 0},
        {"corners on one line", {{1, 1}, {11, 11}, {21, 21}, {31, 31}}, 0},
        {"a corner infinite", {{1, 30}, {kInf, 30}, {30, 1}, {1, 1}}, 0},
        {"a corner not a number", {{1, 30}, {30, 30}, {30, kNaN}, {1, 1}}, 0},
        {"all corners not numbers", {{kNaN, kNaN}, {kNaN, kNaN}, {kNaN, kNaN}, {kNaN, kNaN}}, 0},
        {"far, but finite", {{-3e38f, 16}, {3e38f, 16.5f}, {3e38f, 17.5f}, {-3e38f, 17}}, 32},
    };
    for (const Quad& q : quads) {
        Canvas canvas(32, 32);
        Picture white(4, 4, kWhite);
        fillQuad(canvas.target(), canvas.all(), q.c, kWholeTexels, white.shading());
        EXPECT_TRUE(canvas.ringIntact()) << q.what;
        EXPECT_EQ(canvas.count(kWhite), q.filled) << q.what;
    }
}

TEST(RasterHostileInput, ClipsBoundWhatIsWritten) {
    Picture white(4, 4, kWhite);
    const Point c[4] = {{-5, 40}, {40, 40}, {40, -5}, {-5, -5}};
    struct Clip {
        Box box;
        int filled;
    };
    const Clip clips[] = {{{8, 4, 20, 30}, 12 * 26},
                          {{-10, -10, 5, 5}, 25},
                          {{10, 10, 10, 20}, 0},
                          {{40, 0, 50, 32}, 0},
                          {{20, 20, 10, 10}, 0}};
    for (const Clip& k : clips) {
        Canvas canvas(32, 32);
        fillQuad(canvas.target(), k.box, c, kWholeTexels, white.shading());
        EXPECT_TRUE(canvas.ringIntact());
        EXPECT_EQ(canvas.count(kWhite), k.filled) << k.box.x0 << "," << k.box.y0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (x < k.box.x0 || x >= k.box.x1 || y < k.box.y0 || y >= k.box.y1) {
                    ASSERT_EQ(canvas.at(x, y), kBlack) << x << "," << y;
                }
    }
}

TEST(RasterHostileInput, NoTexelOutsideThePictureIsRead) {
    // Texel coordinates reaching far past the picture's rectangle, and maps squeezing thousands of
    // texels into a pixel: only the picture's own (white) texels show, never the page's magenta.
    Picture white(4, 4, kWhite);
    const Point c[4] = {{2, 29}, {29, 27}, {30, 3}, {4, 2}};
    const Point texelSets[][4] = {
        {{-100, 200}, {300, 150}, {250, -90}, {-40, -60}},
        {{3, 2}, {3e6f, 2}, {3e6f, 3e6f}, {3, 3e6f}},
        {{kNaN, 2}, {7, 2}, {7, 6}, {3, 6}},
        {{5, 4}, {5, 4}, {5, 4}, {5, 4}},
        {{-1e30f, 1e30f}, {1e30f, 1e30f}, {1e30f, -1e30f}, {-1e30f, -1e30f}},
    };
    for (const auto& texels : texelSets) {
        Canvas canvas(32, 32);
        fillQuad(canvas.target(), canvas.all(), c, texels, white.shading());
        EXPECT_EQ(canvas.count(kOutside), 0);
        EXPECT_EQ(canvas.count(kWhite) + canvas.count(kBlack), 32 * 32);
        EXPECT_TRUE(canvas.ringIntact());
    }
    // A source rectangle reaching past the texture is cut to it; an empty one draws nothing.
    Canvas canvas(32, 32);
    Shading s = white.shading();
    s.source = {-50, -50, 500, 500};
    fillQuad(canvas.target(), canvas.all(), c, kWholeTexels, s);
    EXPECT_TRUE(canvas.ringIntact());
    Canvas none(32, 32);
    s.source = {5, 5, 5, 9};
    fillQuad(none.target(), none.all(), c, kWholeTexels, s);
    EXPECT_EQ(none.count(kBlack), 32 * 32);
}

} // namespace
