// Which pictures count as opaque, and which quads of them are written without blending.
#include "render/blend_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using kestrel_sdl::fullyOpaque;
using kestrel_sdl::quadBlendMode;

namespace {

// Checks the two decisions behind drawing without blending: whether a surface has no translucent
// pixel, and which blend mode a quad gets from its additive flag, picture, opacity and corners.
// The surface tests build small SDL surfaces in memory, change one pixel, palette entry or colour
// key, and expect the answer to follow. The quad test runs a table of corner sets made by box. No
// window or renderer is needed, and each surface is freed by its owning pointer.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A w x h surface of the format with every pixel the given colour, then one pixel changed.
Surface filled(Uint32 format, int w, int h, SDL_Color all, int ox = -1, int oy = -1, SDL_Color odd = {}) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 0, format));
    // A failed creation is handed back as null for the caller to report.
    if (!s) return s;
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, all.r, all.g, all.b, all.a));
    // A negative ox, the default, leaves the surface in one colour.
    if (ox >= 0) {
        SDL_Rect one{ox, oy, 1, 1};
        SDL_FillRect(s.get(), &one, SDL_MapRGBA(s->format, odd.r, odd.g, odd.b, odd.a));
    }
    return s;
}

TEST(FullyOpaque, EveryPixelMustBeOpaqueWhateverTheFormat) {
    // An alpha of 254 is the nearest to opaque that 8 bits can hold. In the 4-bit alpha of
    // ARGB4444 it would become 15, the same as 255, so the 16-bit case uses the clear colour
    // instead.
    const SDL_Color solid{200, 40, 10, 255}, faint{200, 40, 10, 254}, clear{200, 40, 10, 0};
    struct Case {
        const char* what;
        Surface surface;
        bool opaque;
    };
    Case cases[] = {
        {"ARGB, all opaque", filled(SDL_PIXELFORMAT_ARGB8888, 30, 20, solid), true},
        {"ABGR, all opaque", filled(SDL_PIXELFORMAT_ABGR8888, 30, 20, solid), true},
        {"ARGB, the last pixel a hair translucent",
         filled(SDL_PIXELFORMAT_ARGB8888, 30, 20, solid, 29, 19, faint), false},
        {"ABGR, the first pixel clear", filled(SDL_PIXELFORMAT_ABGR8888, 30, 20, solid, 0, 0, clear), false},
        {"RGBA, one pixel inside clear", filled(SDL_PIXELFORMAT_RGBA8888, 30, 20, solid, 12, 7, clear),
         false},
        {"ARGB, all clear", filled(SDL_PIXELFORMAT_ARGB8888, 30, 20, clear), false},
        {"one pixel wide, the bottom one translucent",
         filled(SDL_PIXELFORMAT_ARGB8888, 1, 50, solid, 0, 49, faint), false},
        {"three bytes a pixel, no alpha", filled(SDL_PIXELFORMAT_RGB24, 30, 20, solid), true},
        {"four bytes, no alpha", filled(SDL_PIXELFORMAT_RGB888, 30, 20, solid), true},
        {"16 bits, no alpha", filled(SDL_PIXELFORMAT_RGB565, 30, 20, solid), true},
        {"16 bits with alpha, one pixel clear", filled(SDL_PIXELFORMAT_ARGB4444, 30, 20, solid, 3, 3, clear),
         false},
        {"16 bits with alpha, all opaque", filled(SDL_PIXELFORMAT_ARGB4444, 30, 20, solid), true},
    };
    for (Case& c : cases) {
        // Null has to stop the test here: fullyOpaque answers false for it, so a case that expects
        // false would pass without a surface.
        ASSERT_TRUE(c.surface) << c.what << ": " << SDL_GetError();
        EXPECT_EQ(fullyOpaque(c.surface.get()), c.opaque) << c.what;
    }
    EXPECT_FALSE(fullyOpaque(nullptr));
}

TEST(FullyOpaque, PaletteEntriesAndColourKeysCanBeTranslucent) {
    auto paletted = [](Uint8 alphaOfSecond) {
        Surface s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 8, SDL_PIXELFORMAT_INDEX8));
        const SDL_Color colours[2] = {{10, 20, 30, 255}, {90, 90, 90, alphaOfSecond}};
        SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
        // In an 8-bit indexed surface the fill value is a palette index, not a colour: entry 0
        // everywhere, then entry 1 at (5, 6).
        SDL_FillRect(s.get(), nullptr, 0);
        SDL_Rect one{5, 6, 1, 1};
        SDL_FillRect(s.get(), &one, 1);
        return s;
    };
    EXPECT_TRUE(fullyOpaque(paletted(255).get()));
    EXPECT_FALSE(fullyOpaque(paletted(0).get())) << "a pixel of a clear palette entry";

    // A colour key makes that colour clear, in a format without alpha.
    Surface keyed = filled(SDL_PIXELFORMAT_RGB888, 10, 10, {1, 2, 3, 255}, 4, 4, {9, 9, 9, 255});
    SDL_SetColorKey(keyed.get(), SDL_TRUE, SDL_MapRGB(keyed->format, 9, 9, 9));
    EXPECT_FALSE(fullyOpaque(keyed.get()));
    // Replaces the first key. Having a key is not enough to make a surface translucent; some pixel
    // must match it.
    SDL_SetColorKey(keyed.get(), SDL_TRUE, SDL_MapRGB(keyed->format, 200, 200, 200)); // no such pixel
    EXPECT_TRUE(fullyOpaque(keyed.get()));
}

TEST(FullyOpaque, RowPaddingIsNotReadAsPixels) {
    // Rows of 5 opaque pixels, each padded to 8 with clear bytes.
    const int w = 5, h = 4, pitch = 8 * 4;
    // The pitch of 32 bytes is 8 pixels, so each row has 5 used pixels and 3 of padding whose zero
    // alpha would give a wrong answer if it were read.
    std::vector<std::uint32_t> px(static_cast<std::size_t>(pitch / 4 * h), 0u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<std::size_t>(y * pitch / 4 + x)] = 0xff336699u; // ARGB
    // The surface uses the vector's memory without copying it, so px must outlive s, and the write
    // to px below changes the surface too.
    Surface s(SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(s);
    EXPECT_TRUE(fullyOpaque(s.get()));
    // Index 3 * 8 + 4 = 28, which is x 4, y 3; only its alpha changes.
    px[static_cast<std::size_t>(3 * pitch / 4 + 4)] = 0x00336699u; // the last pixel of the last row
    EXPECT_FALSE(fullyOpaque(s.get()));
}

// Corners in output pixels around a w x h rectangle at (x, y), turned by deg about its centre.
std::vector<SDL_FPoint> box(float x, float y, float w, float h, float deg = 0, bool mirrored = false) {
    const float cx = x + w / 2, cy = y + h / 2, r = deg * 3.14159265f / 180;
    const float c = std::cos(r), s = std::sin(r);
    std::vector<SDL_FPoint> p;
    const float local[4][2] = {{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
    for (const auto& l : local) {
        // Negating x keeps the same outline but runs round it the other way, so an area worked out
        // from the corners changes sign. Unmirrored, box(100, 100, 200, 200) gives (100,300),
        // (300,300), (300,100), (100,100).
        const float lx = mirrored ? -l[0] : l[0];
        p.push_back({cx + lx * c - l[1] * s, cy + lx * s + l[1] * c});
    }
    return p;
}

TEST(QuadBlendMode, LargeOpaqueQuadsAreWrittenTheRestBlendedOrAdded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<SDL_FPoint> notANumber = box(0, 0, 300, 300);
    // With good corners this 300 px square would be large enough to be written, so the NaN alone
    // accounts for the blending.
    notANumber[2].x = nan;
    const std::vector<SDL_FPoint> point(4, SDL_FPoint{50, 50});
    struct Case {
        const char* what;
        bool additive, opaquePicture;
        std::uint8_t opacity;
        std::vector<SDL_FPoint> corners;
        SDL_BlendMode expected;
    };
    // Additive wins over everything else, even for a small or translucent quad. Otherwise a quad
    // is written only if its picture is opaque, its opacity is exactly 255 and it is large. The
    // 2000 x 5 bar covers 10000 px, as much as the 100 px square, so length alone does not make it
    // large. The square at -150 has only 50 x 50 px at positive coordinates and is still written:
    // its whole size counts.
    const Case cases[] = {
        {"a background", false, true, 255, box(-10, 0, 820, 210), SDL_BLENDMODE_NONE},
        {"200 px square", false, true, 255, box(100, 100, 200, 200), SDL_BLENDMODE_NONE},
        {"200 px square, turned", false, true, 255, box(100, 100, 200, 200, 37), SDL_BLENDMODE_NONE},
        {"200 px square, mirrored", false, true, 255, box(100, 100, 200, 200, 0, true), SDL_BLENDMODE_NONE},
        {"partly beyond the output", false, true, 255, box(-150, -150, 200, 200), SDL_BLENDMODE_NONE},
        {"a translucent picture", false, false, 255, box(100, 100, 200, 200), SDL_BLENDMODE_BLEND},
        {"faded a little", false, true, 254, box(100, 100, 200, 200), SDL_BLENDMODE_BLEND},
        {"faded out", false, true, 0, box(100, 100, 200, 200), SDL_BLENDMODE_BLEND},
        {"added", true, true, 255, box(100, 100, 200, 200), SDL_BLENDMODE_ADD},
        {"added, translucent", true, false, 128, box(1, 1, 5, 5), SDL_BLENDMODE_ADD},
        {"100 px square: small", false, true, 255, box(100, 100, 100, 100), SDL_BLENDMODE_BLEND},
        {"a long thin bar: small", false, true, 255, box(0, 100, 2000, 5), SDL_BLENDMODE_BLEND},
        {"no area", false, true, 255, point, SDL_BLENDMODE_BLEND},
        {"a corner not a number", false, true, 255, notANumber, SDL_BLENDMODE_BLEND},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quadBlendMode(c.additive, c.opaquePicture, c.opacity, c.corners.data()), c.expected)
            << c.what;
}

} // namespace
