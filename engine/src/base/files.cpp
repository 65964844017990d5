/*
 * Finds files by name along an ordered list of root folders and reads them whole. Lookups go
 * through resolve, where an empty string means not found.
 */
#include "kestrel/files.h"

#include "kestrel/log.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestrel::files {
namespace {
std::vector<std::string>& roots() {
    static std::vector<std::string> r;
    return r;
}
} // namespace

void setSearchRoots(std::vector<std::string> r) { roots() = std::move(r); }
const std::vector<std::string>& searchRoots() { return roots(); }

std::string resolve(const std::string& name) {
    namespace fs = std::filesystem;
    if (name.empty()) return {};
    // Passing an error code keeps a failed file check from throwing; it counts as not found.
    std::error_code ec;
    fs::path p(name);
    if (p.is_absolute()) return fs::is_regular_file(p, ec) ? name : std::string();
    // The first root holding the file wins, so the order of the roots decides between namesakes.
    for (const auto& root : roots()) {
        fs::path full = fs::path(root) / p;
        if (fs::is_regular_file(full, ec)) return full.string();
    }
    // The working directory is tried only while no roots are set.
    if (roots().empty() && fs::is_regular_file(p, ec)) return name;
    return {};
}

bool exists(const std::string& name) { return !resolve(name).empty(); }

std::optional<std::string> readFile(const std::string& name) {
    std::string path = resolve(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string readText(const std::string& name) {
    auto data = readFile(name);
    // A missing file and an empty one both give empty text, but only the missing one warns.
    if (!data) {
        log::warnOnce("files", "missing file: " + name);
        return {};
    }
    return *data;
}

} // namespace kestrel::files
