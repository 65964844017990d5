// The design stretched over the window or kept to its shape with borders, at three window sizes:
// a touch lands on the design point drawn under it, and the borders stay black.
#include "controls_fixture.h"
#include "kestrel_sdl/view_fit.h"

using controlstest::ControlsTest;

namespace {

struct FitCase {
    int w, h;
    bool keep;
    kestrel::Vec2 px, design;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h << (c.keep ? " kept" : " stretched") << " at " << c.px.x << "," << c.px.y;
}

const FitCase kCases[] = {
    // Wider than the design: stretched sideways, or 100 px borders left and right.
    {1000, 480, false, {500, 240}, {400, 240}},
    {1000, 480, false, {1000, 480}, {800, 0}},
    {1000, 480, false, {100, 0}, {80, 480}},
    {1000, 480, true, {500, 240}, {400, 240}},
    {1000, 480, true, {100, 0}, {0, 480}},
    {1000, 480, true, {900, 480}, {800, 0}},
    {1000, 480, true, {50, 240}, {-50, 240}}, // on the border: off the design, touching nothing
    // Taller: 60 px borders above and below.
    {800, 600, false, {400, 300}, {400, 240}},
    {800, 600, false, {0, 60}, {0, 432}},
    {800, 600, true, {0, 60}, {0, 480}},
    {800, 600, true, {800, 540}, {800, 0}},
    {800, 600, true, {400, 300}, {400, 240}},
    // The design's own shape, twice the size: both fits agree.
    {1600, 960, false, {400, 240}, {200, 360}},
    {1600, 960, true, {400, 240}, {200, 360}},
    {1600, 960, true, {1600, 960}, {800, 0}},
};

class Fit : public ControlsTest, public ::testing::WithParamInterface<FitCase> {};

} // namespace

TEST_P(Fit, MouseAndFingerLandOnTheDesignPointUnderThem) {
    const FitCase& c = GetParam();
    window->setKeepAspect(c.keep);
    resized(c.w, c.h);
    mouseButton(SDL_BUTTON_LEFT, true, int(c.px.x), int(c.px.y));
    finger(SDL_FINGERDOWN, 1, c.px.x / c.w, c.px.y / c.h);
    const auto seen = take();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], controlstest::touchText("down", 0, c.design.x, c.design.y));
    EXPECT_EQ(seen[1], controlstest::touchText("down", 10, c.design.x, c.design.y));
}

INSTANTIATE_TEST_SUITE_P(ThreeSizes, Fit, ::testing::ValuesIn(kCases));

TEST(ViewFit, BordersAreWholePixelsAndCentred) {
    const kestrel_sdl::ViewFit fit{{1001, 600}, {800, 480}, true};
    const kestrel::Rect vp = fit.viewport();
    EXPECT_EQ(vp.size.width, 1000);
    EXPECT_EQ(vp.size.height, 600);
    EXPECT_EQ(vp.origin.x, 0);
    EXPECT_EQ(vp.origin.y, 0);
    const kestrel_sdl::ViewFit stretched{{1001, 600}, {800, 480}, false};
    EXPECT_EQ(stretched.viewport().size.width, 1001);
}

class BorderedPicture : public ControlsTest {
    kestrel::Size windowSize() const override { return {1000, 480}; }
};

TEST_F(BorderedPicture, KeepsItsShapeBetweenBlackBorders) {
    window->setKeepAspect(true);
    auto& r = window->renderer();
    r.setClearColor({200, 40, 40, 255});
    r.beginFrame();
    r.endFrame();
    const kestrel_sdl::Pixels px = r.readPixels();
    ASSERT_EQ(px.width, 1000);
    auto at = [&](int x, int y) { return px.rgba[(std::size_t(y) * px.width + x) * 4]; };
    EXPECT_EQ(at(50, 240), 0) << "left border";
    EXPECT_EQ(at(950, 240), 0) << "right border";
    EXPECT_EQ(at(101, 240), 200) << "the picture";
    EXPECT_EQ(at(898, 240), 200);
    window->setKeepAspect(false);
    r.beginFrame();
    r.endFrame();
    EXPECT_EQ(r.readPixels().rgba[(240 * 1000 + 50) * 4], 200) << "stretched, the picture fills the window";
}
