/*
 * Turns script text into a list of commands, or into one error and no commands. parseScript cuts
 * comments, splits each line into words and hands them to parseLine, which checks the word count
 * before it touches an argument, then the ranges, and fills in the Command. Nothing is carried out
 * here; names of nodes and settings keys are taken as written. readRecording runs each recorded
 * event through the same parser, so tightening a rule can make existing recordings unreadable.
 * scriptHelp describes the same commands and limits in text and must be kept in step by hand.
 */
#include "Script.h"

#include "Spawn.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace hostkit {
namespace {

// Spells the limit out for messages, as -100000..100000.
std::string touchRange() {
    int r = static_cast<int>(kMaxTouchOffset);
    return std::to_string(-r) + ".." + std::to_string(r);
}

bool toLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // end stops at the first unread character, so both "12x" and "abc" are refused. out keeps its
    // value on failure.
    if (errno || *end) return false;
    out = v;
    return true;
}

bool onScreenish(float x, float y) {
    return std::fabs(x) <= kMaxTouchOffset && std::fabs(y) <= kMaxTouchOffset;
}

bool toFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // strtof also reads "inf" and "nan", which would slip through or confuse the range checks that
    // follow.
    if (errno || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Splits on any white space, so indentation and a carriage return at the line's end disappear.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    std::string s;
    while (in >> s)
        w.push_back(s);
    return w;
}

// Parses one non-empty line; returns "" or what is wrong with it.
std::string parseLine(const std::vector<std::string>& w, Command& c, const ParseOptions& opts) {
    // w must hold at least one word; parseScript skips empty lines before calling.
    const std::string& op = w[0];
    auto argc = w.size() - 1;
    if (op == "frames" || op == "seconds") {
        if (argc != 1) return op + " takes one number";
        c.kind = Command::Frames;
        if (op == "frames") {
            if (!toLong(w[1], c.count) || c.count < 0) return "frames needs a whole number >= 0";
            if (c.count > kMaxFrames) return "frames runs at most " + std::to_string(kMaxFrames) + " (a day)";
        } else {
            float s;
            if (!toFloat(w[1], s) || s < 0) return "seconds needs a number >= 0";
            // Checked before the multiplication, so the frame count stays within a day.
            if (s > kMaxFrames / 60)
                return "seconds runs at most " + std::to_string(kMaxFrames / 60) + " (a day)";
            // Rounds to the nearest frame: 1.5 seconds gives 90 frames, 0.01 gives 1 and 0.008
            // gives 0.
            c.count = std::lround(s * 60.0);
        }
        return "";
    }
    if (op == "touch") {
        if (argc != 3 && argc != 4) return "usage: touch down|move|up|cancel X Y [ID]";
        if (w[1] != "down" && w[1] != "move" && w[1] != "up" && w[1] != "cancel")
            return "touch phase must be down, move, up or cancel";
        c.kind = Command::Touch;
        c.phase = w[1];
        // Used when the line gives no ID.
        long id = kDragTouchId;
        if (!toFloat(w[2], c.x) || !toFloat(w[3], c.y)) return "touch needs X and Y in design points";
        if (!onScreenish(c.x, c.y)) return "touch X and Y must be within " + touchRange();
        // toLong runs only when there is a fifth word, so w[4] is not read past the end.
        if (argc == 4 && (!toLong(w[4], id) || id < 0 || id > 1000)) return "touch ID must be 0..1000";
        c.id = static_cast<int>(id);
        return "";
    }
    if (op == "tap") {
        if (argc != 2) return "usage: tap X Y";
        c.kind = Command::Tap;
        c.id = kTapTouchId;
        if (!toFloat(w[1], c.x) || !toFloat(w[2], c.y)) return "tap needs X and Y in design points";
        if (!onScreenish(c.x, c.y)) return "tap X and Y must be within " + touchRange();
        return "";
    }
    if (op == "press" || op == "hold" || op == "release") {
        if (argc != 1) return "usage: " + op + " NAME";
        c.kind = op == "press" ? Command::Press : op == "hold" ? Command::Hold : Command::Release;
        // hold and release share a finger, so release lifts the one hold put down. press uses the
        // tap finger and can happen while another name is held.
        c.id = op == "press" ? kTapTouchId : kHoldTouchId;
        c.name = w[1];
        return "";
    }
    if (op == "info") {
        long n;
        // The tests run left to right: the count guards w[1], and toLong must succeed before n is
        // read.
        if (argc != 1 || !toLong(w[1], n) || n < 0 || n > 2) return "usage: info 0|1|2";
        c.kind = Command::Info;
        c.count = n;
        return "";
    }
    if (op == "key") {
        if (argc != 1 || w[1] != "back") return "usage: key back";
        c.kind = Command::KeyBack;
        return "";
    }
    if (op == "background" || op == "foreground" || op == "quit") {
        if (argc != 0) return op + " takes no arguments";
        c.kind = op == "background"   ? Command::Background
                 : op == "foreground" ? Command::Foreground
                                      : Command::Quit;
        return "";
    }
    if (op == "set") {
        // At least three arguments, as only a string value may have more.
        if (argc < 3) return "usage: set KEY int|bool|float|string VALUE";
        c.kind = Command::Set;
        c.name = w[1];
        c.type = w[2];
        // A string value is the rest of the line, spaces included.
        std::string value = w[3];
        // The words are put back together with one space between each pair.
        for (std::size_t i = 4; i < w.size(); ++i)
            value += " " + w[i];
        c.value = value;
        if (c.type == "int") {
            long v;
            // long can be wider than 32 bits, so the limits are tested apart from toLong. The
            // number is only checked here; the command carries the value as text.
            if (argc != 3 || !toLong(value, v) || v < INT32_MIN || v > INT32_MAX)
                return "set int needs a whole number";
        } else if (c.type == "bool") {
            // 1 and 0 are taken as well as the words, and c.value keeps whichever was written.
            if (argc != 3 || (value != "true" && value != "false" && value != "1" && value != "0"))
                return "set bool needs true or false";
        } else if (c.type == "float") {
            float f;
            if (argc != 3 || !toFloat(value, f)) return "set float needs a number";
        } else if (c.type != "string") {
            return "set type must be int, bool, float or string";
        }
        return "";
    }
    if (op == "dump") {
        if (argc != 1 || (w[1] != "settings" && w[1] != "scene" && w[1] != "battle"))
            return "usage: dump settings|scene|battle";
        c.kind = Command::Dump;
        c.name = w[1];
        return "";
    }
    if (op == "battle") {
        long p, s;
        if (argc != 2 || !toLong(w[1], p) || !toLong(w[2], s)) return "usage: battle P S";
        // Both numbers count from 1 and are stored that way.
        if (p < 1 || p > 4 || s < 1 || s > 6) return "battle needs chapter 1..4 and stage 1..6";
        c.kind = Command::Battle;
        c.pass = static_cast<int>(p);
        c.stage = static_cast<int>(s);
        return "";
    }
    if (op == "spawn") {
        // The flag or lane is 0 when the line leaves it out.
        long x, y, extra = 0;
        if ((argc != 3 && argc != 4) || !toLong(w[2], x) || !toLong(w[3], y) ||
            (argc == 4 && !toLong(w[4], extra)))
            return "usage: spawn KIND X Y [FLAG] | spawn CAR X Y [LANE]";
        // Positions are whole numbers, unlike touch points, and are turned into floats only when
        // stored.
        if (x < -1000 || x > 2000 || y < -1000 || y > 2000) return "spawn needs X and Y in -1000..2000";
        // Vehicle names must pass this test too, because the choice between lane and flag limits
        // comes after it.
        if (!isEnemyKind(w[1])) return "no enemy kind named '" + w[1] + "'";
        // The last number is a vehicle's lane (the convoy bike's picture) or a boss's flag.
        if (isVehicleKind(w[1]) && (extra < 0 || extra > 9)) return "spawn needs LANE in 0..9";
        if (!isVehicleKind(w[1]) && (extra < 0 || extra > 2)) return "spawn needs FLAG in 0..2";
        // The command is filled in only once every check has passed.
        c.kind = Command::Spawn;
        c.name = w[1];
        c.x = static_cast<float>(x);
        c.y = static_cast<float>(y);
        c.flag = static_cast<int>(extra);
        return "";
    }
    if (op == "buy") {
        const std::string usage =
            "usage: buy ammo G | buy repair | buy gun G | buy part H|W|L | buy unit G L|C|R";
        if (argc < 1) return usage;
        c.kind = Command::Buy;
        c.name = w[1];
        long g = 0;
        // Stores the gun number only when it is within 1..10, and leaves the wording of the error
        // to its callers.
        auto gunArg = [&](const std::string& s) {
            if (!toLong(s, g) || g < 1 || g > 10) return false;
            c.gun = static_cast<int>(g);
            return true;
        };
        // Takes nothing after the name: "buy repair 2" gets the usage text.
        if (c.name == "repair") return argc == 1 ? "" : usage;
        if (c.name == "ammo" || c.name == "gun") {
            if (argc != 2) return usage;
            return gunArg(w[2]) ? "" : "buy needs a gun number 1..10";
        }
        if (c.name == "part") {
            // Letters must be capitals, and the count is tested first so that w[2] exists.
            if (argc != 2 || (w[2] != "H" && w[2] != "W" && w[2] != "L")) return usage;
            c.part = w[2];
            return "";
        }
        if (c.name == "unit") {
            if (argc != 3) return usage;
            // The gun is checked before the letter, so "buy unit 11 X" complains about the gun
            // number.
            if (!gunArg(w[2])) return "buy needs a gun number 1..10";
            if (w[3] != "L" && w[3] != "C" && w[3] != "R") return usage;
            c.part = w[3];
            return "";
        }
        return usage;
    }
    // Where screenshots are not allowed the line falls through and is reported as an unknown
    // command.
    if (op == "screenshot" && opts.allowScreenshot) {
        if (argc != 1) return "usage: screenshot FILE";
        c.kind = Command::Screenshot;
        c.name = w[1];
        return "";
    }
    return "unknown command '" + op + "'";
}

} // namespace

// Stops at the first bad line. An empty text, or one with only comments, gives no commands and no
// error.
ParseResult parseScript(const std::string& text, const ParseOptions& opts) {
    ParseResult r;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // With no '#' find gives npos and substr keeps the whole line. The cut comes before the
        // words are split, so a '#' inside a string value ends the line too.
        std::string line = raw.substr(0, raw.find('#'));
        auto w = words(line);
        if (w.empty()) continue;
        Command c;
        c.line = lineNo;
        // Keeps the line as written, comment included, while the words come from the cut copy.
        c.text = raw;
        std::string err = parseLine(w, c, opts);
        if (!err.empty()) {
            // readRecording strips everything up to the first colon and the space after it, so the
            // message must keep starting with "line N: ".
            r.error = "line " + std::to_string(lineNo) + ": " + err + " (" + raw + ")";
            // Drops the good lines before the bad one, so a caller can't run half a script.
            r.commands.clear();
            return r;
        }
        r.commands.push_back(std::move(c));
    }
    return r;
}

// The limits are written out as text here and do not follow the constants parseLine uses.
std::string scriptHelp(bool withScreenshot) {
    std::string h =
        "Script lines ('#' starts a comment):\n"
        "  frames N                 run N frames (1/60 s each; at most 5184000, a day)\n"
        "  seconds S                run S seconds worth of frames (at most 86400)\n"
        "  touch down|move|up|cancel X Y [ID]  a finger event in design points (800x480, y up), "
        "default ID 0; X and Y within -100000..100000\n"
        "  tap X Y                  finger 2 down and up at X Y\n"
        "  press NAME               tap the centre of the first visible node or widget NAME\n"
        "  hold NAME                finger 1 down on NAME's centre\n"
        "  release NAME             finger 1 up on NAME's centre\n"
        "  key back                 the back key, pressed and released\n"
        "  info N                   the message box with message N (0..2) over the running screen,\n"
        "                           as the menu screens show it; a touch or the back key closes it\n"
        "  background | foreground  the application leaves or returns to the screen\n"
        "  set KEY int|bool|float|string VALUE   write a settings key\n"
        "  dump settings|scene|battle            print one JSON line\n"
        "  battle P S               open chapter P stage S as the loading screen would\n"
        "  spawn KIND X Y [FLAG]    enemy class KIND walks in to X at height Y (the last wave);\n"
        "                           FLAG is a boss's last argument (1: the short form)\n"
        "  spawn CAR X Y [LANE]     vehicle class CAR starts at (X, Y) in vehicle lane LANE (0..2;\n"
        "                           the convoy bike takes its picture 0..9 there)\n";
    h += "  buy ammo G | repair | gun G | part H|W|L | unit G L|C|R   spend the saved money as the\n"
         "                           arsenal does (a refused purchase changes nothing and is no error)\n";
    // Follows the same choice as ParseOptions::allowScreenshot, so pass matching values to keep
    // the help true to what is accepted.
    if (withScreenshot) h += "  screenshot FILE          save the window as a PNG\n";
    h += "  quit                     stop here\n"
         "Input lines are delivered at the start of the next frame; only frames and seconds advance time.\n";
    return h;
}

} // namespace hostkit
