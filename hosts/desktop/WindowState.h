#pragma once
// WindowState: the window's size, full screen and picture fit as the player left them, kept as
// "name value" lines in the config folder. Unreadable values keep their defaults.
#include <string>

namespace desktop {

struct WindowState {
    int width = 800, height = 480;
    bool fullscreen = false;
    bool keepAspect = false; // false: the design stretched over the window

    void parse(const std::string& text);
    std::string text() const;
    void load(const std::string& path);
    bool save(const std::string& path) const;
};

// $XDG_CONFIG_HOME/travun, or ~/.config/travun.
std::string configDir();

} // namespace desktop
