#include "name_pattern.h"

#include <cstdio>
#include <cstring>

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
