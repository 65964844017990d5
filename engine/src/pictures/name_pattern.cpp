#include "name_pattern.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace kestrel::pictures {
namespace {

// Skips a run of digits, returning how many; widths stay small so a name can never grow huge.
int digits(const std::string& p, std::size_t& i) {
    int n = 0;
    for (; i < p.size() && p[i] >= '0' && p[i] <= '9'; ++i)
        ++n;
    return n;
}

bool hasOneIntConversion(const std::string& p) {
    int conversions = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] != '%') continue;
        if (++i < p.size() && p[i] == '%') continue;
        while (i < p.size() && std::strchr("-+ #0", p[i]))
            ++i;
        if (digits(p, i) > 2) return false;
        if (i < p.size() && p[i] == '.' && digits(p, ++i) > 2) return false;
        if (i >= p.size() || !std::strchr("diuxXo", p[i])) return false;
        ++conversions;
    }
    return conversions == 1 && p.find('\0') == std::string::npos;
}

} // namespace

std::optional<std::string> formatName(const std::string& pattern, int n) {
    // Nearly every pattern is a plain "%d" in a name: the same text without going through printf
    // (effects build their frame lists from patterns each time they start).
    if (std::size_t at = pattern.find('%'); at != std::string::npos && pattern.compare(at, 2, "%d") == 0 &&
                                            pattern.find('%', at + 2) == std::string::npos &&
                                            pattern.find('\0') == std::string::npos) {
        std::string out = pattern.substr(0, at);
        out += std::to_string(n);
        out.append(pattern, at + 2);
        return out;
    }
    if (!hasOneIntConversion(pattern)) return std::nullopt;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int len = std::snprintf(nullptr, 0, pattern.c_str(), n);
    if (len < 0) return std::nullopt;
    std::string out(static_cast<std::size_t>(len), '\0');
    std::snprintf(out.data(), out.size() + 1, pattern.c_str(), n);
#pragma GCC diagnostic pop
    return out;
}

} // namespace kestrel::pictures
