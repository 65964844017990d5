// The arithmetic of one texel meeting one pixel: tint, then alpha blending or adding, each step's
// product truncated as SDL's own software blitter does.
#include "canvas.h"
#include "render/raster/textured_fill.h"

#include <gtest/gtest.h>

namespace {

using namespace rastertest;
using kestrel_sdl::raster::fillQuad;
using kestrel_sdl::raster::Point;

TEST(RasterBlend, TexelsMeetPixelsAsSdlBlends) {
    struct Case {
        const char* what;
        std::uint32_t texel, tint;
        Blend blend;
        std::uint32_t below, expected;
    };
    const Case cases[] = {
        {"opaque texel replaces", 0xff102030u, kWhite, Blend::kOver, 0xff0000ffu, 0xff102030u},
        {"clear texel leaves", 0x00ffffffu, kWhite, Blend::kOver, 0xff123456u, 0xff123456u},
        {"clear texel, tinted, leaves", 0x00ffffffu, 0xc0ff7f00u, Blend::kOver, 0xff123456u, 0xff123456u},
        // red 255 * 128 / 255 = 128; blue 255 * 127 / 255 = 127; alpha 128 + 255 * 127 / 255 = 255
        {"half red over blue", 0x80ff0000u, kWhite, Blend::kOver, 0xff0000ffu, 0xff80007fu},
        {"half red over nothing", 0x80ff0000u, kWhite, Blend::kOver, 0x00000000u, 0x80800000u},
        {"added", 0xff00c800u, kWhite, Blend::kAdd, 0xff0000c8u, 0xff00c8c8u},
        {"added, each colour at most 255", 0xffffff00u, kWhite, Blend::kAdd, 0xff808080u, 0xffffff80u},
        // 200 * 128 / 255 = 100
        {"added at half alpha", 0x80c80000u, kWhite, Blend::kAdd, 0xff000000u, 0xff640000u},
        {"added keeps the alpha below", 0xff202020u, kWhite, Blend::kAdd, 0x40101010u, 0x40303030u},
        // 255 * 64 / 255 = 64, then 255 * 64 / 255 = 64
        {"added, tint's alpha a quarter", 0xff00ff00u, 0x40ffffffu, Blend::kAdd, 0xff000000u, 0xff004000u},
        {"orange tint on white", kWhite, 0xffff7f00u, Blend::kOver, kBlack, 0xffff7f00u},
        // alpha 255 * 128 / 255 = 128, colours 255 * 128 / 255 = 128
        {"tint's alpha a half", kWhite, 0x80ffffffu, Blend::kOver, kBlack, 0xff808080u},
        // tinted: red 128, green 64 * 127 / 255 = 31, blue 0, alpha 128; then red 128 * 128 / 255 = 64,
        // green 31 * 128 / 255 = 15, blue 255 * 127 / 255 = 127
        {"tint and alpha", 0xff8040c0u, 0x80ff7f00u, Blend::kOver, 0xff0000ffu, 0xff400f7fu},
    };
    for (const Case& c : cases) {
        Canvas canvas(3, 3, c.below);
        Picture picture(1, 1, c.texel);
        const Point corners[4] = {{-1, 4}, {4, 4}, {4, -1}, {-1, -1}};
        const Point texels[4] = {{3, 3}, {4, 3}, {4, 2}, {3, 2}};
        fillQuad(canvas.target(), canvas.all(), corners, texels, picture.shading(c.tint, c.blend));
        EXPECT_EQ(canvas.at(1, 1), c.expected) << c.what << ": got " << std::hex << canvas.at(1, 1);
        EXPECT_EQ(canvas.count(c.expected), 9) << c.what;
    }
}

TEST(RasterBlend, EachPixelTakesTheNearestTexel) {
    // A 4 x 2 picture of distinct texels drawn at twice its size, upside down (corners swapped top
    // for bottom) and offset by a quarter pixel: each pixel shows the texel under its centre.
    Picture picture(4, 2, 0);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i)
            picture.texel(i, j) = 0xff000000u | std::uint32_t(j * 4 + i + 1) * 0x10u;
    Canvas canvas(10, 6);
    const float x0 = 1.25f, y0 = 1.25f;
    const Point corners[4] = {{x0, y0}, {x0 + 8, y0}, {x0 + 8, y0 + 4}, {x0, y0 + 4}};
    const Point texels[4] = {{3, 4}, {7, 4}, {7, 2}, {3, 2}};
    fillQuad(canvas.target(), canvas.all(), corners, texels, picture.shading());
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            const bool inside = cx > x0 && cx < x0 + 8 && cy > y0 && cy < y0 + 4;
            const int i = int((cx - x0) / 2), j = 1 - int((cy - y0) / 2);
            EXPECT_EQ(canvas.at(x, y), inside ? picture.texel(i, j) : kBlack) << x << "," << y;
        }
}

} // namespace
