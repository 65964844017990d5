// Large quads of opaque pictures are written without blending by the accelerated renderer: the
// pixels are what blending gives, translucent pictures and faded or added quads still blend or add,
// and small opaque quads stay in the batch.
#include "sdl_fixture.h"

#include "kestrel/renderer.h"

#include <string>
#include <vector>

using kestrel::Color4;
using kestrel::DrawQuad;
using kestrel_sdl::Pixels;
using sdltest::near;
using sdltest::nearWithin;
using sdltest::pictureAt;
using sdltest::quadAt;

namespace {

constexpr Color4 kBlue{0, 0, 200, 255};
constexpr Color4 kRed{255, 0, 0, 255};

class OpaqueDrawTest : public sdltest::SdlTest, public ::testing::WithParamInterface<bool> {
protected:
    bool software() const override { return false; }

    void SetUp() override {
        sdltest::SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Prepared pictures share an atlas page; the rest have textures of their own.
        if (GetParam()) renderer().preparePictures({"sdl/red40.png", "sdl/red40_hole.png"});
    }
};

TEST_P(OpaqueDrawTest, WrittenPicturesLookAsBlendedOnes) {
    // Over blue: red40_hole.png is red with one clear pixel (column 30, row 10 of 40), drawn nine
    // times its size (360 x 360 px) so that an output pixel's middle falls on the clear one's.
    DrawQuad hole = pictureAt("sdl/red40_hole.png", 20, 40, 360, 360);
    DrawQuad opaque = pictureAt("sdl/red40.png", 440, 40, 300, 300);
    Pixels px = frame({quadAt(0, 0, 800, 480, kBlue), hole, opaque});
    EXPECT_PRED2(near, at(px, 20 + 274, 400 - 94), kBlue) << "the clear pixel of a translucent picture";
    EXPECT_PRED2(near, at(px, 20 + 180, 220), kRed);
    EXPECT_PRED2(near, at(px, 590, 190), kRed);
    EXPECT_PRED2(near, at(px, 410, 190), kBlue) << "between the two";

    // Faded, an opaque picture blends; added, it adds.
    DrawQuad faded = pictureAt("sdl/red40.png", 20, 40, 300, 300, {255, 255, 255, 128});
    DrawQuad added = pictureAt("sdl/red40.png", 440, 40, 300, 300);
    added.additive = true;
    px = frame({quadAt(0, 0, 800, 480, kBlue), faded, added});
    EXPECT_PRED3(nearWithin, at(px, 170, 190), (Color4{128, 0, 100, 255}), 6) << "faded";
    EXPECT_PRED3(nearWithin, at(px, 590, 190), (Color4{255, 0, 200, 255}), 6) << "added";

    // Turned a quarter and an eighth, the picture still covers only its own corners.
    DrawQuad turned = pictureAt("sdl/red40.png", 0, 0, 0, 0);
    turned.corners[0] = {400, 40};
    turned.corners[1] = {600, 240};
    turned.corners[2] = {400, 440};
    turned.corners[3] = {200, 240};
    px = frame({quadAt(0, 0, 800, 480, kBlue), turned});
    EXPECT_PRED2(near, at(px, 400, 240), kRed);
    EXPECT_PRED2(near, at(px, 230, 60), kBlue);
    EXPECT_PRED2(near, at(px, 570, 420), kBlue);
}

TEST_P(OpaqueDrawTest, OnlyLargeOpaqueQuadsEndTheBatch) {
    if (window->isSoftware()) GTEST_SKIP() << "no accelerated renderer here";
    std::vector<DrawQuad> small;
    for (int i = 0; i < 40; ++i)
        small.push_back(pictureAt(i % 2 ? "sdl/red40.png" : "sdl/red40_hole.png", float(i % 10) * 50,
                                  float(i / 10) * 50, 40, 40));
    frame(small);
    EXPECT_EQ(renderer().lastFrameStats().batches, GetParam() ? 1 : 40)
        << "small opaque quads are blended with the rest";

    // A background, a translucent picture over it, then a large opaque one: written, blended, written.
    frame({pictureAt("sdl/red40.png", 0, 0, 800, 480), pictureAt("sdl/red40_hole.png", 100, 100, 300, 300),
           pictureAt("sdl/red40.png", 450, 100, 300, 300)});
    EXPECT_EQ(renderer().lastFrameStats().batches, 3);
}

INSTANTIATE_TEST_SUITE_P(Pictures, OpaqueDrawTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? "prepared" : "alone";
                         });

} // namespace
