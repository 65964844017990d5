// An X server for the SDL tests: the one named by DISPLAY when it answers, else a private Xvfb that
// lives as long as this test process (kept from resetting when a test's window closes, which would
// refuse the next test's connection). Xvfb reports its display number through -displayfd once it
// accepts clients, so there is nothing to poll.
#include "sdl_fixture.h"

#include <SDL2/SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace sdltest {

namespace {

bool videoWorks() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

struct PrivateXvfb {
    pid_t pid = -1;
    ~PrivateXvfb() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }

    bool start(std::string& why) {
        int fds[2];
        if (::pipe(fds) != 0) {
            why = "pipe failed";
            return false;
        }
        pid = ::fork();
        if (pid < 0) {
            why = "fork failed";
            return false;
        }
        if (pid == 0) {
            ::close(fds[0]);
            int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) {
                ::dup2(null, STDOUT_FILENO);
                ::dup2(null, STDERR_FILENO);
            }
            std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten",
                     "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c;
        ssize_t n;
        while ((n = ::read(fds[0], &c, 1)) == 1 || (n < 0 && errno == EINTR))
            if (n == 1) {
                if (c == '\n') break;
                number += c;
            }
        ::close(fds[0]);
        if (number.empty()) {
            why = "Xvfb is not installed or did not start";
            int status = 0;
            ::waitpid(pid, &status, 0);
            pid = -1;
            return false;
        }
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
};

} // namespace

bool ensureDisplay(std::string& why) {
    static bool tried = false, ok = false;
    static std::string reason;
    static PrivateXvfb xvfb;
    if (!tried) {
        tried = true;
        // The software GL driver under Xvfb draws on the test's own thread: its worker threads, still
        // winding down at exit on a busy machine, left the leak checker a thread-local area it crashed
        // reading.
        ::setenv("LP_NUM_THREADS", "0", 0);
        const char* display = std::getenv("DISPLAY");
        if (display && *display && videoWorks()) {
            ok = true;
        } else {
            ::setenv("SDL_VIDEODRIVER", "x11", 1);
            ok = xvfb.start(reason) && videoWorks();
            if (!ok && reason.empty()) reason = "SDL cannot use the private Xvfb";
        }
        // Kept open for the whole run: closing the last video user unloads SDL's X libraries, and
        // what they keep for the life of the process would then read as leaked.
        if (ok) SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    why = reason;
    return ok;
}

} // namespace sdltest

// SDL's video start-up registers with D-Bus, which keeps a buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
