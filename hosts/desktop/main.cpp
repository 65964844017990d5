// travun: the game in an SDL2 window. The mouse is the finger, keys and game controllers press the
// HUD's buttons. Accepts the headless driver's options and script lines, plus `screenshot FILE`.
#include "Controls.h"
#include "GameInstall.h"
#include "KeyMap.h"
#include "Script.h"
#include "Session.h"
#include "WindowState.h"
#include "kestrel/audio.h"
#include "kestrel/files.h"
#include "kestrel/input.h"
#include "kestrel/stage.h"
#include "kestrel_sdl/sdl_audio.h"
#include "kestrel_sdl/window.h"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

// The X and D-Bus libraries SDL loads keep buffers for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus\nleak:libX11\n"; }

namespace {

// Ends with the heading for the keys because --help prints keys.helpText() straight after it, and
// kPadHelp after that.
const char* kUsage =
    "usage: travun [options]\n"
    "  --save DIR        settings folder (default $XDG_DATA_HOME/travun or ~/.local/share/travun)\n"
    "  --time SECONDS    fix the clock's time (default: the real time)\n"
    "  --date YYYY-MM-DD fix the calendar date\n"
    "  --script FILE     run a script first ('-' reads standard input), then keep playing\n"
    "  --record FILE     record the session so travun-sim --replay FILE plays it again\n"
    "  --config DIR      keys and window folder (default $XDG_CONFIG_HOME/travun or ~/.config/travun)\n"
    "  --fullscreen      start in full screen      --windowed     start in a window\n"
    "  --keep-aspect     keep the picture's shape with borders   --stretch   fill the window\n"
    "  --software        draw with the software renderer   --accelerated  with the graphics card (default)\n"
    "  --help            this text\n"
    "\n"
    "controls:\n"
    "  mouse: hold the left button and move to aim; the right button holds fire\n"
    "  touch screen: each finger is a finger of its own (aim with one, fire with another)\n"
    "  keys (change them in DIR/keys.conf, one 'action = key name' a line):\n";

const char* kPadHelp = "  game controller: a stick aims, a trigger fires, A bomb, X reload, Y health pack,\n"
                       "    a shoulder button the next gun, Start pause, B or Back goes back\n"
                       "  window size, full screen and the picture's fit are kept in DIR/window.conf\n\n";

// An empty variable counts as unset, as in desktop::configDir(); the last resort is a folder in
// the working directory.
std::string defaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/travun";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/travun";
    return "travun-save";
}

// For errors that end the program: the message goes to stderr and the exit status is 2. std::exit
// does not run the destructors of main's local objects.
[[noreturn]] void die(const std::string& msg) {
    std::fprintf(stderr, "travun: %s\n", msg.c_str());
    std::exit(2);
}

} // namespace

// Options, key file, window state and script are all read before the window opens, so a mistake in
// an option or script ends the program without a window flashing up. Then the session is wired to
// the window and the controls, the script runs, and the player takes over.
int main(int argc, char** argv) {
    hostkit::registerBattleHooks();
    hostkit::SessionOptions opts;
    // The real clock is used unless --time or --record fixes it below.
    opts.fixClock = false;
    opts.saveDir = defaultSaveDir();
    std::string scriptFile, config = desktop::configDir();
    // -1 means the option was not given, so the saved window state stands; 0 or 1 overrides it.
    int fullscreen = -1, keepAspect = -1;
    bool help = false, software = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) die(a + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            // Only noted here, so that a --config after --help still decides which key file the
            // help shows.
            help = true;
        } else if (a == "--config") {
            config = value();
        } else if (a == "--fullscreen" || a == "--windowed") {
            // When both of a pair are given, the later one wins.
            fullscreen = a == "--fullscreen";
        } else if (a == "--keep-aspect" || a == "--stretch") {
            keepAspect = a == "--keep-aspect";
        } else if (a == "--software" || a == "--accelerated") {
            software = a == "--software";
        } else if (a == "--save") {
            opts.saveDir = value();
        } else if (a == "--time") {
            const std::string s = value();
            char* end = nullptr;
            errno = 0;
            opts.time = std::strtoll(s.c_str(), &end, 10);
            // The whole argument must be a number: \"12s\" stops at the s and leaves *end set, and
            // a value too large for long long sets errno.
            if (s.empty() || errno || *end) die("--time needs a whole number of seconds, got '" + s + "'");
            opts.fixClock = true;
        } else if (a == "--date") {
            opts.date = value();
        } else if (a == "--script") {
            scriptFile = value();
        } else if (a == "--record") {
            opts.recordPath = value();
        } else {
            die("unknown option '" + a + "' (see --help)");
        }
    }
    // Loaded once the options are known, as --config may move the folder, and before the help,
    // which lists the player's own keys rather than the defaults.
    desktop::KeyMap keys;
    keys.load(config + "/keys.conf");
    opts.assetRoots = desktop::installedAssetRoots();
    if (help) {
        std::fputs(kUsage, stdout);
        std::fputs(keys.helpText().c_str(), stdout);
        std::fputs(kPadHelp, stdout);
        std::string roots;
        for (const std::string& r : opts.assetRoots)
            roots += " " + r;
        std::printf("pictures and sounds from:%s\n\n", roots.empty() ? " the build tree" : roots.c_str());
        std::fputs(hostkit::scriptHelp(true).c_str(), stdout);
        return 0;
    }
    desktop::WindowState state;
    const std::string statePath = config + "/window.conf";
    state.load(statePath);
    // The command line goes over the saved state, so this must follow load(). --windowed gives 0
    // and turns off a saved full screen, while no option leaves it alone.
    if (fullscreen >= 0) state.fullscreen = fullscreen;
    if (keepAspect >= 0) state.keepAspect = keepAspect;
    std::string text;
    if (!scriptFile.empty()) {
        std::ostringstream ss;
        if (scriptFile == "-") {
            // Standard input is read to its end before the window opens, so a script typed by hand
            // starts only after end of file.
            ss << std::cin.rdbuf();
        } else {
            std::ifstream in(scriptFile, std::ios::binary);
            if (!in) die("cannot read script " + scriptFile);
            ss << in.rdbuf();
        }
        text = ss.str();
    }
    hostkit::ParseOptions po;
    po.allowScreenshot = true;
    // Without --script the text is empty and is parsed all the same, so session.run() below needs
    // no case of its own.
    auto parsed = hostkit::parseScript(text, po);
    if (!parsed.error.empty()) die(parsed.error);
    std::error_code ec;
    std::filesystem::create_directories(opts.saveDir, ec);
    if (!opts.recordPath.empty() && !opts.fixClock) {
        // A recording replays bit for bit only on a clock that moves with the frames.
        opts.fixClock = true;
        // The date is worked out from this same second, so time and date cannot fall on different
        // sides of midnight. A date given with --date is kept.
        opts.time = static_cast<long long>(std::time(nullptr));
        if (opts.date.empty()) {
            std::time_t t = static_cast<std::time_t>(opts.time);
            std::tm tm{};
            localtime_r(&t, &tm);
            // Room for the ten characters of YYYY-MM-DD and the terminator.
            char d[16];
            std::strftime(d, sizeof d, "%Y-%m-%d", &tm);
            opts.date = d;
        }
    }

    // Must come before Controls is built below, as its constructor reads the design size to centre
    // the aim.
    kestrel::Stage::shared().setDesignSize({800, 480});
    kestrel_sdl::WindowOptions wo;
    wo.title = "TRAVUN";
    wo.width = state.width;
    wo.height = state.height;
    wo.fullscreen = state.fullscreen;
    wo.software = software;
    auto window = kestrel_sdl::Window::open(wo);
    if (!window) die("no display to open a window on (try travun-sim for a headless run)");
    window->setKeepAspect(state.keepAspect);
    kestrel::Audio::shared().setBackend(kestrel_sdl::SdlAudio::open());

    hostkit::Session session;
    // Translates the window's phases into the words session.touch() is given elsewhere; whatever
    // is not began, moved or ended is passed as a cancel.
    window->onTouch = [&](kestrel_sdl::TouchPhase phase, int id, kestrel::Vec2 p) {
        const char* name = phase == kestrel_sdl::TouchPhase::Began   ? "down"
                           : phase == kestrel_sdl::TouchPhase::Moved ? "move"
                           : phase == kestrel_sdl::TouchPhase::Ended ? "up"
                                                                     : "cancel";
        session.touch(name, id, p.x, p.y);
    };
    window->onBackKey = [&] { session.backKey(); };
    desktop::ControlOutputs outs;
    // Touches from the controls enter the session by the same call as real fingers and the mouse,
    // told apart only by their ids.
    outs.touch = [&](const char* phase, int id, float x, float y) { session.touch(phase, id, x, y); };
    outs.back = [&] { session.backKey(); };
    outs.fullscreen = [&] { window->toggleFullscreen(); };
    outs.aspect = [&] { window->setKeepAspect(!window->keepsAspect()); };
    outs.locate = hostkit::findNamedCentre;
    desktop::Controls controls(keys, outs);
    // SDL announces pads that are already plugged in with added events too, and handle() ignores
    // those while support is off. So this comes before the first pollEvents().
    controls.openControllers();
    // A true result claims the event, which keeps the window from handling it as well.
    window->onEvent = [&](const SDL_Event& e) { return controls.handle(e); };
    window->onBackground = [&] { session.background(); };
    window->onForeground = [&] { session.foreground(); };

    bool vsync = window->hasVsync();
    auto next = std::chrono::steady_clock::now();
    hostkit::SessionHost host;
    host.renderer = &window->renderer();
    // Events are polled before controls.frame(), so the aim moves by the stick position just read
    // and not by the one from the frame before.
    host.afterFrame = [&] {
        window->present();
        window->pollEvents();
        controls.frame();
        // The deadline advances by a fixed step instead of being counted from now, so a frame that
        // ends 3 ms late is followed by a sleep 3 ms shorter and the rate holds.
        if (!vsync) {
            // Without vsync, pace to 60 frames per second ourselves.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    };
    host.screenshot = [&](const std::string& file) { return window->renderer().saveScreenshot(file); };
    host.shouldStop = [&] { return window->quitRequested(); };
    if (!session.start(opts, host)) die(session.error());
    // The icon is drawn with the game's pictures, so it is found once their folders are known.
    if (const std::string icon = kestrel::files::resolve("desktop/icon.png"); !icon.empty())
        window->setIcon(icon);
    // Reads the window itself rather than the options, so changes made with the keys during play
    // are kept too.
    auto saveState = [&] {
        state.fullscreen = window->isFullscreen();
        state.keepAspect = window->keepsAspect();
        // In full screen the stored size is left alone, so the next windowed start gets the last
        // known window size and not the screen's.
        if (!state.fullscreen) {
            const kestrel::Size sz = window->size();
            if (sz.width > 0 && sz.height > 0) state.width = int(sz.width), state.height = int(sz.height);
        }
        state.save(statePath);
    };
    // A nonzero status becomes the exit code and the player never takes over.
    int status = session.run(parsed.commands);
    if (status != 0) return status;
    // After the script, the player takes over until the window closes or the game ends.
    while (!session.stopped() && !window->quitRequested() && !kestrel::Stage::shared().hasEnded()) {
        if (!kestrel::Stage::shared().isFrameLoopRunning()) {
            // The frame loop is stopped while in the background: wait for the window to come back.
            window->pollEvents();
            // The pause keeps this wait from spinning: at most about 50 polls a second. The
            // continue then checks the loop's conditions again, so closing the window in the
            // background still ends the game.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        // One frame at a time, so a stop, a quit or the game's end is noticed before the next one.
        session.runFrames(1);
    }
    saveState();
    return 0;
}
