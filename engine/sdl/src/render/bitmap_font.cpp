/*
 * Turns a string into horizontal runs of lit cells, from a table of glyphs drawn as text. Each
 * character is looked up, its rows are scanned, and neighbouring lit cells are joined into one
 * run, so there are fewer pieces to draw than cells. Columns count from the left edge of the whole
 * string, and nothing is kept between calls.
 */
#include "render/bitmap_font.h"

namespace kestrel_sdl::bitmap_font {

namespace {

struct Glyph {
    char c;
    // Top row first. Each string needs kGlyphWidth characters and no row may be left out, as
    // layout indexes them unchecked.
    const char* rows[kGlyphHeight];
};

// '#' is a lit cell. Drawn to stay legible when squeezed into a small counter.
constexpr Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'/', {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'%', {"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

// Null makes layout leave a gap of normal width, so the characters after it keep their place.
const Glyph* find(char c) {
    if (c == 'X') c = 'x';
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

} // namespace

int layout(std::string_view text, std::vector<Run>& runs) {
    runs.clear();
    if (text.empty()) return 0;
    int x = 0;
    for (char c : text) {
        if (const Glyph* g = find(c)) {
            for (int row = 0; row < kGlyphHeight; ++row) {
                const char* line = g->rows[row];
                for (int col = 0; col < kGlyphWidth;) {
                    if (line[col] != '#') {
                        ++col;
                        continue;
                    }
                    // Joins cells up to the first unlit one. In "14" the 4 starts at x = 6, and
                    // its second row "..##." gives the run {1, 8, 10}.
                    int end = col;
                    while (end < kGlyphWidth && line[end] == '#')
                        ++end;
                    runs.push_back({row, x + col, x + end});
                    col = end;
                }
            }
        }
        x += kGlyphWidth + kGap;
    }
    // Drops the gap after the last glyph: two characters give 12 - 1 = 11. The early return above
    // keeps an empty string from giving -1.
    return x - kGap;
}

} // namespace kestrel_sdl::bitmap_font
