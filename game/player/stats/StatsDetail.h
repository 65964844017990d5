#pragma once
// Small helpers shared by the statistics sources: the settings store, loading a data file into the
// shared JSON document, and number conversions that stay defined for any saved or file value.
#include "app/MyData.h"
#include "kestrel/settings.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace stats::detail {

inline kestrel::Settings& store() { return kestrel::Settings::shared(); }

// Loading replaces whatever the shared document held; callers read from the returned reference at once.
inline const MyData& load(const char* file) {
    MyData* data = MyData::sharedMyData();
    data->parse(file);
    return *data;
}

// Saved values and file members can be anything; sums are taken wide and saturated back into int.
inline int saturate(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Truncation toward zero, saturating instead of overflowing.
inline int truncate(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

inline std::string format(const char* pattern, int a, const char* s) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, a, s);
    return buf;
}

inline std::string format(const char* pattern, int a, const char* s, int b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, a, s, b);
    return buf;
}

} // namespace stats::detail
