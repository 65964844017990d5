/*
 * Holds each stage's waves as compact text and turns them into Wave records. parse cuts a script
 * at ';', waveOf decides the type of a piece, and groups and kindNumber read its enemies. The
 * first call of stage parses the whole table, and later calls, including those through wave, read
 * that result. A group that cannot be read is dropped without an error, so a typing slip in a
 * script shows up only as fewer enemies.
 */
#include "battle/LevelScript.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace LevelScript {
namespace {

// By (chapter - 1) * 6 + (stage - 1); the survival stages have none.
constexpr std::array<const char*, 24> kScripts = {
    // chapter 1
    "B; 2 N1; 3 N1; 2 N1 + N3; 2 N3 + N1; 3 N3; 2 N1 + N11; 2 N10; 2 N3 + 2 N14; B; 8 N14; 8 N14; 2 N3;"
    " N11 | or N11; R",
    "B; 4 N1; 2 N16 + N17; 2 N1 + N18; N11 + 2 N12; 4 N1; 2 N1 + 2 N14; 2 N11; 2 N1 + N18; B; 8 N14; 8 N14;"
    " 2 N1; 2 N3 + N10; N11 | or N11; R",
    "B; 2 N18; 4 N1; N4 + N11; 2 N1 + N12; 2 N14; 2 N14; 2 N17; N11; B; 8 N14; 8 N14; 4 N1; 4 N1 | end;"
    " boss N21",
    "B; 3 N12; N4 + 2 N14; 4 N1; 3 N16; 2 N3; 4 N3; 4 N1; N1 + 2 N12; B; 8 N14; 8 N14; 3 N10; 3 N3;"
    " N3 | or N3; R",
    "",
    "B; 4 N1; 2 N16 + N17; 2 N1 + N18; N11 + 2 N12; 4 N1; 2 N1 + 2 N14; 2 N11; 2 N1 + N18; B; 8 N14; 8 N14;"
    " 2 N1; 2 N3 + N10; 2 N12 | end; boss N24",
    // chapter 2
    "B; N1 + N12; 2 N1 + N16; 2 N1 + N3; N1 + 2 N3; 3 N3; 2 N1 + N11; 2 N10; N1 + 2 N3 + N14; B; 8 N14;"
    " 8 N14; 2 N3; 2 N3; N11 | or N11; R",
    "B; 4 N1; 2 N16 + N14; 2 N1 + N18; N11 + 2 N12; 4 N1; 2 N1 + 2 N14; 2 N11; 2 N18; B; 8 N14; 8 N14;"
    " 2 N1; 2 N3 + N10; 2 N12; 2 N1; 2 N1 + N12; N12 | or N12; R",
    "B; 2 N18; 4 N1; N4 + N11; 3 N14; N1 + 2 N14; N3 + 2 N14; 2 N16; 2 N17; B; 8 N14; 8 N14; 4 N1; 4 N1;"
    " 4 N1 | end; boss N22 + N23",
    "B; 3 N12; 2 N14; 4 N1; 3 N16; N4 + 2 N3; 3 N17; 4 N1; N11 + 2 N1; B; 8 N14; 8 N14; 3 N10; 3 N3;"
    " N3 | or N3; R",
    "",
    "B; 4 N1; N16 + N17 + N18; N16 + N17 + N18; 3 N12; 4 N1; 2 N1 + 2 N14; 2 N11; 3 N18; B; 8 N14; 8 N14;"
    " 2 N1; 2 N3 + N10; 2 N12 | end; boss N22 + N23",
    // chapter 3
    "B; 2 N1; 3 N1; 4 N1; 2 N3 + N1; 3 N3; 2 N1 + N11; 2 N10; 2 N3 + 2 N14; B; 8 N14; 8 N14; 2 N14; 2 N14;"
    " N11 | or N11; R",
    "B; 4 N1; 2 N16 + N17; 2 N1 + N18; N11 + 2 N12; 4 N1; 2 N1 + 2 N14; 2 N11; 2 N1 + N18; B; 8 N14; 8 N14;"
    " 2 N1; 3 N3; 2 N14; N11 | or N11; R",
    "B; 2 N18; 4 N1; N4 + N11; 2 N1 + N12; 2 N14; 2 N16; 2 N17; N11; B; 8 N14; 8 N14; 4 N1; 4 N1;"
    " 4 N1 | end; boss N31",
    "B; 3 N12; N4 + 2 N14; 4 N1; 2 N16 + N17; 2 N17 + N16; 3 N3; 4 N1; 3 N12; B; 8 N14; 8 N14; 3 N10; 3 N3;"
    " N3 | or N3; R",
    "",
    "B; 4 N1; 3 N16; 3 N17; 3 N18; 3 N10; 3 N14; 2 N11; 3 N3; B; 8 N14; 8 N14; 4 N1; 3 N3 | end; boss N29",
    // chapter 4
    "B; 2 N1; 3 N12; 2 N1 + N3; N1 + 2 N3; N3 + 2 N14; 2 N1 + N11; N3 + 2 N12; N1 + N3 + 2 N14; B; 8 N14;"
    " 8 N14; N3 + N14; N3 + N14 + N18; N11 | or N11; R",
    "B; 4 N1; 3 N18; N18 + 2 N1; N11 + 2 N12; 3 N10; 2 N10 + N14; 2 N11; 2 N1 + N18; B; 8 N14; 8 N14; 2 N1;"
    " 3 N1; 4 N1 | end; boss N24",
    "B; 2 N18; N18 + N14; N4 + N14 + N1; N1 + 2 N3; N3 + 2 N12; N12 + 2 N14; N14 + 2 N17; N17 + 2 N16; B;"
    " 8 N14; 8 N14; 4 N1; 4 N1 | end; boss N21",
    "B; 3 N12; N4 + 2 N14; 4 N1; 3 N16; 2 N3; 3 N3; 4 N1; 2 N11; B; 8 N14; 8 N14; 3 N10; 3 N3 | end;"
    " boss N30",
    "",
    "B; 4 N1; 4 N3; 3 N10; 3 N14; 3 N16; 3 N17; 2 N18; 2 N11; B; 8 N14; 8 N14; N1 + N3 + N10;"
    " N12 + N14 + N16; N17 + N18 + N11 | end; boss N29",
};

std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    // Text of nothing but spaces needs its own case, because substr throws when it starts at npos.
    // Tabs and line breaks are not stripped.
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// "N11" -> 11; 0 when it is no kind.
int kindNumber(const std::string& s) {
    if (s.size() < 2 || s[0] != 'N') return 0;
    return std::atoi(s.c_str() + 1);
}

// "2 N3 + N10" -> {3, 2}, {10, 1}
std::vector<Group> groups(const std::string& text) {
    std::vector<Group> out;
    std::size_t from = 0;
    // The test is <= so that text ending in '+' still gets a last, empty part, which yields no
    // group; substr accepts a start equal to the size.
    while (from <= text.size()) {
        std::size_t plus = text.find('+', from);
        std::string part =
            trim(text.substr(from, plus == std::string::npos ? std::string::npos : plus - from));
        // A part without a leading number counts as one enemy.
        Group g{0, 1};
        if (!part.empty() && std::isdigit(static_cast<unsigned char>(part[0]))) {
            std::size_t space = part.find(' ');
            g.count = std::atoi(part.c_str());
            // The space separates count from kind: "2 N3" leaves "N3", but "2N3" leaves nothing
            // and is dropped below.
            part = space == std::string::npos ? std::string() : trim(part.substr(space));
        }
        g.number = kindNumber(part);
        if (g.number > 0 && g.count > 0) out.push_back(g);
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    return out;
}

Wave waveOf(const std::string& text) {
    Wave w;
    // "B" and "R" must match exactly and are tested first, since groups would find no enemy in
    // them and the wave would be empty.
    if (text == "B") {
        w.type = WaveType::banner;
        return w;
    }
    if (text == "R") {
        w.type = WaveType::randomBoss;
        return w;
    }
    if (text.rfind("boss ", 0) == 0) {
        w.type = WaveType::fixedBoss;
        w.groups = groups(text.substr(5));
        return w;
    }
    std::size_t bar = text.find('|');
    // Without a bar, find returns npos and substr takes the whole text; the type then stays at its
    // default, enemies.
    w.groups = groups(text.substr(0, bar));
    if (bar == std::string::npos) return w;
    const std::string tail = trim(text.substr(bar + 1));
    if (tail == "end") {
        w.type = WaveType::timerEnds;
    } else if (tail.rfind("or ", 0) == 0) {
        w.type = WaveType::randomEnding;
        // For "N3 | or N11" the groups hold one of kind 3 and extra is 11.
        w.extra = kindNumber(trim(tail.substr(3)));
    }
    return w;
}

int stageSlot(int pass, int littlePass) {
    // Chapters run 1 to 4 and stages 1 to 6; chapter 2, stage 3 gives slot 8. Both table lookups
    // rely on this check, as they index without one of their own.
    if (pass < 1 || pass > 4 || littlePass < 1 || littlePass > 6) return -1;
    return (pass - 1) * 6 + (littlePass - 1);
}

} // namespace

std::vector<Wave> parse(const char* text) {
    std::vector<Wave> out;
    if (!text) return out;
    const std::string all(text);
    std::size_t from = 0;
    while (from < all.size()) {
        std::size_t semi = all.find(';', from);
        const std::string part =
            trim(all.substr(from, semi == std::string::npos ? std::string::npos : semi - from));
        // Empty pieces are skipped and take no wave number, so "B;; R" gives two waves.
        if (!part.empty()) out.push_back(waveOf(part));
        if (semi == std::string::npos) break;
        from = semi + 1;
    }
    return out;
}

const char* stageText(int pass, int littlePass) {
    const int slot = stageSlot(pass, littlePass);
    return slot < 0 ? "" : kScripts[static_cast<std::size_t>(slot)];
}

const std::vector<Wave>& stage(int pass, int littlePass) {
    // A static local is initialised once, on the first call, so the references and pointers handed
    // out stay valid until the program ends.
    static const std::array<std::vector<Wave>, 24> parsed = [] {
        std::array<std::vector<Wave>, 24> t;
        for (int i = 0; i < 24; ++i)
            t[static_cast<std::size_t>(i)] = parse(kScripts[static_cast<std::size_t>(i)]);
        return t;
    }();
    // An out-of-range stage needs an empty list that outlives the call, because the function
    // returns a reference.
    static const std::vector<Wave> none;
    const int slot = stageSlot(pass, littlePass);
    return slot < 0 ? none : parsed[static_cast<std::size_t>(slot)];
}

const Wave* wave(int pass, int littlePass, int waveIndex) {
    const std::vector<Wave>& waves = stage(pass, littlePass);
    // Wave numbers start at 1, so 0 and anything past the last wave give null. The cast keeps the
    // comparison signed; a negative number would otherwise turn into a huge one.
    if (waveIndex < 1 || waveIndex > static_cast<int>(waves.size())) return nullptr;
    return &waves[static_cast<std::size_t>(waveIndex - 1)];
}

} // namespace LevelScript
