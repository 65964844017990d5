/*
 * Sends made-up SDL events through a window's queue to a Controls object and gathers what comes
 * out in one list. The window's own callbacks and the Controls outputs both write to that list, so
 * a test can check the order across the two. SetUp opens the window first, then builds the
 * controls and hooks them to its events. Each push is polled at once, so a test sends input and
 * then calls take() to read and clear what it caused.
 */
#pragma once
// A dummy-driver window with the desktop's controls on it, and every touch and back key the game would
// receive written down in order ("down 5 720 60", "back"). The HUD's buttons stand where the table
// below puts them.
#include "Controls.h"
#include "kestrel/stage.h"
#include "kestrel_sdl/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace controlstest {

// Centres are in design points, with y growing upward from the bottom of an 800 by 480 field.
inline const std::map<std::string, kestrel::Vec2>& hudButtons() {
    static const std::map<std::string, kestrel::Vec2> buttons{
        {"fireBtn", {720, 60}},    {"boomBtn", {760, 311}},  {"bloodBtn", {652, 341}},
        {"reloadBtn", {623, 445}}, {"gunButton", {665, 38}}, {"pauseButton", {779, 16}},
    };
    return buttons;
}

// %g drops trailing zeros, so 720.0f is written as 720 and tests can compare whole strings.
inline std::string touchText(const char* phase, int id, float x, float y) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %d %g %g", phase, id, x, y);
    return buf;
}

class ControlsTest : public ::testing::Test {
protected:
    // SetUp reads this, so a derived fixture can open another window size while the design stays
    // 800 by 480.
    virtual kestrel::Size windowSize() const { return {800, 480}; }

    void SetUp() override {
        // SDL picks its video driver when video starts, so this must come before the window is
        // opened.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        kestrel::Stage::shared().setDesignSize({800, 480});
        kestrel_sdl::WindowOptions o;
        o.width = int(windowSize().width);
        o.height = int(windowSize().height);
        o.software = true;
        o.vsync = false;
        window = kestrel_sdl::Window::open(o);
        ASSERT_TRUE(window) << "SDL's dummy video driver gave no window";
        window->onTouch = [this](kestrel_sdl::TouchPhase p, int id, kestrel::Vec2 at) {
            const char* name = p == kestrel_sdl::TouchPhase::Began   ? "down"
                               : p == kestrel_sdl::TouchPhase::Moved ? "move"
                               : p == kestrel_sdl::TouchPhase::Ended ? "up"
                                                                     : "cancel";
            seen.push_back(touchText(name, id, at.x, at.y));
        };
        window->onBackKey = [this] { seen.push_back("back"); };
        makeControls(desktop::KeyMap());
        // Drops what opening the window queued, so that a test's first take() holds only its own
        // input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void TearDown() override {
        // The hook calls into controls, and the window outlives them by one line, so it is
        // unhooked first.
        if (window) window->onEvent = nullptr;
        controls.reset();
        window.reset();
    }

    // Can be called again in the middle of a test to swap in another key map; seen is kept.
    void makeControls(const desktop::KeyMap& keys) {
        desktop::ControlOutputs out;
        out.touch = [this](const char* phase, int id, float x, float y) {
            seen.push_back(touchText(phase, id, x, y));
        };
        out.back = [this] { seen.push_back("back"); };
        out.fullscreen = [this] { seen.push_back("fullscreen"); };
        out.aspect = [this] { seen.push_back("aspect"); };
        out.locate = [this](const std::string& name, float& x, float& y) {
            // A false return stands for a button that is not on screen, and leaves x and y
            // untouched.
            if (hidden.count(name)) return false;
            auto it = hudButtons().find(name);
            if (it == hudButtons().end()) return false;
            x = it->second.x;
            y = it->second.y;
            return true;
        };
        if (window) window->onEvent = nullptr;
        controls = std::make_unique<desktop::Controls>(keys, out);
        window->onEvent = [this](const SDL_Event& e) { return controls->handle(e); };
    }

    // Through SDL's own queue, as the program's frame loop reads it.
    void push(SDL_Event e) {
        // SDL returns 1 only when the event was queued; 0 means that a filter dropped it.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        window->pollEvents();
    }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window->id();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        push(e);
    }
    void mouseButton(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = window->id();
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void mouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window->id();
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    // x and y are fractions of the window from its top left. In an 800 by 480 window, 0.9 and
    // 0.875 are pixel (720, 420), which is design point (720, 60).
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = window->id();
        push(e);
    }
    // Only reports a new size; the SDL window itself is not asked to change.
    void resized(int w, int h) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window->id();
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = w;
        e.window.data2 = h;
        push(e);
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(seen);
        return out;
    }

    std::unique_ptr<kestrel_sdl::Window> window;
    std::unique_ptr<desktop::Controls> controls;
    std::vector<std::string> seen;
    // Only the presence of a name counts; the bool is never read.
    std::map<std::string, bool> hidden;
};

} // namespace controlstest
