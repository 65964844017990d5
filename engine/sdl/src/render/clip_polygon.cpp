/*
 * Cuts a small convex polygon to a rectangle by clipping it against one side after another. Each
 * pass reads one buffer and writes the other, and new corners get position and texture coordinates
 * by the same linear step.
 */
#include "render/clip_polygon.h"

#include <algorithm>

namespace kestrel_sdl {

namespace {

// One Sutherland-Hodgman pass: keeps the side where inside(v) holds.
template <class Inside, class Cross>
int clipEdge(const SDL_Vertex* in, int n, SDL_Vertex* out, Inside inside, Cross cross) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % n];
        bool ia = inside(a), ib = inside(b);
        if (ia) out[m++] = a;
        // Exactly one end is inside, so the two differ along the clipped axis and cross never
        // divides by zero.
        if (ia != ib) {
            float t = cross(a, b);
            // The new corner keeps a's colour; only position and texture coordinates are
            // interpolated. From x = -50 to 150 with the edge at 0, t = 50 / 200 = 0.25.
            SDL_Vertex v = a;
            v.position = {a.position.x + (b.position.x - a.position.x) * t,
                          a.position.y + (b.position.y - a.position.y) * t};
            v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                           a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
            out[m++] = v;
        }
    }
    return m;
}

} // namespace

int clipToRect(const SDL_Vertex* in, int n, const SDL_FRect& r, SDL_Vertex* out) {
    SDL_Vertex a[kMaxClippedVertices], b[kMaxClippedVertices];
    std::copy(in, in + n, a);
    const float x0 = r.x, x1 = r.x + r.w, y0 = r.y, y1 = r.y + r.h;
    auto tx = [](float edge) {
        return [edge](const SDL_Vertex& p, const SDL_Vertex& q) {
            return (edge - p.position.x) / (q.position.x - p.position.x);
        };
    };
    auto ty = [](float edge) {
        return [edge](const SDL_Vertex& p, const SDL_Vertex& q) {
            return (edge - p.position.y) / (q.position.y - p.position.y);
        };
    };
    // Four passes bring the result back to a. Each adds at most one corner to a convex shape, so 4
    // + 4 fill the buffers exactly; out needs the same room.
    n = clipEdge(
        a, n, b, [&](const SDL_Vertex& v) { return v.position.x >= x0; }, tx(x0));
    n = clipEdge(
        b, n, a, [&](const SDL_Vertex& v) { return v.position.x <= x1; }, tx(x1));
    n = clipEdge(
        a, n, b, [&](const SDL_Vertex& v) { return v.position.y >= y0; }, ty(y0));
    n = clipEdge(
        b, n, a, [&](const SDL_Vertex& v) { return v.position.y <= y1; }, ty(y1));
    std::copy(a, a + n, out);
    return n;
}

} // namespace kestrel_sdl
