// Upright stretches with smooth filtering: each pixel weighs the texels around its centre.
#include "canvas.h"
#include "render/raster/upright_smooth.h"

#include <gtest/gtest.h>

namespace {

using namespace rastertest;
using kestrel_sdl::raster::fillUprightSmooth;

Box pictureBox(const Picture& p) {
    return {Picture::x0, Picture::y0, Picture::x0 + p.width(), Picture::y0 + p.height()};
}

TEST(RasterSmoothStretch, AtItsOwnSizeAPictureIsCopiedTexelForTexel) {
    Picture picture(5, 3, 0);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 5; ++i)
            picture.texel(i, j) = 0xff000000u | std::uint32_t(0x102030 * (j * 5 + i + 1));
    Canvas canvas(12, 8);
    fillUprightSmooth(canvas.target(), canvas.all(), {4, 2, 9, 5}, pictureBox(picture), picture.shading());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 4 && x < 9 && y >= 2 && y < 5;
            EXPECT_EQ(canvas.at(x, y), inside ? picture.texel(x - 4, y - 2) : kBlack) << x << "," << y;
        }
}

TEST(RasterSmoothStretch, StretchedTexelsBlendIntoEachOther) {
    // Black | white stretched four times: pixel i's centre lies (2i + 1) / 8 - 1/2 texels along, the
    // edge texels standing beyond the ends; weights in 1/256.
    Picture picture(2, 1, kBlack);
    picture.texel(1, 0) = kWhite;
    Canvas canvas(8, 1, 0xff0000ffu);
    fillUprightSmooth(canvas.target(), canvas.all(), {0, 0, 8, 1}, pictureBox(picture), picture.shading());
    const int expected[8] = {0, 0, 31, 95, 159, 223, 255, 255};
    for (int x = 0; x < 8; ++x) {
        const int v = int(canvas.at(x, 0) & 0xff);
        EXPECT_EQ(canvas.at(x, 0), 0xff000000u | std::uint32_t(v) * 0x010101u) << x;
        EXPECT_EQ(v, expected[x]) << x;
    }
}

TEST(RasterSmoothStretch, ClearTexelsLeaveWhatIsBelowAndTintsApply) {
    // Half clear, half opaque white, tinted half-transparent orange, over blue.
    Picture picture(2, 2, 0x00ffffffu);
    picture.texel(1, 0) = picture.texel(1, 1) = kWhite;
    Canvas canvas(16, 4, 0xff0000ffu);
    fillUprightSmooth(canvas.target(), canvas.all(), {0, 0, 16, 4}, pictureBox(picture),
                      picture.shading(0x80ff7f00u));
    EXPECT_EQ(canvas.at(0, 1), 0xff0000ffu);
    // Orange at alpha 128 over blue: red 255 * 128 / 255 = 128, green 127 * 128 / 255 = 63,
    // blue 255 * 127 / 255 = 127.
    EXPECT_EQ(canvas.at(15, 2), 0xff803f7fu);
}

} // namespace
