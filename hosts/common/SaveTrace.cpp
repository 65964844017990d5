#include "SaveTrace.h"

#include <cstdio>
#include <cstring>

using kestrel::Settings;

namespace hostkit {
namespace {

bool sameValue(const Settings::Entry& a, const Settings::Entry& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
    case Settings::Type::Int:
        return a.i == b.i;
    case Settings::Type::Bool:
        return a.b == b.b;
    case Settings::Type::Float:
        return std::memcmp(&a.f, &b.f, sizeof a.f) == 0; // NaN is unchanged, -0 is a change
    case Settings::Type::String:
        return a.s == b.s;
    }
    return false;
}

// Printed and flushed at once: a line the reader has seen was written before the process could die.
void print(const JsonOut& j) {
    std::fputs(j.str().c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

void settingValue(JsonOut& j, const Settings::Entry& e) {
    switch (e.type) {
    case Settings::Type::Int:
        j.value(e.i);
        break;
    case Settings::Type::Bool:
        j.value(e.b);
        break;
    case Settings::Type::Float:
        j.value(e.f);
        break;
    case Settings::Type::String:
        j.value(e.s);
        break;
    }
}

void SaveTrace::opened() {
    last_ = Settings::shared().all();
    JsonOut j;
    j.beginObject().key("opened").beginObject();
    for (const auto& e : last_) {
        j.key(e.key);
        settingValue(j, e);
    }
    j.endObject().endObject();
    print(j);
}

void SaveTrace::report() {
    std::vector<Settings::Entry> now = Settings::shared().all();
    JsonOut j;
    bool changed = false;
    // Both lists are sorted by key, and keys are never removed.
    auto old = last_.begin();
    for (const auto& e : now) {
        while (old != last_.end() && old->key < e.key)
            ++old;
        if (old != last_.end() && old->key == e.key && sameValue(*old, e)) continue;
        if (!changed) j.beginObject().key("saved").beginObject();
        changed = true;
        j.key(e.key);
        settingValue(j, e);
    }
    last_ = std::move(now);
    if (!changed) return;
    j.endObject().endObject();
    print(j);
}

} // namespace hostkit
