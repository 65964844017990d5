#pragma once
// A running game driven by a script: start-up with fixed clock and folders, then commands, frames and
// dumps. The headless driver and the desktop program both run their scripts through it.
#include "Recording.h"
#include "SaveTrace.h"
#include "Script.h"
#include "dialogs/InfoLayer.h"
#include "kestrel/ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrel {
class Renderer;
}
class GameApplication;

namespace hostkit {

struct SessionOptions {
    std::string saveDir;                 // settings folder ("" = a fresh temporary one, removed at the end)
    std::string assetsDir;               // "" = the project's assets
    std::vector<std::string> assetRoots; // searched in order, in place of the project's (an installed game)
    long long time = 1767225600;         // the clock's time at start (2026-01-01 00:00 UTC); seeds battles
    std::string date;                    // YYYY-MM-DD; "" = the UTC date of time
    bool advanceClock = true;            // the fixed clock moves 1/60 s per frame
    bool fixClock = true;                // false: the real time and date (the desktop without --time)
    std::string recordPath;              // write a recording of the session here
    const Recording* replay = nullptr;   // start from this recording's clock and settings
    bool noTutorials = false;            // start past every tutorial (the flags are written before launch)
    bool traceSaves = false;             // print the settings as opened, then each change once it is saved
};

// The hooks a host adds to the plain headless run.
struct SessionHost {
    kestrel::Renderer* renderer = nullptr;              // null: headless
    std::function<void()> afterFrame;                   // e.g. present the window, pump its events
    std::function<bool(const std::string&)> screenshot; // false on failure
    std::function<bool()> shouldStop;                   // e.g. the window was closed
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
    // Inputs as a host receives them (design points); each is recorded when recording.
    void touch(const std::string& phase, int id, float x, float y);
    void backKey();
    // The operating system's notices.
    void background();
    void foreground();
    // Plays the recording's inputs at their frames and runs to its last frame. 0, or 2 on a bad event.
    int replay(const Recording& rec);
    // Closes the recording (also done by the destructor).
    void finishRecording();
    const std::string& error() const { return error_; }
    long long framesRun() const { return frames_; }
    // A script's quit line, or the host asked to stop.
    bool stopped() const { return quit_; }

    // The dumps, each one JSON object on one line.
    static std::string dumpSettings();
    static std::string dumpScene();
    static std::string dumpBattle();
    // The settings with their types, as a recording keeps them.
    static std::string typedSettings();
    static bool restoreTypedSettings(const std::string& json, std::string& error);
    // Writes settings already read and checked, in order.
    static void writeSettings(const std::vector<kestrel::Settings::Entry>& entries);

private:
    bool startWith(const SessionOptions& opts);
    int fail(const Command& c, const std::string& why);
    bool execute(const Command& c, std::string& why);
    SessionHost host_;
    std::unique_ptr<GameApplication> app_;
    std::string tempDir_;
    std::string error_;
    long long frames_ = 0;
    bool advanceClock_ = true;
    bool quit_ = false;
    Recorder recorder_;
    void record(const std::string& line);
    // The message box of the info line, made on first use over the running screen.
    void showInfo(int message);
    kestrel::Weak<InfoLayer> info_;
    std::unique_ptr<SaveTrace> trace_;
    void traceSaves();
};

// Battles plug in here: opening one as the loading screen would, and dumping the live one.
struct BattleHooks {
    std::function<bool(int pass, int stage)> open;
    std::function<std::string()> dump; // the value of "battle" (an object), or "" for none
};
BattleHooks& battleHooks();
// Installs the battle's hooks and makes the first screen a battle of the saved stage.
void registerBattleHooks();

// Centre of the first visible node named name, in design points; false when none.
bool findNamedCentre(const std::string& name, float& x, float& y);

} // namespace hostkit
