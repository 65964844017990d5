#pragma once
// KeyMap: which keyboard key does which control, from built-in defaults and the player's key file
// ("action = key name" lines). Bad lines are reported, each once, and leave the default in place.
#include <array>
#include <string>
#include <vector>

namespace desktop {

enum class Action { Fire, Bomb, Health, Reload, NextGun, Pause, Back, Fullscreen, Aspect, Count };
constexpr int kActionCount = static_cast<int>(Action::Count);

class KeyMap {
public:
    KeyMap(); // the defaults
    // Reads lines over the current map; returns one message per bad line ("line N: why").
    std::vector<std::string> parse(const std::string& text);
    // Reads the file if it is there (a missing file is no error); bad lines are logged.
    void load(const std::string& path);

    // The action bound to an SDL key code, or Action::Count.
    Action actionFor(int keycode) const;
    int keyFor(Action a) const { return keys_[static_cast<int>(a)]; }
    static const char* name(Action a);
    static const char* describe(Action a);
    // "  fire        Space   ..." lines for the help text.
    std::string helpText() const;

private:
    std::array<int, kActionCount> keys_{};
};

} // namespace desktop
