#pragma once
// Asset access by name through an ordered list of search roots. A missing file reads as empty.
#include <optional>
#include <string>
#include <vector>

namespace kestrel::files {

void setSearchRoots(std::vector<std::string> roots);
const std::vector<std::string>& searchRoots();
// Full path of the first root holding name (or name itself when absolute and present); "" when absent.
std::string resolve(const std::string& name);
bool exists(const std::string& name);
// The whole file, or "" when missing (logged once).
std::string readText(const std::string& name);
std::optional<std::string> readFile(const std::string& name);

} // namespace kestrel::files
