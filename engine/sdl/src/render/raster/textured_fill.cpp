#include "render/raster/textured_fill.h"

#include "render/raster/texel_blend.h"

#include <algorithm>
#include <cmath>

namespace kestrel_sdl::raster {

namespace {

using i64 = std::int64_t;

constexpr int kSubBits = 8; // corners snap to 1/256 pixel
constexpr i64 kOne = i64(1) << kSubBits, kHalf = kOne / 2;
// Targets and clips are taken within this; corners farther than kGuard beyond the clip are cut off
// first. Both keep the exact edge arithmetic inside 64 bits.
constexpr int kMaxSide = 1 << 14;
constexpr double kGuard = 1024;
// Texel coordinates in 16.16 fixed point; kept within these, sums over a row stay inside 64 bits.
constexpr double kFix = 65536;
constexpr double kMaxTexel = double(i64(1) << 46), kMaxStep = double(i64(1) << 30);

struct Fixed {
    i64 x, y;
};

struct Map { // u = x * dx + y * dy + at0, in texels, for the pixel point (x, y)
    double dx, dy, at0;
};

i64 floorDiv(i64 n, i64 d) { // d > 0
    i64 q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

// The first row whose centre lies at or below y (fixed point).
int rowAtOrBelow(i64 y) { return int(floorDiv(y - kHalf + kOne - 1, kOne)); }

// Row by row down an edge (top above bottom), the first pixel whose centre lies on or right of it,
// in exact integer steps: triangles that share the edge agree on every row.
class EdgeWalk {
public:
    EdgeWalk(Fixed top, Fixed bottom, int row) {
        const i64 dy = bottom.y - top.y, dx = bottom.x - top.x;
        d_ = kOne * dy;
        const i64 n = (top.x - kHalf) * dy + (kOne * row + kHalf - top.y) * dx;
        q_ = floorDiv(n, d_);
        r_ = n - q_ * d_;
        const i64 step = kOne * dx;
        stepQ_ = floorDiv(step, d_);
        stepR_ = step - stepQ_ * d_;
    }
    i64 x() const { return q_ + (r_ != 0); }
    void next() {
        q_ += stepQ_;
        r_ += stepR_;
        if (r_ >= d_) {
            r_ -= d_;
            ++q_;
        }
    }

private:
    i64 d_, q_, r_, stepQ_, stepR_;
};

// v rounded to the nearest whole number (halves to even), for |v| under 2^51: cheaper than llround,
// and called for every row.
i64 nearest(double v) {
    constexpr double kMagic = 6755399441055744.0; // 1.5 * 2^52
    return i64((v + kMagic) - kMagic);
}

i64 toFixed(double v, double limit) { return nearest(std::clamp(v * kFix, -limit, limit)); }

// A row of n pixels from dst on; texel coordinates (16.16) starting at u, v, stepping du, dv.
template <Blend B, Tint T>
void span(std::uint32_t* dst, int n, i64 u, i64 v, i64 du, i64 dv, const Shading& s) {
    // Copied out: the stores below could otherwise be taken to change them.
    const std::uint32_t* const texels = s.texels.pixels;
    const i64 pitch = s.texels.pitch;
    const std::uint32_t tint = s.tint;
    std::uint32_t* const end = dst + n;
    const i64 ul = u + du * (n - 1), vl = v + dv * (n - 1);
    const i64 x0 = s.source.x0, x1 = s.source.x1 - 1, y0 = s.source.y0, y1 = s.source.y1 - 1;
    // Along a row the texel coordinates run straight, so its two ends bound all of them.
    if (std::min(u, ul) >> 16 >= x0 && std::max(u, ul) >> 16 <= x1 && std::min(v, vl) >> 16 >= y0 &&
        std::max(v, vl) >> 16 <= y1) {
        // All inside the texture (under 2^15 texels a side), so 32 bits hold them; the steps wrap
        // only past the row's end.
        std::uint32_t uu = std::uint32_t(u), vv = std::uint32_t(v);
        const std::uint32_t su = std::uint32_t(du), sv = std::uint32_t(dv);
        for (; dst != end; ++dst, uu += su, vv += sv)
            put<B, T>(texels[i64(vv >> 16) * pitch + (uu >> 16)], tint, dst);
    } else {
        for (; dst != end; ++dst, u += du, v += dv)
            put<B, T>(texels[std::clamp(v >> 16, y0, y1) * pitch + std::clamp(u >> 16, x0, x1)], tint, dst);
    }
}

using SpanFn = void (*)(std::uint32_t*, int, i64, i64, i64, i64, const Shading&);

SpanFn spanFor(const Shading& s) {
    const Tint t = tintOf(s.tint);
    if (s.blend == Blend::kAdd)
        return t == Tint::kNone    ? span<Blend::kAdd, Tint::kNone>
               : t == Tint::kAlpha ? span<Blend::kAdd, Tint::kAlpha>
                                   : span<Blend::kAdd, Tint::kFull>;
    return t == Tint::kNone    ? span<Blend::kOver, Tint::kNone>
           : t == Tint::kAlpha ? span<Blend::kOver, Tint::kAlpha>
                               : span<Blend::kOver, Tint::kFull>;
}

struct Fill {
    const Target& target;
    const Box& clip;
    const Shading& shading;
    Map mu, mv;
    SpanFn fn;

    void row(int y, i64 xl, i64 xr) const {
        xl = std::max<i64>(xl, clip.x0);
        xr = std::min<i64>(xr, clip.x1);
        if (xl >= xr) return;
        const double cx = double(xl) + 0.5, cy = double(y) + 0.5;
        const i64 u = toFixed(mu.dx * cx + mu.dy * cy + mu.at0, kMaxTexel);
        const i64 v = toFixed(mv.dx * cx + mv.dy * cy + mv.at0, kMaxTexel);
        fn(target.pixels + i64(y) * target.pitch + xl, int(xr - xl), u, v, toFixed(mu.dx, kMaxStep),
           toFixed(mv.dx, kMaxStep), shading);
    }

    // Rows from..to (clipped) between a left and a right edge.
    void part(int from, int to, Fixed lt, Fixed lb, Fixed rt, Fixed rb) const {
        from = std::max(from, clip.y0);
        to = std::min(to, clip.y1);
        if (from >= to) return;
        EdgeWalk left(lt, lb, from), right(rt, rb, from);
        for (int y = from; y < to; ++y, left.next(), right.next())
            row(y, left.x(), right.x());
    }

    void triangle(Fixed a, Fixed b, Fixed c) const {
        if ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y) == 0) return;
        if (b.y < a.y) std::swap(a, b);
        if (c.y < a.y) std::swap(a, c);
        if (c.y < b.y) std::swap(b, c);
        const int y0 = rowAtOrBelow(a.y), y1 = rowAtOrBelow(b.y), y2 = rowAtOrBelow(c.y);
        // The middle corner left of the long edge a-c puts that edge on the right.
        const bool midLeft = (c.x - a.x) * (b.y - a.y) - (b.x - a.x) * (c.y - a.y) > 0;
        if (midLeft) {
            part(y0, y1, a, b, a, c);
            part(y1, y2, b, c, a, c);
        } else {
            part(y0, y1, a, c, a, b);
            part(y1, y2, a, c, b, c);
        }
    }

    // A convex quad in one go: half the rows of its two triangles. False (nothing drawn) for one
    // that is not strictly convex.
    bool convex(const Fixed (&q)[4]) const {
        i64 area = 0;
        int turns = 0, top = 0, bottom = 0;
        for (int i = 0; i < 4; ++i) {
            const Fixed a = q[i], b = q[(i + 1) % 4], c = q[(i + 2) % 4];
            const i64 turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
            turns += turn > 0 ? 1 : turn < 0 ? -1 : 0;
            area += a.x * b.y - b.x * a.y;
            if (q[i].y < q[top].y) top = i;
            if (q[i].y > q[bottom].y) bottom = i;
        }
        if (turns != 4 && turns != -4) return false;
        // Rows run downwards: corners in order run clockwise on the screen when the area is positive,
        // so from the top corner onwards is the right side.
        const int rightStep = area > 0 ? 1 : 3, leftStep = 4 - rightStep;
        int from = std::max(rowAtOrBelow(q[top].y), clip.y0);
        const int to = std::min(rowAtOrBelow(q[bottom].y), clip.y1);
        if (from >= to) return true;
        // Each side's edge that holds row y, from the top corner down.
        auto edgeAt = [&](int y, int step, int& at) {
            while (at != bottom && rowAtOrBelow(q[(at + step) % 4].y) <= y)
                at = (at + step) % 4;
            return EdgeWalk(q[at], q[(at + step) % 4], y);
        };
        int l = top, r = top;
        while (from < to) {
            EdgeWalk left = edgeAt(from, leftStep, l), right = edgeAt(from, rightStep, r);
            const int until =
                std::min({to, rowAtOrBelow(q[(l + leftStep) % 4].y), rowAtOrBelow(q[(r + rightStep) % 4].y)});
            for (; from < until; ++from, left.next(), right.next())
                row(from, left.x(), right.x());
        }
        return true;
    }
};

struct DPoint {
    double x, y;
};

// Keeps the part of polygon in[0..n) where inside(p) holds (one pass of polygon clipping). The
// crossing is worked out from the edge's lower-left end whichever way round it is met, so two
// polygons sharing an edge cut it at the same point.
template <class Inside, class Cross>
int cut(const DPoint* in, int n, DPoint* out, Inside inside, Cross cross) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        DPoint a = in[i], b = in[(i + 1) % n];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out[m++] = a;
        if (ia != ib) {
            if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
            out[m++] = cross(a, b);
        }
    }
    return m;
}

// The triangle cut to box g; returns the corners (up to 7).
int cutToBox(const DPoint* tri, double x0, double y0, double x1, double y1, DPoint* out) {
    DPoint a[8], b[8];
    std::copy(tri, tri + 3, a);
    auto atX = [](double e) {
        return [e](DPoint p, DPoint q) { return DPoint{e, p.y + (q.y - p.y) * ((e - p.x) / (q.x - p.x))}; };
    };
    auto atY = [](double e) {
        return [e](DPoint p, DPoint q) { return DPoint{p.x + (q.x - p.x) * ((e - p.y) / (q.y - p.y)), e}; };
    };
    int n = cut(
        a, 3, b, [&](DPoint p) { return p.x >= x0; }, atX(x0));
    n = cut(
        b, n, a, [&](DPoint p) { return p.x <= x1; }, atX(x1));
    n = cut(
        a, n, b, [&](DPoint p) { return p.y >= y0; }, atY(y0));
    n = cut(
        b, n, a, [&](DPoint p) { return p.y <= y1; }, atY(y1));
    std::copy(a, a + n, out);
    return n;
}

Fixed snap(DPoint p) { return {nearest(p.x * double(kOne)), nearest(p.y * double(kOne))}; }

bool finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

Box meet(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The texel coordinate (one of u, v: pick) across the triangle as a function of the pixel point.
template <class Pick> bool mapOf(const DPoint p[3], const Point t[3], Pick pick, Map& m) {
    const double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, bx = p[2].x - p[0].x, by = p[2].y - p[0].y;
    const double det = ax * by - bx * ay;
    if (det == 0) return false;
    const double du1 = double(pick(t[1])) - pick(t[0]), du2 = double(pick(t[2])) - pick(t[0]);
    m.dx = (du1 * by - du2 * ay) / det;
    m.dy = (du2 * ax - du1 * bx) / det;
    m.at0 = double(pick(t[0])) - m.dx * p[0].x - m.dy * p[0].y;
    return std::isfinite(m.dx) && std::isfinite(m.dy) && std::isfinite(m.at0);
}

// Fills the triangle, whose texel maps are mu and mv.
void fill(const Target& target, const Box& clip, const DPoint p[3], const Shading& shading, const Map& mu,
          const Map& mv) {
    const Box area = meet(meet(clip, {0, 0, target.width, target.height}), {0, 0, kMaxSide, kMaxSide});
    const double minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    const double minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    if (area.empty() || maxX < area.x0 || minX > area.x1 || maxY < area.y0 || minY > area.y1) return;
    Fill f{target, area, shading, mu, mv, spanFor(shading)};
    const double gx0 = area.x0 - kGuard, gy0 = area.y0 - kGuard, gx1 = area.x1 + kGuard,
                 gy1 = area.y1 + kGuard;
    if (minX >= gx0 && maxX <= gx1 && minY >= gy0 && maxY <= gy1) {
        f.triangle(snap(p[0]), snap(p[1]), snap(p[2]));
        return;
    }
    DPoint poly[8];
    const int n = cutToBox(p, gx0, gy0, gx1, gy1, poly);
    for (int i = 1; i + 1 < n; ++i)
        f.triangle(snap(poly[0]), snap(poly[i]), snap(poly[i + 1]));
}

// Checks the inputs and finds the triangle's texel maps; false when there is nothing to draw.
bool prepare(const Target& target, const Point corners[3], const Point texels[3], Shading& s, DPoint p[3],
             Map& mu, Map& mv) {
    if (!target.pixels || !s.texels.pixels) return false;
    const Texels& tx = s.texels;
    if (tx.width > kMaxSide || tx.height > kMaxSide) return false;
    s.source = meet(s.source, {0, 0, std::min(tx.width, tx.pitch), tx.height});
    if (s.source.empty()) return false;
    for (int i = 0; i < 3; ++i) {
        if (!finite(corners[i]) || !finite(texels[i])) return false;
        p[i] = {corners[i].x, corners[i].y};
    }
    return mapOf(
               p, texels, [](const Point& t) { return t.x; }, mu) &&
           mapOf(
               p, texels, [](const Point& t) { return t.y; }, mv);
}

// Opposite sides equal, to well within what a pixel or texel shows.
bool parallelogram(const Point* c) {
    const double dx = (double(c[0].x) + c[2].x) - (double(c[1].x) + c[3].x);
    const double dy = (double(c[0].y) + c[2].y) - (double(c[1].y) + c[3].y);
    return std::fabs(dx) < 1e-3 && std::fabs(dy) < 1e-3;
}

} // namespace

void fillTriangle(const Target& target, const Box& clip, const Point corners[3], const Point texels[3],
                  const Shading& shading) {
    Shading s = shading;
    DPoint p[3];
    Map mu, mv;
    if (!prepare(target, corners, texels, s, p, mu, mv)) return;
    fill(target, clip, p, s, mu, mv);
}

void fillQuad(const Target& target, const Box& clip, const Point corners[4], const Point texels[4],
              const Shading& shading) {
    for (int i = 0; i < 4; ++i)
        if (!finite(corners[i]) || !finite(texels[i])) return; // half a quad would be wrong too
    // Small pictures are asked for whole before the first row needs them: their rows lie far apart in
    // a large page, and waiting for each in turn costs more than the fill.
    if (shading.texels.pixels) {
        const Box b = meet(shading.source, {0, 0, shading.texels.width, shading.texels.height});
        if (!b.empty() && i64(b.x1 - b.x0) * (b.y1 - b.y0) <= 128 * 128)
            for (int y = b.y0; y < b.y1; ++y)
                for (int x = b.x0; x < b.x1; x += 16)
                    __builtin_prefetch(shading.texels.pixels + i64(y) * shading.texels.pitch + x);
    }
    const Point c1[3] = {corners[0], corners[1], corners[2]}, t1[3] = {texels[0], texels[1], texels[2]};
    const Point c2[3] = {corners[0], corners[2], corners[3]}, t2[3] = {texels[0], texels[2], texels[3]};
    if (parallelogram(corners) && parallelogram(texels)) {
        // One texel map holds for the whole quad (as for each of its halves): filled in one go.
        Shading s = shading;
        DPoint p[3];
        Map mu, mv;
        if (!prepare(target, c1, t1, s, p, mu, mv)) return;
        const Box area = meet(meet(clip, {0, 0, target.width, target.height}), {0, 0, kMaxSide, kMaxSide});
        const DPoint far{corners[3].x, corners[3].y};
        bool near = !area.empty();
        for (const DPoint& c : {p[0], p[1], p[2], far})
            near = near && c.x >= area.x0 - kGuard && c.x <= area.x1 + kGuard && c.y >= area.y0 - kGuard &&
                   c.y <= area.y1 + kGuard;
        const Fill f{target, area, s, mu, mv, spanFor(s)};
        const Fixed q[4] = {snap(p[0]), snap(p[1]), snap(p[2]), snap(far)};
        if (near && f.convex(q)) return;
    }
    fillTriangle(target, clip, c1, t1, shading);
    fillTriangle(target, clip, c2, t2, shading);
}

} // namespace kestrel_sdl::raster
