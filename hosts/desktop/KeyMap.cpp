/*
 * Holds one key code per action, starting from the defaults in kActions and overwritten line by
 * line by parse(). load() feeds a file's text to parse() and logs the complaints it returns.
 * Lookups go the other way, from key code to action, by a search in action order.
 */
#include "KeyMap.h"

#include "kestrel/log.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace desktop {

namespace {

struct ActionInfo {
    const char* name;
    SDL_Keycode key;
    const char* what;
};

// Rows must stay in the order of the Action enum, since actions are cast to indexes into this
// table and into keys_.
constexpr std::array<ActionInfo, kActionCount> kActions{{
    {"fire", SDLK_SPACE, "hold the fire button (also the right mouse button)"},
    {"bomb", SDLK_b, "throw a bomb"},
    {"health", SDLK_h, "use a health pack"},
    {"reload", SDLK_r, "reload"},
    {"gun", SDLK_g, "next gun"},
    {"pause", SDLK_p, "pause"},
    {"back", SDLK_ESCAPE, "back"},
    {"fullscreen", SDLK_F11, "window or full screen"},
    {"aspect", SDLK_F10, "stretch the picture or keep its shape with borders"},
}};

// Dropping \\r as well lets files with Windows line ends parse the same.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

KeyMap::KeyMap() {
    for (int i = 0; i < kActionCount; ++i)
        keys_[i] = kActions[i].key;
}

std::vector<std::string> KeyMap::parse(const std::string& text) {
    std::vector<std::string> bad;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        // Only the first '=' splits the line, so \"fire = =\" binds fire to the equals key.
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            bad.push_back(where + "expected 'action = key'");
            continue;
        }
        const std::string action = trim(line.substr(0, eq)), key = trim(line.substr(eq + 1));
        int index = -1;
        for (int i = 0; i < kActionCount; ++i)
            if (action == kActions[i].name) index = i;
        if (index < 0) {
            bad.push_back(where + "unknown action '" + action + "'");
            continue;
        }
        const SDL_Keycode code = key.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(key.c_str());
        if (code == SDLK_UNKNOWN) {
            bad.push_back(where + "unknown key '" + key + "'");
            continue;
        }
        // When an action is named twice, the later line wins.
        keys_[index] = code;
    }
    return bad;
}

void KeyMap::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::ostringstream ss;
    ss << in.rdbuf();
    for (const std::string& why : parse(ss.str()))
        kestrel::log::warnOnce("keys", path + " " + why + " (ignored)");
}

// If two actions share a key, the earlier one in the enum gets it: after \"bomb = Space\" alone,
// Space still fires.
Action KeyMap::actionFor(int keycode) const {
    for (int i = 0; i < kActionCount; ++i)
        if (keys_[i] == keycode) return static_cast<Action>(i);
    return Action::Count;
}

// Like describe(), this needs a real action; Action::Count would index past the table.
const char* KeyMap::name(Action a) { return kActions[static_cast<int>(a)].name; }
const char* KeyMap::describe(Action a) { return kActions[static_cast<int>(a)].what; }

std::string KeyMap::helpText() const {
    std::string out;
    char buf[160];
    for (int i = 0; i < kActionCount; ++i) {
        std::snprintf(buf, sizeof buf, "  %-11s %-10s %s\n", kActions[i].name, SDL_GetKeyName(keys_[i]),
                      kActions[i].what);
        out += buf;
    }
    return out;
}

} // namespace desktop
