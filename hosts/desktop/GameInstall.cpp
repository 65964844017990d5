/*
 * Finds the installed asset folders from the program's own path, giving an empty list when that
 * path cannot be read or no assets folder is there.
 */
#include "GameInstall.h"

#include <filesystem>

namespace desktop {

std::vector<std::string> installedAssetRoots(const std::string& programDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path share = fs::path(programDir) / ".." / "share" / "travun";
    if (!fs::is_directory(share / "assets", ec)) return {};
    const fs::path root = fs::weakly_canonical(share, ec);
    // If resolving fails, the path with its \"..\" is used as it stands.
    const fs::path base = ec ? share : root;
    return {(base / "generated-assets").string(), (base / "assets").string()};
}

std::vector<std::string> installedAssetRoots() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return installedAssetRoots(exe.parent_path().string());
}

} // namespace desktop
