/*
 * Formats messages and hands them to the installed sink, or to stderr when there is none. One
 * mutex guards the sink, another the set of warnings already given.
 */
#include "kestrel/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>

namespace kestrel::log {
namespace {
std::mutex& lock() {
    static std::mutex m;
    return m;
}
Sink& sink() {
    static Sink s;
    return s;
}
struct SeenWarnings {
    std::mutex m;
    std::set<std::string> texts;
};
SeenWarnings& seenWarnings() {
    static SeenWarnings s;
    return s;
}
const char* levelName(Level l) {
    switch (l) {
    case Level::Debug:
        return "D";
    case Level::Info:
        return "I";
    case Level::Warn:
        return "W";
    case Level::Error:
        return "E";
    }
    return "?";
}
std::string vformat(const char* fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    // A va_list can be walked only once, so a copy serves to measure the length and the original
    // to write the text.
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, fmt, ap);
    return out;
}
} // namespace

// Returns the previous sink so that the caller can put it back; an empty one brings back stderr.
Sink setSink(Sink s) {
    std::lock_guard g(lock());
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void write(Level level, const std::string& tag, const std::string& text) {
    std::lock_guard g(lock());
    if (sink()) {
        // Runs under the lock, which is not recursive: a sink must not log or call setSink itself.
        sink()(level, tag, text);
        return;
    }
    std::fprintf(stderr, "%s/%s: %s\n", levelName(level), tag.c_str(), text.c_str());
}

void debug(const std::string& tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string text = vformat(fmt, ap);
    va_end(ap);
    write(Level::Debug, tag, text);
}

void warn(const std::string& tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string text = vformat(fmt, ap);
    va_end(ap);
    write(Level::Warn, tag, text);
}

void warnOnce(const std::string& tag, const std::string& text) {
    auto& seen = seenWarnings();
    {
        std::lock_guard g(seen.m);
        // The newline keeps tag "ab" with text "c" apart from "a" with "bc". This lock is released
        // before write calls the sink.
        if (!seen.texts.insert(tag + '\n' + text).second) return;
    }
    write(Level::Warn, tag, text);
}

void forgetWarnings() {
    auto& seen = seenWarnings();
    std::lock_guard g(seen.m);
    seen.texts.clear();
}

} // namespace kestrel::log
