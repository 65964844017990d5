// travun: the game in an SDL2 window. The mouse is the finger, Escape the back key. Accepts the
// headless driver's options and script lines, plus `screenshot FILE`.
#include "Script.h"
#include "Session.h"
#include "kestrel/audio.h"
#include "kestrel/input.h"
#include "kestrel/stage.h"
#include "kestrel_sdl/sdl_audio.h"
#include "kestrel_sdl/window.h"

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

const char* kUsage =
    "usage: travun [options]\n"
    "  --save DIR        settings folder (default $XDG_DATA_HOME/travun or ~/.local/share/travun)\n"
    "  --time SECONDS    fix the clock's time (default: the real time)\n"
    "  --date YYYY-MM-DD fix the calendar date\n"
    "  --script FILE     run a script first ('-' reads standard input), then keep playing\n"
    "  --record FILE     record the session so travun-sim --replay FILE plays it again\n"
    "  --help            this text\n";

std::string defaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/travun";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/travun";
    return "travun-save";
}

[[noreturn]] void die(const std::string& msg) {
    std::fprintf(stderr, "travun: %s\n", msg.c_str());
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    hostkit::registerBattleHooks();
    hostkit::SessionOptions opts;
    opts.fixClock = false;
    opts.saveDir = defaultSaveDir();
    std::string scriptFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) die(a + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs(hostkit::scriptHelp(true).c_str(), stdout);
            return 0;
        } else if (a == "--save") {
            opts.saveDir = value();
        } else if (a == "--time") {
            const std::string s = value();
            char* end = nullptr;
            errno = 0;
            opts.time = std::strtoll(s.c_str(), &end, 10);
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
    std::string text;
    if (!scriptFile.empty()) {
        std::ostringstream ss;
        if (scriptFile == "-") {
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
    auto parsed = hostkit::parseScript(text, po);
    if (!parsed.error.empty()) die(parsed.error);
    std::error_code ec;
    std::filesystem::create_directories(opts.saveDir, ec);
    if (!opts.recordPath.empty() && !opts.fixClock) {
        // A recording replays bit for bit only on a clock that moves with the frames.
        opts.fixClock = true;
        opts.time = static_cast<long long>(std::time(nullptr));
        if (opts.date.empty()) {
            std::time_t t = static_cast<std::time_t>(opts.time);
            std::tm tm{};
            localtime_r(&t, &tm);
            char d[16];
            std::strftime(d, sizeof d, "%Y-%m-%d", &tm);
            opts.date = d;
        }
    }

    kestrel::Stage::shared().setDesignSize({800, 480});
    kestrel_sdl::WindowOptions wo;
    wo.title = "TRAVUN";
    auto window = kestrel_sdl::Window::open(wo);
    if (!window) die("no display to open a window on (try travun-sim for a headless run)");
    kestrel::Audio::shared().setBackend(kestrel_sdl::SdlAudio::open());

    hostkit::Session session;
    window->onTouch = [&](kestrel_sdl::TouchPhase phase, int id, kestrel::Vec2 p) {
        const char* name = phase == kestrel_sdl::TouchPhase::Began   ? "down"
                           : phase == kestrel_sdl::TouchPhase::Moved ? "move"
                           : phase == kestrel_sdl::TouchPhase::Ended ? "up"
                                                                     : "cancel";
        session.touch(name, id, p.x, p.y);
    };
    window->onBackKey = [&] { session.backKey(); };
    window->onBackground = [&] { session.background(); };
    window->onForeground = [&] { session.foreground(); };

    bool vsync = window->hasVsync();
    auto next = std::chrono::steady_clock::now();
    hostkit::SessionHost host;
    host.renderer = &window->renderer();
    host.afterFrame = [&] {
        window->present();
        window->pollEvents();
        if (!vsync) {
            // Without vsync, pace to 60 frames per second ourselves.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    };
    host.screenshot = [&](const std::string& file) { return window->renderer().saveScreenshot(file); };
    host.shouldStop = [&] { return window->quitRequested(); };
    if (!session.start(opts, host)) die(session.error());
    int status = session.run(parsed.commands);
    if (status != 0) return status;
    // After the script, the player takes over until the window closes or the game ends.
    while (!session.stopped() && !window->quitRequested() && !kestrel::Stage::shared().hasEnded()) {
        if (!kestrel::Stage::shared().isFrameLoopRunning()) {
            // The frame loop is stopped while in the background: wait for the window to come back.
            window->pollEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        session.runFrames(1);
    }
    return 0;
}
