#pragma once
// Tagged debug log. Desktop and tests write to stderr; a host may install its own sink.
#include <functional>
#include <string>

namespace kestrel::log {

enum class Level { Debug, Info, Warn, Error };

using Sink = std::function<void(Level, const std::string& tag, const std::string& text)>;

// Replaces the sink (nullptr restores stderr). Returns the previous one.
Sink setSink(Sink sink);
void write(Level level, const std::string& tag, const std::string& text);
void debug(const std::string& tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void warn(const std::string& tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Logs only the first time this exact text is seen, so bad input in a loop is reported once.
void warnOnce(const std::string& tag, const std::string& text);
// Forgets every text warnOnce has seen, as in a fresh process (tests).
void forgetWarnings();

} // namespace kestrel::log
