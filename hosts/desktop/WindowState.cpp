/*
 * Reads and writes the window settings as lines of a name and a value. parse() changes just the
 * fields it finds valid values for, so whatever was set before stays otherwise, and text() writes
 * the form parse() reads. save() replaces the file in one rename.
 */
#include "WindowState.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace desktop {

namespace {

// The whole string must be a number: \"800px\" fails on *end, an overflow on errno. out is written
// only on success.
bool readInt(const std::string& s, long lo, long hi, long& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || errno || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

} // namespace

void WindowState::parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name, value, extra;
        // Lines without exactly two words are skipped.
        if (!(words >> name >> value) || (words >> extra)) continue;
        long v = 0;
        // A value outside the range is ignored, not clamped: \"width 100\" leaves width as it was.
        if (name == "width" && readInt(value, 320, 16384, v)) width = int(v);
        if (name == "height" && readInt(value, 200, 16384, v)) height = int(v);
        if (name == "fullscreen" && readInt(value, 0, 1, v)) fullscreen = v != 0;
        if (name == "keep_aspect" && readInt(value, 0, 1, v)) keepAspect = v != 0;
    }
}

std::string WindowState::text() const {
    return "width " + std::to_string(width) + "\nheight " + std::to_string(height) + "\nfullscreen " +
           (fullscreen ? "1" : "0") + "\nkeep_aspect " + (keepAspect ? "1" : "0") + "\n";
}

void WindowState::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::ostringstream ss;
    ss << in.rdbuf();
    parse(ss.str());
}

bool WindowState::save(const std::string& path) const {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Through a temporary file, so a crash mid-write leaves the old state.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // The enclosing block closes the stream, flushing it, before the rename.
        if (!(out << text())) return false;
    }
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

// An empty variable counts as unset. With neither set, the folder is relative to the working
// directory.
std::string configDir() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/travun";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/travun";
    return "travun-config";
}

} // namespace desktop
