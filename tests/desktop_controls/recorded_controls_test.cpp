// A battle played with the desktop's controls (Space holding fire while a stick aims, a key
// reloading) is recorded as plain touches, and the headless driver replays it to the same end.
#include "Controls.h"
#include "Script.h"
#include "Session.h"
#include "kestrel/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Returns what the command wrote to standard output, or an empty string if it could not be
// started. The exit status is not looked at, so a failed run shows only through its output.
std::string runProgram(const std::string& command) {
    std::string out;
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
        out.append(buf.data(), n);
    ::pclose(p);
    return out;
}

// 13 is the length of the quoted name with its colon, so the number is read from just after it. A
// dump without the field gives -1, which fails the caller's check for more than 0.
long shotsFired(const std::string& dump) {
    const auto at = dump.find("\"shotsFired\":");
    return at == std::string::npos ? -1 : std::stol(dump.substr(at + 13));
}

// No window id is set, because these events go straight to Controls::handle and pass through no
// window.
SDL_Event keyEvent(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event stick(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

} // namespace

TEST(RecordedControls, ReplayReachesTheSameEnd) {
    const auto dir = std::filesystem::temp_directory_path() / ("travun-rec-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string rec = (dir / "session.rec").string();
    std::string dump;
    {
        hostkit::registerBattleHooks();
        hostkit::SessionOptions opts;
        opts.noTutorials = true;
        opts.recordPath = rec;
        hostkit::Session session;
        ASSERT_TRUE(session.start(opts)) << session.error();
        auto parsed = hostkit::parseScript("battle 1 1\nseconds 3\n");
        ASSERT_EQ(parsed.error, "");
        ASSERT_EQ(session.run(parsed.commands), 0);

        desktop::ControlOutputs out;
        out.touch = [&](const char* phase, int id, float x, float y) { session.touch(phase, id, x, y); };
        out.back = [&] { session.backKey(); };
        out.locate = hostkit::findNamedCentre;
        // Declared after the session that its outputs refer to, so it is destroyed first.
        desktop::Controls controls(desktop::KeyMap(), out);
        controls.handle(keyEvent(SDLK_SPACE, true));
        controls.handle(stick(SDL_CONTROLLER_AXIS_LEFTX, 20000));
        controls.handle(stick(SDL_CONTROLLER_AXIS_LEFTY, 12000));
        // The controls move the aiming finger before each session frame, so that frame already
        // sees the new position. A stick event only sets the tilt; frame() turns it into movement.
        for (int i = 0; i < 90; ++i) {
            controls.frame();
            session.runFrames(1);
        }
        controls.handle(stick(SDL_CONTROLLER_AXIS_LEFTX, 0));
        controls.handle(stick(SDL_CONTROLLER_AXIS_LEFTY, 0));
        // The stick's finger is lifted by the next frame() after the stick comes to rest, so one
        // more call is needed here.
        controls.frame();
        controls.handle(keyEvent(SDLK_SPACE, false));
        // Reload is a tap that is complete on the press, so no key-up has to follow.
        controls.handle(keyEvent(SDLK_r, true));
        session.runFrames(60);
        // The recording ends before the dump command runs; the replay gets its own dump from a
        // separate script.
        session.finishRecording();

        testing::internal::CaptureStdout();
        auto dumpLine = hostkit::parseScript("dump battle\n");
        ASSERT_EQ(session.run(dumpLine.commands), 0);
        dump = testing::internal::GetCapturedStdout();
    }
    kestrel::Audio::shared().setBackend(nullptr);
    EXPECT_GT(shotsFired(dump), 0) << "holding Space fired: " << dump;

    std::ifstream in(rec);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The finger with id 7 starts from the middle of the field, (400, 240).
    EXPECT_NE(text.find("touch down 400 240 7\n"), std::string::npos) << "the stick's finger, as a touch";
    EXPECT_NE(text.find(" 8\n@"), std::string::npos) << "the reload button, tapped: " << text;

    const std::string script = (dir / "dump.txt").string();
    std::ofstream(script) << "dump battle\n";
    // Paths are quoted for the shell, and error output is discarded so that only the dump is
    // compared.
    const std::string replayed = runProgram(std::string("'") + TRAVUN_SIM + "' --replay '" + rec +
                                            "' --script '" + script + "' 2>/dev/null");
    std::filesystem::remove_all(dir);
    // The two dumps must match character for character, not just in the number of shots.
    EXPECT_EQ(replayed, dump);
}
