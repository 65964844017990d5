#pragma once
// The driver's script language: one command per line, '#' starts a comment. Parsed whole before
// anything runs, so a bad line stops a script before it has touched any state.
#include <optional>
#include <string>
#include <vector>

namespace hostkit {

struct Command {
    enum Kind {
        Frames,     // frames N
        Touch,      // touch down|move|up|cancel X Y [ID]
        Tap,        // tap X Y
        Press,      // press NAME
        Hold,       // hold NAME
        Release,    // release NAME
        KeyBack,    // key back
        Background, // background
        Foreground, // foreground
        Set,        // set KEY int|bool|float|string VALUE
        Dump,       // dump settings|scene|battle
        Battle,     // battle P S
        Spawn,      // spawn KIND X Y [FLAG] | spawn CAR X Y [LANE]
        Buy,        // buy ammo G | repair | gun G | part H|W|L | unit G L|C|R
        Screenshot, // screenshot FILE (desktop only)
        Info,       // info N
        Quit,       // quit
    };
    Kind kind = Frames;
    int line = 0;      // 1-based line in the script
    std::string text;  // the line as written
    long count = 0;    // frames
    std::string phase; // touch: down, move, up
    float x = 0, y = 0;
    int id = 0;
    std::string name;  // widget name, settings key, dump topic, file, what is bought
    std::string type;  // set: int, bool, float, string
    std::string value; // set: the value's text
    int pass = 0, stage = 0;
    int gun = 0;      // buy: the gun's number
    std::string part; // buy: the vehicle part or the gun unit, as a letter
    int flag = 0;     // spawn: a vehicle's lane or a boss's last create argument
};

struct ParseResult {
    std::vector<Command> commands;
    std::string error; // "" when the script is good; else names the line
};

struct ParseOptions {
    bool allowScreenshot = false;
};

ParseResult parseScript(const std::string& text, const ParseOptions& opts = {});

// The most frames one line may run, and a recording in all: a day of play.
inline constexpr long kMaxFrames = 24L * 60 * 60 * 60;
// Touches stay within this many design points of the screen's origin, far off any screen.
inline constexpr float kMaxTouchOffset = 100000.f;

// Default finger ids, so held buttons, taps and aiming drags never share a finger.
inline constexpr int kDragTouchId = 0;
inline constexpr int kHoldTouchId = 1;
inline constexpr int kTapTouchId = 2;

// One line per command, for --help.
std::string scriptHelp(bool withScreenshot);

} // namespace hostkit
