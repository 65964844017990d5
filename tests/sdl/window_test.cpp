// Window: SDL events as the engine hears them. Events are made here and handed to the window, so
// nothing depends on what the X server happens to send.
#include "sdl_fixture.h"

#include <SDL2/SDL.h>

#include <string>
#include <vector>

using kestrel::Vec2;
using kestrel_sdl::TouchPhase;

namespace {

// Feeds hand-built SDL events to a window and compares what its callbacks report. SetUp makes the
// touch, back, background, foreground and quit callbacks append text to one log; the helpers fill
// in an event with the window's id and pass it straight to handleEvent, so a report is in the log
// when the helper returns. The tests that compare the log compare all of it, so a report that is
// extra, lost or out of order fails. Only the quit test puts an event through SDL's queue and
// pollEvents.
class WindowEvents : public sdltest::SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be looked for here before the window is used.
        if (IsSkipped() || HasFatalFailure()) return;
        window->onTouch = [this](TouchPhase phase, int id, Vec2 p) {
            // Indexed by the phase's numeric value, so the order of the names must match the order
            // of the TouchPhase enumerators.
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(std::string(names[int(phase)]) + " " + std::to_string(id) + " " +
                          std::to_string(int(std::lround(p.x))) + "," +
                          std::to_string(int(std::lround(p.y))));
        };
        window->onBackKey = [this] { log.push_back("back"); };
        window->onBackground = [this] { log.push_back("background"); };
        window->onForeground = [this] { log.push_back("foreground"); };
        window->onQuit = [this] { log.push_back("quit"); };
        window->pollEvents(); // what the server sent on opening
        log.clear();
    }

    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        // SDL_Event is a union, so only the member that belongs to the type is filled in. The
        // motion's button mask stays zero: a drag must be recognised from the press that came
        // before it.
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window->id();
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = window->id();
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        window->handleEvent(e);
    }

    void windowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window->id();
        e.window.event = what;
        e.window.data1 = data1;
        e.window.data2 = data2;
        window->handleEvent(e);
    }

    void key(SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window->id();
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        window->handleEvent(e);
    }

    std::vector<std::string> log;
};

// Window y runs down and design y runs up: at 800 x 480 a press at y 0 is reported as 480 and a
// release at y 480 as 0. The right button pressed in mid-drag neither starts a second touch nor
// ends the first.
TEST_F(WindowEvents, LeftButtonDragIsTouchZeroInDesignPoints) {
    mouse(SDL_MOUSEMOTION, 10, 10);   // no button: not a touch
    mouse(SDL_MOUSEBUTTONDOWN, 0, 0); // top-left of the window
    mouse(SDL_MOUSEMOTION, 400, 240);
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONUP, 800, 480); // bottom-right
    mouse(SDL_MOUSEMOTION, 20, 20);     // released: no longer a touch
    mouse(SDL_MOUSEBUTTONUP, 20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 0,480", "moved 0 400,240", "ended 0 800,0"}));
}

TEST_F(WindowEvents, ResizingRescalesTouchesOntoTheDesign) {
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 600);
    EXPECT_EQ(kestrel::Stage::shared().windowSize(), (kestrel::Size{1600, 600}));
    // With the window at 1600 x 600, x is halved and y is scaled by 480/600 and then flipped: 150
    // becomes 120, reported as 480 - 120 = 360.
    mouse(SDL_MOUSEBUTTONDOWN, 1600, 150);
    mouse(SDL_MOUSEBUTTONUP, 400, 600);
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 800,360", "ended 0 200,0"}));
}

TEST_F(WindowEvents, EventsOfAnotherWindowAreIgnored) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // Built by hand because the helpers always fill in this window's own id.
    e.button.windowID = window->id() + 100;
    e.button.button = SDL_BUTTON_LEFT;
    window->handleEvent(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->id() + 100;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    window->handleEvent(e);
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowEvents, EscapeIsTheBackKeyOncePerPress) {
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, true); // held down
    key(SDLK_a);
    key(SDLK_AC_BACK);
    EXPECT_EQ(log, (std::vector<std::string>{"back", "back"}));
}

// The window counts as in the background after either a focus loss or a minimise, and the second
// of the two adds nothing. Coming back works the same way with restore and focus gain; the last
// round has no restore at all.
TEST_F(WindowEvents, BackgroundAndForegroundAreReportedOncePerChange) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); // already in the foreground
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(window->inBackground());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(log, (std::vector<std::string>{"background", "foreground", "background", "foreground"}));
    EXPECT_FALSE(window->inBackground());
}

TEST_F(WindowEvents, LosingFocusMidDragCancelsTheTouch) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    mouse(SDL_MOUSEMOTION, 200, 100);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    mouse(SDL_MOUSEBUTTONUP, 200, 100); // comes after the cancel: no longer a touch
    // The cancel comes before the background report. A focus event carries no position, so the
    // touch is cancelled at its last known point, 200,380.
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 100,380", "moved 0 200,380", "cancelled 0 200,380",
                                             "background"}));
}

TEST_F(WindowEvents, ClosingAsksToQuitOnce) {
    EXPECT_TRUE(window->pollEvents());
    // Handled at once and logs the quit; the SDL_QUIT pushed below is met later, by pollEvents,
    // and must not log another.
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->pollEvents());
    EXPECT_TRUE(window->quitRequested());
    EXPECT_EQ(log, (std::vector<std::string>{"quit"}));
}

TEST_F(WindowEvents, F11SwitchesFullScreen) {
    ASSERT_FALSE(window->isFullscreen());
    key(SDLK_F11);
    EXPECT_TRUE(window->isFullscreen());
    // The stage must have been told the new size by the time the key event has been handled.
    EXPECT_EQ(kestrel::Stage::shared().windowSize(), window->size());
    key(SDLK_F11);
    EXPECT_FALSE(window->isFullscreen());
}

} // namespace
