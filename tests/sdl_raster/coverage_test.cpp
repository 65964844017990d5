// Which pixels a turned quad fills: those whose centres lie inside it, and where quads or triangles
// meet, each pixel once.
#include "canvas.h"
#include "render/raster/textured_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using namespace rastertest;
using kestrel_sdl::raster::fillQuad;
using kestrel_sdl::raster::fillTriangle;
using kestrel_sdl::raster::Point;

// Signed distances of p from each edge of the convex polygon c (positive inside).
template <int N> void edgeDistances(const Point (&c)[N], double px, double py, double (&d)[N]) {
    double area = 0;
    for (int i = 0; i < N; ++i)
        area += double(c[i].x) * c[(i + 1) % N].y - double(c[(i + 1) % N].x) * c[i].y;
    const double side = area > 0 ? 1 : -1;
    for (int i = 0; i < N; ++i) {
        const Point a = c[i], b = c[(i + 1) % N];
        const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
        d[i] = side * (ex * (py - a.y) - ey * (px - a.x)) / std::hypot(ex, ey);
    }
}

// Pixels that differ from an exact inside test on their centres, leaving out centres within a
// hundredth of a pixel of an edge (corners snap to 1/256 pixel; ties are the next test's).
int mismatches(const Canvas& canvas, const Point (&c)[4], std::uint32_t filled) {
    int bad = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            double d[4];
            edgeDistances(c, x + 0.5, y + 0.5, d);
            const double nearest = std::min({d[0], d[1], d[2], d[3]});
            if (std::fabs(nearest) < 0.01) continue;
            bad += (nearest > 0) != (canvas.at(x, y) == filled);
        }
    return bad;
}

// The game's order: bottom-left, bottom-right, top-right, top-left, rows downwards.
void turnedRect(float cx, float cy, float hw, float hh, float degrees, Point (&c)[4]) {
    const double a = degrees * 3.14159265358979 / 180, ca = std::cos(a), sa = std::sin(a);
    const float xs[4] = {-hw, hw, hw, -hw}, ys[4] = {hh, hh, -hh, -hh};
    for (int i = 0; i < 4; ++i)
        c[i] = {float(cx + xs[i] * ca - ys[i] * sa), float(cy + xs[i] * sa + ys[i] * ca)};
}

TEST(RasterCoverage, TurnedQuadsFillThePixelsWhoseCentresLieInside) {
    struct Case {
        float degrees, hw, hh, cx, cy;
    };
    const Case cases[] = {
        {0, 10, 6, 32, 30},
        {0, 10.3f, 6.7f, 31.37f, 30.81f},
        {15, 10, 6, 31.37f, 30.81f},
        {30, 3, 17, 31.1f, 33.9f},
        {45, 12.5f, 12.5f, 32, 32},
        {60, 20, 2.2f, 30.6f, 31.2f},
        {90, 7.25f, 9.5f, 32.5f, 32.5f},
        {137, 14, 9, 28.4f, 35.3f},
        {200, 0.8f, 25, 33.3f, 29.9f},
        {333, 40, 30, 20, 50},             // far past the target's edges
        {-10, -12, 7, 32.2f, 31.7f},       // mirrored: corners run the other way round
        {72.5f, 1.5f, 1.2f, 10.6f, 50.2f}, // smaller than a few pixels
    };
    for (const Case& k : cases) {
        Canvas canvas(64, 64);
        Picture white(4, 4, kWhite);
        Point c[4];
        turnedRect(k.cx, k.cy, k.hw, k.hh, k.degrees, c);
        const Point texels[4] = {{3, 6}, {7, 6}, {7, 2}, {3, 2}};
        fillQuad(canvas.target(), canvas.all(), c, texels, white.shading());
        EXPECT_EQ(mismatches(canvas, c, kWhite), 0) << k.degrees << " degrees, " << k.hw << " x " << k.hh;
        EXPECT_EQ(canvas.count(kWhite) + canvas.count(kBlack), 64 * 64) << k.degrees;
        EXPECT_TRUE(canvas.ringIntact()) << k.degrees;
    }
}

// Each cover adds 1 to red, green and blue: a pixel filled twice shows 2, one missed 0.
constexpr std::uint32_t kOnce = 0xff010101u;

Shading counting(const Picture& p) { return p.shading(kWhite, Blend::kAdd); }

TEST(RasterCoverage, QuadsSharingEdgesFillEachPixelOnce) {
    // Jittered grids over 4..60, the outline fixed; jitter in 1/256 pixel (edges through pixel
    // centres at every turn) and in halves (corners on centres and between them).
    for (const float grain : {1.0f / 256, 0.5f}) {
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> jitter(-int(2.5f / grain), int(2.5f / grain));
        constexpr int kCells = 7;
        Point v[kCells + 1][kCells + 1];
        for (int j = 0; j <= kCells; ++j)
            for (int i = 0; i <= kCells; ++i) {
                const bool edge = i == 0 || j == 0 || i == kCells || j == kCells;
                v[j][i] = {4 + i * 8.0f + (edge ? 0 : jitter(rng) * grain),
                           4 + j * 8.0f + (edge ? 0 : jitter(rng) * grain)};
            }
        Canvas canvas(64, 64);
        Picture one(2, 2, kOnce);
        const Point texels[4] = {{3, 4}, {5, 4}, {5, 2}, {3, 2}};
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i) {
                const Point c[4] = {v[j + 1][i], v[j + 1][i + 1], v[j][i + 1], v[j][i]};
                fillQuad(canvas.target(), canvas.all(), c, texels, counting(one));
            }
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= 4 && x < 60 && y >= 4 && y < 60;
                ASSERT_EQ(canvas.at(x, y), inside ? kOnce : kBlack) << x << "," << y << " grain " << grain;
            }
    }
}

TEST(RasterCoverage, TurnedGridsOfParallelogramsFillEachPixelOnce) {
    // Rig parts and particles are parallelograms, filled whole rather than as two triangles; a
    // lattice of them, corners on whole and half pixels (edges through centres) and anywhere.
    struct Lattice {
        Point origin, across, down;
    };
    const Lattice lattices[] = {{{20, 4}, {6.5f, 2}, {-2, 6.5f}},
                                {{21.3f, 3.7f}, {7.31f, 1.93f}, {-1.71f, 6.62f}},
                                {{8, 8}, {8, 0}, {0, 8}},
                                {{40, 5}, {-6.5f, 3.5f}, {3, 7}}}; // corners the other way round
    constexpr int kCells = 5;
    for (const Lattice& g : lattices) {
        Canvas canvas(64, 64);
        Picture one(2, 2, kOnce);
        const Point texels[4] = {{3, 4}, {5, 4}, {5, 2}, {3, 2}};
        auto corner = [&](int i, int j) {
            return Point{g.origin.x + i * g.across.x + j * g.down.x,
                         g.origin.y + i * g.across.y + j * g.down.y};
        };
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i) {
                const Point c[4] = {corner(i, j + 1), corner(i + 1, j + 1), corner(i + 1, j), corner(i, j)};
                fillQuad(canvas.target(), canvas.all(), c, texels, counting(one));
            }
        const Point hull[4] = {corner(0, kCells), corner(kCells, kCells), corner(kCells, 0), corner(0, 0)};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const std::uint32_t p = canvas.at(x, y);
                ASSERT_TRUE(p == kBlack || p == kOnce) << "filled twice at " << x << "," << y;
                double d[4];
                edgeDistances(hull, x + 0.5, y + 0.5, d);
                if (std::min({d[0], d[1], d[2], d[3]}) > 0.01) {
                    ASSERT_EQ(p, kOnce) << "missed at " << x << "," << y;
                }
            }
    }
}

TEST(RasterCoverage, TrianglesOfAFanFillEachPixelOnce) {
    // Around a centre on a pixel centre, so that several edges run through centres.
    Canvas canvas(64, 64);
    Picture one(2, 2, kOnce);
    const Point centre{32.5f, 31.5f};
    constexpr int kSpokes = 9;
    Point rim[kSpokes];
    for (int i = 0; i < kSpokes; ++i) {
        const double a = i * 2 * 3.14159265358979 / kSpokes;
        rim[i] = {float(32 + 25 * std::cos(a)), float(32 + 27 * std::sin(a))};
    }
    const Point texels[3] = {{3, 2}, {4, 2}, {4, 3}};
    for (int i = 0; i < kSpokes; ++i) {
        const Point c[3] = {centre, rim[i], rim[(i + 1) % kSpokes]};
        fillTriangle(canvas.target(), canvas.all(), c, texels, counting(one));
    }
    int inside = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint32_t p = canvas.at(x, y);
            ASSERT_TRUE(p == kBlack || p == kOnce) << "filled twice at " << x << "," << y;
            double d[kSpokes];
            Point poly[kSpokes];
            std::copy(rim, rim + kSpokes, poly);
            edgeDistances(poly, x + 0.5, y + 0.5, d);
            if (*std::min_element(d, d + kSpokes) > 0.01) {
                ++inside;
                ASSERT_EQ(p, kOnce) << "missed at " << x << "," << y;
            }
        }
    EXPECT_GT(inside, 1500);
}

} // namespace
