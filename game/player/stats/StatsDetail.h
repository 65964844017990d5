#pragma once
// Small helpers shared by the statistics sources: the settings store, loading a data file into the
// shared JSON document, and formatting of settings keys.
#include "app/MyData.h"
#include "kestrel/settings.h"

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
