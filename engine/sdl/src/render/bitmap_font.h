#pragma once
// A built-in 5 x 7 pixel font for digit strings whose picture is missing: lays a string out as runs
// of lit cells that the renderer stretches over a quad.
#include <string_view>
#include <vector>

namespace kestrel_sdl::bitmap_font {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kGap = 1; // blank columns between glyphs

// Lit cells of one row from column col0 up to (not including) col1; row 0 is the top row.
struct Run {
    int row, col0, col1;
};

// Replaces runs with the lit cells of text and returns the width of the whole string in columns
// (0 for an empty string). Characters the font lacks are left blank; 'X' is drawn as 'x'.
int layout(std::string_view text, std::vector<Run>& runs);

} // namespace kestrel_sdl::bitmap_font
