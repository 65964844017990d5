#pragma once
// Money, counts and scores that stop at the ends of int instead of overflowing: saved values and data
// file members can be anything, so every sum is taken wide and brought back into range.
#include <climits>
#include <cmath>

namespace saturating {

// A wide value brought back into int.
constexpr int clamp(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

constexpr int add(int a, int b) { return clamp(static_cast<long long>(a) + b); }
constexpr int subtract(int a, int b) { return clamp(static_cast<long long>(a) - b); }

// In place, for counters: count = add(count, n).
inline int& addTo(int& count, int n) { return count = add(count, n); }

// Truncation toward zero, saturating instead of overflowing; NaN is 0.
inline int truncate(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0f) return INT_MAX; // 2^31 once rounded to float
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

} // namespace saturating
