/*
 * Finds a font by trying fixed CJK paths, then asking fontconfig, then trying common Latin fonts.
 * The first path that is a regular file wins, so the order of the lists is the order of
 * preference.
 */
#include "render/system_font.h"

#include <array>
#include <cstdio>
#include <filesystem>

namespace kestrel_sdl {

namespace {

// The error_code overload reports an unreadable path as false instead of throwing.
bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// What fontconfig names for a pattern, "" when fc-match is absent or finds nothing.
std::string fcMatch(const char* pattern) {
    // The pattern sits inside single quotes in a shell command, so it must contain none itself.
    // The format has no newline, which lets the output serve as a path unchanged.
    std::string cmd = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return "";
    std::string out;
    std::array<char, 256> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        out.append(buf.data(), n);
    ::pclose(p);
    return out;
}

// fontconfig can also name fonts in other formats, so its answer is filtered by extension. Mixed
// case such as ".Ttf" does not match.
bool isTrueType(const std::string& path) {
    auto ext = std::filesystem::path(path).extension().string();
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf" || ext == ".TTF" || ext == ".TTC" || ext == ".OTF";
}

} // namespace

std::string findSystemFont() {
    // The game's texts are Chinese, so fonts that carry CJK come first.
    static const char* const kCjk[] = {
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/arphic/uming.ttc",
    };
    for (const char* path : kCjk)
        if (isFile(path)) return path;
    for (const char* pattern : {":lang=zh", "sans"}) {
        std::string found = fcMatch(pattern);
        if (isFile(found) && isTrueType(found)) return found;
    }
    static const char* const kAny[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    };
    for (const char* path : kAny)
        if (isFile(path)) return path;
    return "";
}

} // namespace kestrel_sdl
