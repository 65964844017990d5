/*
 * Collects picture names from the loaded frame sheets, the picture cache and the battle's list,
 * and hands them to the renderer in one call. Names that the sheets or the cache gain after that
 * call are not included.
 */
#include "battle/BattlePictures.h"

#include "kestrel/files.h"
#include "kestrel/renderer.h"
#include "kestrel/texture.h"

#include <optional>
#include <sstream>
#include <unordered_set>

using namespace kestrel;

namespace {
constexpr const char* kBattleList = "sets/battle.txt";
} // namespace

std::vector<std::string> listedBattlePictures() {
    std::vector<std::string> out;
    const std::optional<std::string> text = files::readFile(kBattleList);
    if (!text) return out;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        // getline cuts only at '\n', so a list with CRLF line ends would keep a '\r' in each name
        // and match no file.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.rfind("bg/", 0) == 0) continue;
        if (files::exists(line)) out.push_back(line);
    }
    return out;
}

int prepareBattlePictures(Renderer& r) {
    std::unordered_set<std::string> seen;
    std::vector<std::string> names;
    auto add = [&](const std::string& name) {
        // The set rejects repeats, while the vector keeps first-seen order.
        if (!name.empty() && seen.insert(name).second) names.push_back(name);
    };
    for (const std::string& name : FrameSheets::shared().textureNames())
        add(name);
    for (const std::string& name : PictureCache::shared().names())
        add(name);
    for (const std::string& name : listedBattlePictures())
        add(name);
    r.preparePictures(names);
    return static_cast<int>(names.size());
}
