/*
 * Collects the sound paths named in a source tree. Every .cpp and .h file is read as plain text
 * and searched for quoted .ogg names, and each match is turned into one or more full paths in a
 * set, so repeats collapse. Names with a number format are expanded through a fixed table of
 * ranges; a format missing from the table is reported apart rather than guessed. A new numbered
 * sound therefore needs an entry in that table.
 */
#include "game_sound_names.h"

#include <fstream>
#include <iterator>
#include <map>
#include <regex>

namespace fs = std::filesystem;

namespace {
// The numbers each format is filled with: a kill chain plays at most its eighth stinger, the guns
// are numbered 1 to 10, and the arsenal's unit and part clicks go by unit 0 to 2.
const std::map<std::string, std::pair<int, int>>& formatRanges() {
    static const std::map<std::string, std::pair<int, int>> ranges = {
        {"sound1/sound/MultiKill_%d_BL.ogg", {1, 8}},
        {"sound1/sound/gunAttackSound_%d.ogg", {1, 10}},
        {"sound1/sound/gunReloadSound_%d.ogg", {1, 10}},
        {"sound1/sound/selectGun%d.ogg", {0, 2}},
    };
    return ranges;
}

// The folder is added before the format is looked up, because the table is keyed by full path.
// bareNames counts every occurrence, so a name written twice counts twice.
void addLiteral(GameSoundNames& out, std::string name) {
    if (name.find('/') == std::string::npos) {
        ++out.bareNames;
        name = "sound1/sound/" + name;
    }
    const std::size_t d = name.find("%d");
    if (d == std::string::npos) {
        out.names.insert(name);
        return;
    }
    auto range = formatRanges().find(name);
    if (range == formatRanges().end()) {
        out.unknownFormats.push_back(name);
        return;
    }
    // Both ends are included: selectGun%d.ogg with 0 to 2 gives selectGun0, selectGun1 and
    // selectGun2. The + 2 skips the two characters of "%d".
    for (int i = range->second.first; i <= range->second.second; ++i)
        out.names.insert(name.substr(0, d) + std::to_string(i) + name.substr(d + 2));
}
} // namespace

GameSoundNames gameSoundNames(const fs::path& sourceDir) {
    GameSoundNames out;
    // The raw string needs its own delimiter because the pattern itself contains a parenthesis
    // followed by a quote. Only the part between the quotes is captured.
    static const std::regex literal(R"re("([A-Za-z0-9_/%]+\.ogg)")re");
    for (const auto& entry : fs::recursive_directory_iterator(sourceDir)) {
        const auto ext = entry.path().extension();
        // The search knows nothing of C++ syntax, so a name in a commented-out line is collected
        // as well.
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m)
            addLiteral(out, (*m)[1].str());
    }
    return out;
}
