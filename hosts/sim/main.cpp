// travun-sim: the game without a window, driven by a script; prints JSON dumps. Tests and tools
// depend on this interface, so it only ever grows.
#include "Autoplay.h"
#include "AutoplayStages.h"
#include "Script.h"
#include "Session.h"
#include "screens/LoadingScene.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Turns the command line into session options plus a script text, then drives one hostkit::Session
// with them. The order is fixed: a recording is replayed first, the script runs next, and the bot
// plays last, either through a list of stages or in the current battle. Options, script and
// recording are all read before the session starts, so a mistake in them ends the run before the
// session opens any settings. Failures leave through _exit, while a normal run closes the session
// before its temporary demo folder is deleted.
const char* kUsage =
    "usage: travun-sim [options]\n"
    "Options:\n"
    "  --save DIR        settings folder (default: a fresh temporary folder, removed afterwards)\n"
    "  --assets DIR      asset folder (default: the project's assets)\n"
    "  --time SECONDS    the clock's time at start, seconds since 1970 (seeds the battle's randomness)\n"
    "  --date YYYY-MM-DD the local calendar date (default: the UTC date of --time)\n"
    "  --script FILE     run the script in FILE ('-' reads standard input)\n"
    "  --frames N        without a script, run N frames (default 600, at most 5184000: a day)\n"
    "  --record FILE     write a recording of the session (clock, starting settings, every input)\n"
    "  --replay FILE     play a recording back (its clock and settings), then run the script if any\n"
    "  --no-tutorials    start past every tutorial: isGuiding1, isGuiding2 and isGuiding3 are written\n"
    "                    false before launch (a fresh save gets its first-run values first), so the\n"
    "                    settings a recording starts from hold them; with --replay the recording must\n"
    "                    already start past them\n"
    "  --demo            a short headless demonstration that prints what happened\n"
    "  --autoplay        after the script (without one: in the saved stage's battle) a bot plays the\n"
    "                    battle by touches until it is won or lost; prints {\"autoplay\":{...}}\n"
    "  --autoplay-stages LIST  the bot plays the real stages of LIST (\"all\", or P-S,P-S,...) in turn,\n"
    "                    each with a gun suited to its chapter; prints {\"autoplay\":{...}} per stage\n"
    "                    and {\"autoplayStages\":{...}} with the count won\n"
    "  --autoplay-frames N  the bot gives up after N frames (default 36000, ten minutes; at most a day)\n"
    "  --trace-saves     print {\"opened\":{...}} with every setting as the folder was opened, then after\n"
    "                    each script line, input and frame {\"saved\":{...}} with the settings changed "
    "since\n"
    "                    (when any did); a value is in the folder before its line is printed and flushed\n"
    "  --help            this text\n"
    "Exit status: 0 when done, 2 for a bad option, a bad script line, a name that matches nothing or an\n"
    "unreadable file (nothing is written to the settings folder after the error).\n";

// Leaves at once: an error must not be followed by any write to the settings folder.
[[noreturn]] void die(const std::string& msg) {
    // _exit does not flush stdio buffers, so output already printed would be lost without this.
    // Flushing it first also keeps it ahead of the error message.
    std::fflush(stdout);
    std::fprintf(stderr, "travun-sim: %s\n", msg.c_str());
    std::fflush(stderr);
    _exit(2);
}

// Reads the whole input into out and returns false only when the file cannot be opened. An empty
// file succeeds with an empty string. A dash reads standard input up to its end.
bool readAll(const std::string& file, std::string& out) {
    if (file == "-") {
        std::ostringstream ss;
        ss << std::cin.rdbuf();
        out = ss.str();
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// What `./dev play` shows on a machine without a display: a short battle fought by the bot, past the
// tutorials.
const char* kDemoScript = "battle 1 1\n"
                          "seconds 4\n"
                          "spawn Enemy_New1_Animation 330 140\n"
                          "spawn Enemy_New1_Animation 380 160\n"
                          "spawn Enemy_New1_Animation 420 180\n";

// The opening sentence is fixed text that matches kDemoScript, which spawns three enemies; change
// the two together.
void printDemoSummary(const hostkit::AutoplaySummary& s) {
    std::printf("travun demo: chapter %d stage %d, three riflemen walk in from the left.\n", s.pass, s.stage);
    std::printf("  the bot dragged the crosshair and held the fire button: %d shots, %d kills\n", s.shots,
                s.kills);
    // Play time assumes 60 frames a second, so 7200 frames print as 120.0 s.
    std::printf("  result: %s after %ld frames (%.1f s of play)\n", s.result.c_str(), s.frames,
                s.frames / 60.0);
    std::printf("  money earned: %d, vehicle health left: %d of %d\n", s.moneyEarned, s.health, s.maxHealth);
    std::printf("  health packs used: %d, bombs called: %d\n", s.healthPacksUsed, s.bombsUsed);
    std::printf("travun demo: the saved progress is in a temporary folder; run with --save DIR to keep it\n");
}

} // namespace

int main(int argc, char** argv) {
    hostkit::registerBattleHooks();
    // Headless runs take the same frames every time: each start-up texture is in by the next frame.
    LoadingScene::setSteadyLoading(true);
    hostkit::SessionOptions opts;
    std::string scriptFile;
    long frames = 600;
    bool demo = false;
    bool autoplay = false;
    hostkit::AutoplayOptions autoplayOpts;
    std::string replayFile;
    std::vector<hostkit::StagePick> stages;
    // Options are handled from left to right, so a repeated single-value option keeps its last
    // value, and a bad option before --help ends the run before the help is printed.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // Whatever follows is taken as it stands, even if it starts with dashes.
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) die(a + " needs " + what);
            return argv[++i];
        };
        // Parses a decimal within lo and hi or ends the program, so callers need no check of their
        // own.
        auto number = [&](const std::string& s, long long lo, long long hi = LLONG_MAX) -> long long {
            errno = 0;
            char* end = nullptr;
            long long v = std::strtoll(s.c_str(), &end, 10);
            // Each test catches a different bad input: strtoll accepts an empty string as 0, errno
            // reports overflow, and *end is the first unread character, such as the x in 12x. With
            // lo at 0, a value of -1 is refused here too.
            if (s.empty() || errno || *end || v < lo) die(a + " needs a whole number, got '" + s + "'");
            if (v > hi) die(a + " takes at most " + std::to_string(hi) + ", got '" + s + "'");
            return v;
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs(hostkit::scriptHelp(false).c_str(), stdout);
            return 0;
        } else if (a == "--save") {
            opts.saveDir = value("a folder");
        } else if (a == "--assets") {
            opts.assetsDir = value("a folder");
        } else if (a == "--time") {
            opts.time = number(value("seconds"), 0);
        } else if (a == "--date") {
            // Kept as typed; nothing in this loop checks its form.
            opts.date = value("a date");
        } else if (a == "--script") {
            scriptFile = value("a file");
        } else if (a == "--frames") {
            frames = static_cast<long>(number(value("a count"), 0, hostkit::kMaxFrames));
        } else if (a == "--record") {
            opts.recordPath = value("a file");
        } else if (a == "--replay") {
            replayFile = value("a file");
        } else if (a == "--no-tutorials") {
            opts.noTutorials = true;
        } else if (a == "--demo") {
            demo = true;
        } else if (a == "--autoplay") {
            autoplay = true;
        } else if (a == "--autoplay-stages") {
            std::string why;
            if (!hostkit::parseStageList(value("a list of stages"), stages, why)) die(why);
        } else if (a == "--trace-saves") {
            opts.traceSaves = true;
        } else if (a == "--autoplay-frames") {
            autoplayOpts.maxFrames = static_cast<long>(number(value("a count"), 0, hostkit::kMaxFrames));
        } else {
            die("unknown option '" + a + "' (see --help)");
        }
    }

    std::string text;
    // Picks one source of script text, the first that applies. The demo therefore wins over
    // --script, and --frames counts only when there is no script, replay or bot to run.
    if (demo) {
        text = kDemoScript;
        autoplay = true;
        // Limits the demo to 7200 frames, two minutes of play. A smaller positive
        // --autoplay-frames is kept, while 0 is replaced by the limit.
        if (autoplayOpts.maxFrames <= 0 || autoplayOpts.maxFrames > 7200) autoplayOpts.maxFrames = 7200;
    } else if (!scriptFile.empty()) {
        if (!readAll(scriptFile, text)) die("cannot read script " + scriptFile);
    } else if (!replayFile.empty() || autoplay || !stages.empty()) {
        // An empty script leaves the session to the replay or the bot, without the default 600
        // frames being run first.
        text = "";
    } else {
        text = "frames " + std::to_string(frames) + "\n";
    }
    // The whole text is parsed before any command runs, so a bad last line stops the run before
    // the first line has had an effect.
    hostkit::ParseResult parsed = hostkit::parseScript(text);
    if (!parsed.error.empty()) die(parsed.error);

    hostkit::Recording recording;
    if (!replayFile.empty()) {
        std::string error;
        if (!hostkit::readRecording(replayFile, recording, error)) die(error);
        // Only a pointer is stored, so recording is declared outside the session's block and
        // outlives it.
        opts.replay = &recording;
    }

    std::string demoDir;
    if (demo && opts.saveDir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "travun-demo-XXXXXX").string();
        // mkdtemp replaces the six X characters in place and creates the folder, which is why it
        // needs the string's writable buffer.
        if (!mkdtemp(tmpl.data())) die("cannot make a temporary settings folder");
        // demoDir is set only for a folder made here. The clean-up at the end relies on that to
        // leave a --save folder alone.
        opts.saveDir = demoDir = tmpl;
    }
    if (demo) opts.noTutorials = true;

    int status;
    {
        // The block ends the session's life before the demo folder is removed, so its destructor
        // still finds the folder.
        hostkit::Session session;
        if (!session.start(opts)) die(session.error());
        if (opts.replay) {
            status = session.replay(recording);
            if (status != 0) {
                std::fflush(stdout);
                // Leaves without running the session's destructor, in keeping with the promise
                // that nothing is written after an error.
                _exit(status);
            }
        }
        status = session.run(parsed.commands);
        if (status != 0) {
            std::fflush(stdout);
            std::fflush(stderr);
            _exit(status);
        }
        // A stage list takes precedence over --autoplay when both are given.
        if (!stages.empty()) {
            int won = 0, played = 0;
            for (const hostkit::StagePick& pick : stages) {
                // The session can stop part way through the list, so played may be smaller than
                // the number of stages asked for.
                if (session.stopped()) break;
                hostkit::AutoplaySummary summary = hostkit::autoplayStage(session, pick, autoplayOpts);
                ++played;
                if (summary.result == "won") ++won;
                std::puts(hostkit::autoplaySummaryJson(summary).c_str());
                // Flushed per stage, so a reader on a pipe sees each result as soon as it is
                // known.
                std::fflush(stdout);
            }
            std::printf("{\"autoplayStages\":{\"played\":%d,\"won\":%d}}\n", played, won);
            std::fflush(stdout);
        } else if (autoplay && !session.stopped()) {
            hostkit::AutoplaySummary summary = hostkit::runAutoplay(session, autoplayOpts);
            if (demo)
                printDemoSummary(summary);
            else
                std::puts(hostkit::autoplaySummaryJson(summary).c_str());
            std::fflush(stdout);
        }
    }
    if (!demoDir.empty()) {
        std::error_code ec;
        // The error code form does not throw, so a folder that cannot be removed does not turn a
        // finished run into a failure.
        std::filesystem::remove_all(demoDir, ec);
    }
    // Zero by now, since other values have already left through _exit. A battle the bot lost still
    // counts as a successful run.
    return status;
}
