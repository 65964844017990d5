/*
 * Runs one game session from start-up to clean-up. Start-up settles the clock, the asset folders,
 * the settings store and the recorder in that order, and only then launches the game, which reads
 * them. After that a script and a recording take the same path: each line becomes a Command, and
 * execute turns it into frames, touches, settings writes or battle calls. Inputs that a replay
 * must repeat are also written to the recorder, stamped with the number of frames run so far.
 * Clock, settings, stage and input are shared by the whole process, so sessions must follow one
 * another and not overlap.
 */
#include "Session.h"

#include "Buy.h"
#include "DateText.h"
#include "DesktopBridge.h"
#include "GuideDump.h"
#include "Json.h"
#include "Spawn.h"
#include "TypedSettings.h"
#include "app/GameApplication.h"
#include "app/Global.h"
#include "app/SaveKeys.h"
#include "dialogs/InfoLayer.h"
#include "dialogs/OpenDialogs.h"
#include "kestrel/clock.h"
#include "kestrel/files.h"
#include "kestrel/input.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"
#include "screens/ScreenFlow.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>

using namespace kestrel;

namespace hostkit {

// The hooks start empty and stay so until a build with battles fills them, so callers test each
// one before calling it.
BattleHooks& battleHooks() {
    static BattleHooks h;
    return h;
}

Session::Session() = default;

// Also cleans up after a start that failed halfway. The settings are closed before their temporary
// folder is deleted, and the error_code overload keeps a failed deletion from throwing out of a
// destructor. app_ is a member, so the game object itself goes only after this body, when the
// stage has already been reset.
Session::~Session() {
    finishRecording();
    Settings::shared().close();
    Stage::shared().reset();
    InputDispatcher::shared().reset();
    Clock::unfix();
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

namespace {
// The tutorial flags are read at launch, so they are written before it. A fresh save gets its first-run
// values first: written at launch, they would set the battle tutorial pending again.
void leaveTutorials() {
    Settings& st = Settings::shared();
    if (!st.getBool(save::kIsInit)) GameApplication::initData();
    for (const char* flag : {save::kIsGuiding1, save::kIsGuiding2, save::kIsGuiding3})
        st.setBool(flag, false);
}

// Whether a recording starts with a tutorial still to be played (a first run counts), reading its
// settings as the game reads the keys.
bool startsWithTutorial(const std::vector<Settings::Entry>& entries) {
    // A key that is missing counts as not set, so a recording without the init key is taken for a
    // first run, while one without a guiding key has no such tutorial pending.
    auto isSet = [&entries](const char* key) {
        // The last of a repeated key, as the restore leaves it.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            const Settings::Entry& e = *it;
            if (e.key != key) continue;
            switch (e.type) {
            case Settings::Type::Int:
                return e.i != 0;
            case Settings::Type::Bool:
                return e.b;
            case Settings::Type::Float:
                return e.f != 0;
            case Settings::Type::String:
                return false;
            }
        }
        return false;
    };
    return !isSet(save::kIsInit) || isSet(save::kIsGuiding1) || isSet(save::kIsGuiding2) ||
           isSet(save::kIsGuiding3);
}

// Searches depth first: a child is tested before its own subtree, and that subtree before the next
// sibling. A hidden node is skipped with everything below it, even if a descendant is itself
// marked visible. The node passed in is not tested.
const Node* findVisible(const Node* n, const std::string& name) {
    for (const auto& c : n->getChildren()) {
        if (!c->isVisible()) continue;
        if (c->getName() == name) return c.get();
        if (const Node* hit = findVisible(c.get(), name)) return hit;
    }
    return nullptr;
}
} // namespace

// Half the size is a point in the node's own space, so a 200 by 80 node gives (100, 40), which
// toWorld then maps to the screen. Without a scene or a match, x and y keep their values.
bool findNamedCentre(const std::string& name, float& x, float& y) {
    Scene* root = Stage::shared().scene();
    const Node* n = root ? findVisible(root, name) : nullptr;
    if (!n) return false;
    const Size& s = n->size();
    Vec2 p = n->toWorld({s.width / 2, s.height / 2});
    x = p.x;
    y = p.y;
    return true;
}

bool Session::start(const SessionOptions& opts, const SessionHost& host) {
    host_ = host;
    SessionOptions o = opts;
    // A replay must see the recorded clock, so its time and date override whatever the caller's
    // options hold. This is done on a copy, and startWith then needs no special case for the
    // clock.
    if (o.replay) {
        o.fixClock = true;
        o.advanceClock = true;
        o.time = o.replay->time;
        o.date = o.replay->date;
    }
    return startWith(o);
}

bool Session::startWith(const SessionOptions& opts) {
    // Only a fixed clock is moved by hand; real time runs by itself.
    advanceClock_ = opts.advanceClock && opts.fixClock;
    // Beyond the year 9999 the calendar date no longer fits the clock's fields.
    if (opts.fixClock && (opts.time < 0 || opts.time > kMaxRecordedTime)) {
        error_ = "--time takes seconds since 1970 from 0 to " + std::to_string(kMaxRecordedTime) + ", got " +
                 std::to_string(opts.time);
        return false;
    }
    if (opts.fixClock) Clock::fixTime(static_cast<std::time_t>(opts.time));
    CalendarDate date;
    // A given date wins over the one derived from the time. Without a fixed clock it still pins
    // the day, while the time stays real.
    if (!opts.date.empty()) {
        if (!parseDate(opts.date, date)) {
            error_ = "--date must be a day from 1970-01-01 to 9999-12-31, as YYYY-MM-DD: " + opts.date;
            return false;
        }
    } else if (opts.fixClock) {
        // UTC, so the same options give the same date on every machine.
        std::time_t t = static_cast<std::time_t>(opts.time);
        // tm counts years from 1900 and months from 0: 1767225600 gives tm_year 126, tm_mon 0 and
        // tm_mday 1, hence 2026-01-01.
        std::tm tm{};
        gmtime_r(&t, &tm);
        date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
    }
    if (opts.fixClock || !opts.date.empty()) Clock::fixDate(date);
    if (opts.replay && opts.noTutorials && startsWithTutorial(opts.replay->settings)) {
        // Skipping it would make the replay a different session from the one recorded.
        error_ = "--no-tutorials: the recording starts with a tutorial still to be played";
        return false;
    }

    // Pictures and sounds rendered from art/ come first, so they replace the placeholders in assets/.
    if (!opts.assetRoots.empty())
        files::setSearchRoots(opts.assetRoots);
    else if (opts.assetsDir.empty())
        files::setSearchRoots({TRAVUN_GENERATED_ASSETS_DIR, TRAVUN_ASSETS_DIR});
    else
        files::setSearchRoots({opts.assetsDir});

    std::string dir = opts.saveDir;
    if (dir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "travun-sim-XXXXXX").string();
        // mkdtemp creates the folder and replaces the X's in place, so afterwards tmpl holds the
        // real path.
        if (!mkdtemp(tmpl.data())) {
            error_ = "cannot make a temporary settings folder";
            return false;
        }
        // tempDir_ is set here alone, and it is what the destructor deletes. A folder named by the
        // caller is therefore left in place.
        dir = tempDir_ = tmpl;
    }
    if (!Settings::shared().open(dir)) {
        error_ = "cannot use the settings folder " + dir;
        return false;
    }
    // Set up before the replay's settings and the tutorial flags are written, so opened() meets
    // the folder as it was found.
    if (opts.traceSaves) {
        trace_ = std::make_unique<SaveTrace>();
        trace_->opened();
    }
    // Overwrites key by key. A key that a given save folder already holds and the recording lacks
    // stays as it is.
    if (opts.replay) writeSettings(opts.replay->settings);
    // Before the recording takes its settings line, so that a replay starts past the tutorials too.
    if (opts.noTutorials) leaveTutorials();
    if (!opts.recordPath.empty()) {
        char date[16];
        CalendarDate d = Clock::today();
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.year, d.month, d.day);
        // The header takes clock and settings before onLaunch. What the launch itself changes is
        // not in it, because a replay goes through the same launch again.
        if (!recorder_.open(opts.recordPath, static_cast<long long>(Clock::now()), date, typedSettings())) {
            error_ = "cannot write the recording " + opts.recordPath;
            return false;
        }
    }

    Stage& stage = Stage::shared();
    // Headless, the stage walks the tree for its draw order only.
    stage.setRenderer(host_.renderer);
    installDesktopBridge();
    app_ = std::make_unique<GameApplication>();
    app_->onLaunch();
    traceSaves();
    return true;
}

// Called after each step that may have changed a setting, so that a change is reported close to
// its cause. Does nothing unless tracing was asked for.
void Session::traceSaves() {
    if (trace_) trace_->report();
}

// The stop conditions are tested before each tick, so a run can end early and frames_ counts only
// frames that really ran. A count of zero or less runs nothing.
void Session::runFrames(long n) {
    Stage& stage = Stage::shared();
    for (long i = 0; i < n && !quit_; ++i) {
        if (stage.hasEnded() || (host_.shouldStop && host_.shouldStop())) {
            quit_ = true;
            break;
        }
        stage.tick();
        ++frames_;
        traceSaves();
        // Moved after the tick, so the first frame sees the start time itself and the 61st sees it
        // one second later.
        if (advanceClock_) Clock::advanceFixed(1.0 / 60.0);
        if (host_.afterFrame) host_.afterFrame();
    }
}

// Touches are cancelled before the game hears of the pause, so no finger stays down across it.
// Needs a successful start, since app_ is made there.
void Session::background() {
    InputDispatcher::shared().cancelAllTouchesNow();
    app_->onBackground();
    traceSaves();
}

void Session::foreground() {
    app_->onForeground();
    traceSaves();
}

// Dumps go to stdout and errors to stderr; flushing first keeps them in order when both end up in
// one place. The 2 is passed on as the exit status.
int Session::fail(const Command& c, const std::string& why) {
    std::fflush(stdout);
    std::fprintf(stderr, "travun: line %d: %s (%s)\n", c.line, why.c_str(), c.text.c_str());
    return 2;
}

// Lines after a quit or the end of the game are skipped, and the result is still 0.
int Session::run(const std::vector<Command>& commands) {
    for (const auto& c : commands) {
        if (quit_ || Stage::shared().hasEnded()) break;
        std::string why;
        bool done = execute(c, why);
        // Reported before the failure check, so changes made by a line that then fails are not
        // lost.
        traceSaves();
        if (!done) return fail(c, why);
    }
    std::fflush(stdout);
    return 0;
}

namespace {
// Without a precision, to_chars writes the shortest text that reads back as the same float,
// whatever the locale. 0.1f becomes 0.1, and a replayed touch lands on exactly the recorded point.
std::string num(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
} // namespace

// The handle is weak, so the box is looked up anew each time: one still attached to a parent is
// reused, and one that is gone or detached is replaced. Without a scene nothing is shown, and the
// command still counts as done.
void Session::showInfo(int message) {
    InfoLayer* info = info_.get();
    if (!info || !info->getParent()) {
        Scene* root = Stage::shared().scene();
        if (!root) return;
        Ptr<InfoLayer> made = InfoLayer::create();
        root->addChild(made, InfoLayer::kZOrder);
        info_ = made.get();
        info = made.get();
    }
    info->setMyVisible(message);
}

// The stamp is the number of frames already run: an event stamped 120 comes after the 120th tick
// and before the next one, which is where replay puts it.
void Session::record(const std::string& line) {
    if (recorder_.isOpen()) recorder_.event(frames_, line);
}

void Session::finishRecording() {
    if (recorder_.isOpen()) recorder_.finish(frames_);
}

// The recorded line is spelled as a script's touch command, because replay reads it back through
// parseScript. Any phase other than down, move or up is sent as a cancel.
void Session::touch(const std::string& phase, int id, float x, float y) {
    auto& input = InputDispatcher::shared();
    record("touch " + phase + " " + num(x) + " " + num(y) + " " + std::to_string(id));
    if (phase == "down")
        input.touchDown(id, {x, y});
    else if (phase == "move")
        input.touchMove(id, {x, y});
    else if (phase == "up")
        input.touchUp(id, {x, y});
    else
        input.touchCancel(id, {x, y});
    traceSaves();
}

// Both halves of the key press go out with no frame in between.
void Session::backKey() {
    record("key back");
    InputDispatcher::shared().keyDown(Key::Back);
    InputDispatcher::shared().keyUp(Key::Back);
    traceSaves();
}

int Session::replay(const Recording& rec) {
    for (const auto& e : rec.events) {
        // Runs just up to the event's frame: with 100 frames run and an event at 130, 30 more
        // follow. Events with the same stamp are carried out in file order with no frame between
        // them.
        if (e.frame > frames_) runFrames(static_cast<long>(e.frame - frames_));
        auto parsed = parseScript(e.line);
        // An empty or comment line parses without error but yields no command, so the count is
        // checked as well.
        if (!parsed.error.empty() || parsed.commands.size() != 1) {
            std::fprintf(stderr, "travun: recording: bad event at frame %lld: %s\n", e.frame, e.line.c_str());
            return 2;
        }
        std::string why;
        bool done = execute(parsed.commands[0], why);
        traceSaves();
        if (!done) {
            std::fprintf(stderr, "travun: recording: event at frame %lld failed: %s\n", e.frame, why.c_str());
            return 2;
        }
    }
    // Plays out the tail after the last input: an event at 300 in a recording of 500 frames leaves
    // 200 to run.
    if (rec.frames > frames_) runFrames(static_cast<long>(rec.frames - frames_));
    return 0;
}

// Carries out one command for both run and replay; on false, why holds the reason and the caller
// prints it. Frames, dumps, screenshots and quit are not recorded: the frame stamps already carry
// the passing of time, and the others are no input to the game.
bool Session::execute(const Command& c, std::string& why) {
    float x = c.x, y = c.y;
    switch (c.kind) {
    case Command::Frames:
        runFrames(c.count);
        return true;
    case Command::Touch:
        touch(c.phase, c.id, x, y);
        return true;
    case Command::Tap:
        touch("down", c.id, x, y);
        touch("up", c.id, x, y);
        return true;
    case Command::Press:
    case Command::Hold:
    case Command::Release:
        // The name is resolved to a point here, so the recording holds plain touches and a replay
        // does not search for the node. A release looks the node up again and so uses its present
        // position; it fails if the node is no longer visible.
        if (!findNamedCentre(c.name, x, y)) {
            why = "no visible node or widget named '" + c.name + "'";
            return false;
        }
        // Press sends both touches, hold only the down and release only the up.
        if (c.kind != Command::Release) touch("down", c.id, x, y);
        if (c.kind != Command::Hold) touch("up", c.id, x, y);
        return true;
    case Command::KeyBack:
        backKey();
        return true;
    case Command::Info:
        record("info " + std::to_string(c.count));
        showInfo(static_cast<int>(c.count));
        return true;
    case Command::Background:
        record("background");
        background();
        return true;
    case Command::Foreground:
        record("foreground");
        foreground();
        return true;
    case Command::Set: {
        record("set " + c.name + " " + c.type + " " + c.value);
        auto& st = Settings::shared();
        if (c.type == "int")
            st.setInt(c.name, std::atoi(c.value.c_str()));
        else if (c.type == "bool")
            st.setBool(c.name, c.value == "true" || c.value == "1");
        else if (c.type == "float")
            st.setFloat(c.name, std::strtof(c.value.c_str(), nullptr));
        else
            st.setString(c.name, c.value);
        return true;
    }
    case Command::Dump: {
        // Any topic other than settings and scene gives the battle dump.
        std::string line = c.name == "settings" ? dumpSettings()
                           : c.name == "scene"  ? dumpScene()
                                                : dumpBattle();
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        return true;
    }
    case Command::Battle:
        record("battle " + std::to_string(c.pass) + " " + std::to_string(c.stage));
        if (!battleHooks().open) {
            why = "this build has no battle";
            return false;
        }
        if (!battleHooks().open(c.pass, c.stage)) {
            why = "the battle could not be opened";
            return false;
        }
        return true;
    case Command::Spawn:
        // Coordinates are cut to whole numbers both here and in the call, so 12.7 is 12 in the
        // session and in its replay. A flag of 0 is left out because a Command's flag is 0 by
        // default.
        record("spawn " + c.name + " " + std::to_string(static_cast<int>(c.x)) + " " +
               std::to_string(static_cast<int>(c.y)) + (c.flag ? " " + std::to_string(c.flag) : ""));
        return spawnEnemy(c.name, static_cast<int>(c.x), static_cast<int>(c.y), why, c.flag);
    case Command::Buy:
        // The purchase runs first, since its result is the line to record.
        record(buy(c));
        return true;
    case Command::Screenshot:
        if (!host_.screenshot || !host_.screenshot(c.name)) {
            why = "screenshot failed: " + c.name;
            return false;
        }
        return true;
    case Command::Quit:
        // Only raises the flag; run and runFrames test it before their next step.
        quit_ = true;
        return true;
    }
    return true;
}

std::string Session::dumpSettings() {
    JsonOut j;
    j.beginObject().key("settings").beginObject();
    for (const auto& e : Settings::shared().all()) {
        j.key(e.key);
        settingValue(j, e);
    }
    j.endObject().endObject();
    return j.str();
}

std::string Session::dumpScene() {
    JsonOut j;
    Global* g = Global::instance();
    j.beginObject().key("scene").beginObject();
    // The running screen of the flow, null when there is none.
    j.key("screen");
    ScreenFlow* flow = GameApplication::screenFlow();
    std::optional<ScreenId> running = flow ? flow->currentId() : std::nullopt;
    if (running)
        j.value(screenName(*running));
    else
        j.null();
    j.key("children").beginArray();
    if (Scene* root = Stage::shared().scene()) {
        // Lists the scene's direct children only, hidden ones included.
        for (const auto& c : root->getChildren()) {
            j.beginObject();
            j.key("class").value(c->className());
            j.key("tag");
            if (c->getTag() == kNoTag)
                j.null();
            else
                j.value(c->getTag());
            j.key("z").value(c->zOrder());
            j.endObject();
        }
    }
    j.endArray();
    // The dialogs on screen, the top one first, and the top one alone (null when none).
    const std::vector<std::string> dialogs = openDialogs(Stage::shared().scene());
    j.key("dialogs").beginArray();
    for (const auto& d : dialogs)
        j.value(d);
    j.endArray();
    j.key("dialog");
    if (dialogs.empty())
        j.null();
    else
        j.value(dialogs.front());
    j.key("paused").value(Stage::shared().isPaused());
    j.key("animating").value(Stage::shared().isFrameLoopRunning());
    j.key("global").beginObject();
    j.key("inBattle").value(g->inBattle);
    j.key("autoPauseAllowed").value(g->autoPauseAllowed);
    j.key("guiding1").value(g->guiding1);
    j.key("guiding2").value(g->guiding2);
    j.key("guiding3").value(g->guiding3);
    j.key("starLevel").value(g->starLevel);
    j.key("soundOn").value(g->soundOn);
    j.endObject();
    // The tutorial under way, if any.
    j.key("guide");
    // The key is already written, so writeGuide has to supply exactly one value.
    writeGuide(j);
    j.endObject().endObject();
    return j.str();
}

// Each setting becomes a pair such as ["int",5], the form parseTypedSettings reads. The type is
// named because a bare number would not tell an int from a float.
std::string Session::typedSettings() {
    JsonOut j;
    j.beginObject();
    for (const auto& e : Settings::shared().all()) {
        j.key(e.key).beginArray();
        switch (e.type) {
        case Settings::Type::Int:
            j.value("int").value(e.i);
            break;
        case Settings::Type::Bool:
            j.value("bool").value(e.b);
            break;
        case Settings::Type::Float:
            j.value("float").value(e.f);
            break;
        case Settings::Type::String:
            j.value("string").value(e.s);
            break;
        }
        j.endArray();
    }
    j.endObject();
    return j.str();
}

bool Session::restoreTypedSettings(const std::string& json, std::string& error) {
    // Every value is checked before the first is written: a refused line leaves the folder as it was.
    std::vector<Settings::Entry> entries;
    std::string why;
    if (!parseTypedSettings(json, entries, why)) {
        error = "the recording's settings line: " + why;
        return false;
    }
    writeSettings(entries);
    return true;
}

void Session::writeSettings(const std::vector<Settings::Entry>& entries) {
    auto& st = Settings::shared();
    // Written in list order, so the last of a repeated key wins; startsWithTutorial searches from
    // the back to agree with this.
    for (const auto& e : entries) {
        switch (e.type) {
        case Settings::Type::Int:
            st.setInt(e.key, e.i);
            break;
        case Settings::Type::Bool:
            st.setBool(e.key, e.b);
            break;
        case Settings::Type::Float:
            st.setFloat(e.key, e.f);
            break;
        case Settings::Type::String:
            st.setString(e.key, e.s);
            break;
        }
    }
}

std::string Session::dumpBattle() {
    std::string body = battleHooks().dump ? battleHooks().dump() : std::string();
    // The hook's text is pasted in unchanged, so it must be valid JSON on one line. With no hook
    // or an empty text the result is {"battle":null}.
    return "{\"battle\":" + (body.empty() ? std::string("null") : body) + "}";
}

} // namespace hostkit
