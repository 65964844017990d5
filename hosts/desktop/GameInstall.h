#pragma once
// Where an installed game keeps its pictures and sounds: beside the program, in ../share/travun.
#include <string>
#include <vector>

namespace desktop {

// The installed folders in search order (the rendered art first), or none when the program runs
// from its build tree and uses the project's own folders.
std::vector<std::string> installedAssetRoots();
std::vector<std::string> installedAssetRoots(const std::string& programDir);

} // namespace desktop
