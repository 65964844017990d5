#pragma once
// A running game driven by a script: start-up with fixed clock and folders, then commands, frames and
// dumps. The headless driver and the desktop program both run their scripts through it.
#include "Script.h"

#include <functional>
#include <memory>
#include <string>

namespace kestrel {
class Renderer;
}
class GameApplication;

namespace hostkit {

struct SessionOptions {
    std::string saveDir;       // settings folder ("" = a fresh temporary one, removed at the end)
    std::string assetsDir;     // "" = the project's assets
    long long time = 1767225600; // the clock's time at start (2026-01-01 00:00 UTC); seeds battles
    std::string date;          // YYYY-MM-DD; "" = the UTC date of time
    bool advanceClock = true;  // the fixed clock moves 1/60 s per frame
    bool fixClock = true;      // false: the real time and date (the desktop without --time)
};

// The hooks a host adds to the plain headless run.
struct SessionHost {
    kestrel::Renderer* renderer = nullptr;       // null: headless
    std::function<void()> afterFrame;            // e.g. present the window, pump its events
    std::function<bool(const std::string&)> screenshot; // false on failure
    std::function<bool()> shouldStop;            // e.g. the window was closed
};

class Session {
public:
    Session();
    ~Session();

    // Fixes the clock, opens the settings and launches the game. false with error() on failure.
    bool start(const SessionOptions& opts, const SessionHost& host = {});
    // Runs commands in order; returns the exit status (0, or 2 after printing the failing line).
    int run(const std::vector<Command>& commands);
    void runFrames(long n);
    // The operating system's notices, as a host receives them.
    void background();
    void foreground();
    const std::string& error() const { return error_; }
    long long framesRun() const { return frames_; }
    // A script's quit line, or the host asked to stop.
    bool stopped() const { return quit_; }

    // The dumps, each one JSON object on one line.
    static std::string dumpSettings();
    static std::string dumpScene();
    static std::string dumpBattle();

private:
    int fail(const Command& c, const std::string& why);
    bool execute(const Command& c, std::string& why);
    SessionHost host_;
    std::unique_ptr<GameApplication> app_;
    std::unique_ptr<kestrel::Renderer> ownRenderer_;
    std::string tempDir_;
    std::string error_;
    long long frames_ = 0;
    bool advanceClock_ = true;
    bool quit_ = false;
};

// Battles plug in here: opening one as the loading screen would, and dumping the live one.
struct BattleHooks {
    std::function<bool(int pass, int stage)> open;
    std::function<std::string()> dump; // the value of "battle" (an object), or "" for none
};
BattleHooks& battleHooks();

// Centre of the first visible node named name, in design points; false when none.
bool findNamedCentre(const std::string& name, float& x, float& y);

} // namespace hostkit
