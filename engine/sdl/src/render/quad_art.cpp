#include "render/quad_art.h"

#include "render/bitmap_font.h"

#include <cmath>
#include <cstdint>

namespace kestrel_sdl {

namespace {

float distance(SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The point at (u, v) of the quad, u from left to right, v from bottom to top.
SDL_FPoint at(const SDL_FPoint p[4], float u, float v) {
    // The four weights sum to 1: (1, 0) gives p[1], (0.5, 0.5) a quarter of each corner.
    float w0 = (1 - u) * (1 - v), w1 = u * (1 - v), w2 = u * v, w3 = (1 - u) * v;
    return {p[0].x * w0 + p[1].x * w1 + p[2].x * w2 + p[3].x * w3,
            p[0].y * w0 + p[1].y * w1 + p[2].y * w2 + p[3].y * w3};
}

} // namespace

void drawPlaceholderBox(GeometryBatch& batch, const SDL_FPoint p[4], SDL_Color fill) {
    batch.addQuad(nullptr, p, fill, nullptr);
    // An outline tells neighbouring boxes of similar colour apart; tiny boxes are left plain.
    constexpr float kLine = 2.0f;
    if (distance(p[0], p[1]) < 4 * kLine || distance(p[0], p[3]) < 4 * kLine) return;
    SDL_Color edge{static_cast<std::uint8_t>(fill.r / 2), static_cast<std::uint8_t>(fill.g / 2),
                   static_cast<std::uint8_t>(fill.b / 2), fill.a};
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint a = p[i], b = p[(i + 1) % 4];
        float len = distance(a, b);
        // The size test above measures two sides only; another may have collapsed, and its length
        // divides below.
        if (len < 1e-3f) continue;
        // Half the line width, at right angles to the edge: from (0, 0) to (10, 0) the line covers
        // y from -1 to 1.
        float nx = -(b.y - a.y) / len * kLine / 2, ny = (b.x - a.x) / len * kLine / 2;
        const SDL_FPoint line[4] = {
            {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny}, {a.x + nx, a.y + ny}};
        batch.addQuad(nullptr, line, edge, nullptr);
    }
}

void drawBitmapDigits(GeometryBatch& batch, const SDL_FPoint p[4], std::string_view text, SDL_Color c) {
    static thread_local std::vector<bitmap_font::Run> runs;
    const int columns = bitmap_font::layout(text, runs);
    if (columns <= 0) return;
    const float rows = bitmap_font::kGlyphHeight;
    for (const bitmap_font::Run& r : runs) {
        float u0 = float(r.col0) / columns, u1 = float(r.col1) / columns;
        // Rows count from the top, v from the bottom: with 10 rows, row 0 would span 0.9 to 1.
        float top = 1 - r.row / rows, bottom = 1 - (r.row + 1) / rows;
        const SDL_FPoint cell[4] = {at(p, u0, bottom), at(p, u1, bottom), at(p, u1, top), at(p, u0, top)};
        batch.addQuad(nullptr, cell, c, nullptr);
    }
}

} // namespace kestrel_sdl
