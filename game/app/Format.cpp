/*
 * Turns a printf pattern and one or two integers into a string; a null pattern or a formatting
 * error gives an empty one.
 */
#include "app/Format.h"

#include <cstdio>

namespace {
// Measured first, so long names are never cut short.
template <class... Ints> std::string formatted(const char* pattern, Ints... values) {
    if (!pattern) return {};
    const int length = std::snprintf(nullptr, 0, pattern, values...);
    if (length <= 0) return {};
    std::string out(static_cast<std::size_t>(length), '\0');
    // The extra byte is for the terminator, which lands on the string's own.
    std::snprintf(out.data(), out.size() + 1, pattern, values...);
    return out;
}
} // namespace

std::string fmt(const char* pattern, int a) { return formatted(pattern, a); }

std::string fmt(const char* pattern, int a, int b) { return formatted(pattern, a, b); }
