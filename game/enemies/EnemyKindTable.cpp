// Lookup, animation files and body-box lists of a table of enemy kinds.
#include "enemies/EnemyKindTable.h"

#include <algorithm>
#include <cctype>

namespace {

// Names compared with their runs of digits as numbers, so that "New4" comes before "New10".
bool numberOrder(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    // The cast matters because isdigit is undefined for negative values, which a plain char can
    // hold.
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t i0 = i, j0 = j;
            while (i < a.size() && digit(a[i]))
                ++i;
            while (j < b.size() && digit(b[j]))
                ++j;
            // Equal numbers of different spelling ("07", "7") are taken as equal.
            std::string_view x = a.substr(i0, i - i0), y = b.substr(j0, j - j0);
            // A run of zeros alone makes the search return npos, so the min caps the cut at the
            // whole run: "000" and "0" both become empty and compare equal.
            x.remove_prefix(std::min(x.find_first_not_of('0'), x.size()));
            y.remove_prefix(std::min(y.find_first_not_of('0'), y.size()));
            // With leading zeros gone, the longer run is the larger number, so "4" sorts before
            // "10" without a conversion that could overflow.
            if (x.size() != y.size()) return x.size() < y.size();
            if (x != y) return x < y;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // Reached when one name runs out: the one with less left sorts first, and two finished names
    // give false, as std::sort requires of equal elements.
    return a.size() - i < b.size() - j;
}

} // namespace

// The result points into the caller's rows, so it lasts only as long as they do.
const EnemyKindRow* findEnemyKind(std::span<const EnemyKindRow> rows, std::string_view className) {
    for (const EnemyKindRow& r : rows)
        if (className == r.className) return &r;
    return nullptr;
}

std::vector<EnemyAnimationSheet> enemyAnimationSheets(std::span<const EnemyKindRow> rows) {
    struct File {
        std::string_view base;
        int sheets;
    };
    std::vector<File> files;
    auto add = [&files](std::string_view base, int sheets) {
        auto same = [base](const File& f) { return f.base == base; };
        // The first row to name a file sets its sheet count; later rows sharing it add nothing, so
        // the three vehicles on the New13 animation yield one entry.
        if (std::none_of(files.begin(), files.end(), same)) files.push_back({base, sheets});
    };
    for (const EnemyKindRow& r : rows) {
        add(r.animation, r.sheets);
        if (r.extraAnimation) add(r.extraAnimation, 1);
    }
    std::sort(files.begin(), files.end(),
              [](const File& a, const File& b) { return numberOrder(a.base, b.base); });
    std::vector<EnemyAnimationSheet> sheets;
    for (const File& f : files)
        for (int s = 0; s < f.sheets; ++s)
            sheets.push_back({std::string(f.base), s});
    return sheets;
}

std::vector<BodyBoxSource> bodyBoxSources(std::span<const EnemyKindRow> rows) {
    std::vector<BodyBoxSource> sources;
    for (const EnemyKindRow& r : rows) {
        auto same = [&r](const BodyBoxSource& s) { return s.list == r.bodyBoxList; };
        // Keeping the first texture is enough, since a table that passes enemyKindTableProblem has
        // one texture per list: New28 and New32 both give "npc28_0" for list 27.
        if (std::none_of(sources.begin(), sources.end(), same))
            sources.push_back({r.bodyBoxList, r.bodyBoxTexture});
    }
    std::sort(sources.begin(), sources.end(),
              [](const BodyBoxSource& a, const BodyBoxSource& b) { return a.list < b.list; });
    return sources;
}
