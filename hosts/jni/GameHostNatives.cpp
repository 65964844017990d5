// The natives of zantrove.smsPack.GameHost: a Java host starts the game, feeds it frames, touches and
// lifecycle notices, and stops it. Everything but deliverNotice runs on the host's one game thread.
#include "Guard.h"
#include "app/GameApplication.h"
#include "app/HostBridge.h"
#include "kestrel/clock.h"
#include "kestrel/files.h"
#include "kestrel/input.h"
#include "kestrel/log.h"
#include "kestrel/renderer.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"

#include <ctime>
#include <memory>
#include <string>
#include <thread>

using namespace kestrel;

namespace {

// Exports the native methods through which a Java host owns one running game. The game lives in a
// single Host object: init fills it, step advances it one frame at a time, and shutdown or another
// init empties it through stopGame. Input goes to the shared InputDispatcher rather than to the
// application, and the end of the game is read from the shared Stage. Each export runs its body
// inside jnicalls::guarded, so a C++ exception reaches the host as a Java exception. The phase
// numbers below are the ones the host passes to touch.
enum TouchPhase { kDown = 0, kMove = 1, kUp = 2, kCancel = 3 };

// A null app means no game is running, which is what step, pause, resume and stopGame test. The
// renderer is declared before the app so that, should the process end with a game still running,
// the app is destroyed first.
struct Host {
    std::unique_ptr<HeadlessRenderer> renderer;
    std::unique_ptr<GameApplication> app;
    // Belongs to the host rather than to one game: stopGame leaves it alone, so a clock fixed
    // before init stays fixed through the launch.
    bool clockFixed = false;
};

// Built on first use. Nothing locks its contents, so callers have to stay on the game thread.
Host& host() {
    static Host h;
    return h;
}

// Gives an empty string for a null reference. The characters belong to the JVM, so they are copied
// before being released.
std::string toString(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

// Does nothing without an app, so init and shutdown can both call it whatever happened before.
void stopGame() {
    Host& h = host();
    if (!h.app) return;
    // The settings, stage and input are shared objects that outlive the game, so they are put back
    // by hand while the app still exists. The renderer goes last because the stage was given a raw
    // pointer to it.
    Settings::shared().close();
    Stage::shared().reset();
    InputDispatcher::shared().reset();
    h.app.reset();
    h.renderer.reset();
}

} // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_zantrove_smsPack_GameHost_init(JNIEnv* env, jclass, jstring settingsFolder,
                                                               jstring assetsFolder) {
    return jnicalls::guarded(env, jboolean(JNI_FALSE), [&]() -> jboolean {
        // A second start is a fresh launch, as when the host recreates its activity in the same process.
        stopGame();
        std::string assets = toString(env, assetsFolder);
        // A null or empty assets folder leaves the search roots as they were.
        if (!assets.empty()) files::setSearchRoots({assets});
        std::string folder = toString(env, settingsFolder);
        // Opened before anything is built: on failure app stays null, and later step, pause and
        // resume calls do nothing.
        if (!Settings::shared().open(folder)) {
            log::warn("GameHost", "cannot use the settings folder '%s'", folder.c_str());
            return JNI_FALSE;
        }
        Host& h = host();
        h.renderer = std::make_unique<HeadlessRenderer>();
        h.renderer->setRecording(false);
        // Host keeps the ownership; the stage has its renderer before the application is created
        // and launched.
        Stage::shared().setRenderer(h.renderer.get());
        h.app = std::make_unique<GameApplication>();
        h.app->onLaunch();
        return JNI_TRUE;
    });
}

JNIEXPORT void JNICALL Java_zantrove_smsPack_GameHost_fixClock(JNIEnv* env, jclass, jlong epochSeconds) {
    jnicalls::guarded(env, [&] {
        auto t = static_cast<std::time_t>(epochSeconds);
        Clock::fixTime(t);
        // UTC, so the same seconds give the same day on every machine.
        std::tm tm{};
        gmtime_r(&t, &tm);
        // struct tm counts years from 1900 and months from 0, so 0 seconds becomes 1970, 1, 1.
        Clock::fixDate({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday});
        host().clockFixed = true;
    });
}

JNIEXPORT void JNICALL Java_zantrove_smsPack_GameHost_step(JNIEnv* env, jclass) {
    jnicalls::guarded(env, [] {
        if (!host().app) return;
        // The tick comes before the clock moves, so the first frame after fixClock(1000) still
        // sees 1000.
        Stage::shared().tick();
        // A fixed clock moves with the frames, so timed things still come due.
        if (host().clockFixed) Clock::advanceFixed(Stage::kFrameSeconds);
    });
}

JNIEXPORT void JNICALL Java_zantrove_smsPack_GameHost_touch(JNIEnv* env, jclass, jint phase, jint id,
                                                            jfloat x, jfloat y) {
    jnicalls::guarded(env, [&] {
        auto& input = InputDispatcher::shared();
        Vec2 p{x, y};
        switch (phase) {
        case kDown:
            input.touchDown(id, p);
            break;
        case kMove:
            input.touchMove(id, p);
            break;
        case kUp:
            input.touchUp(id, p);
            break;
        case kCancel:
            input.touchCancel(id, p);
            break;
        default:
            log::warnOnce("GameHost", "unknown touch phase " + std::to_string(phase));
            break;
        }
    });
}

JNIEXPORT void JNICALL Java_zantrove_smsPack_GameHost_backKey(JNIEnv* env, jclass) {
    jnicalls::guarded(env, [] {
        // Both halves are sent in one call, so the key is never left held between two frames.
        InputDispatcher::shared().keyDown(Key::Back);
        InputDispatcher::shared().keyUp(Key::Back);
    });
}

JNIEXPORT void JNICALL Java_zantrove_smsPack_GameHost_pause(JNIEnv* env, jclass) {
    jnicalls::guarded(env, [] {
        if (!host().app) return;
        host().app->onBackground();
        // Fingers that were down will never be lifted in this session of the screen.
        InputDispatcher::shared().cancelAllTouchesNow();
    });
}

JNIEXPORT void JNICALL Java_zantrove_smsPack_GameHost_resume(JNIEnv* env, jclass) {
    jnicalls::guarded(env, [] {
        if (host().app) host().app->onForeground();
    });
}

JNIEXPORT jboolean JNICALL Java_zantrove_smsPack_GameHost_isEnded(JNIEnv* env, jclass) {
    // The typed jboolean fallback also sets the return type of guarded; a bare JNI_FALSE would
    // make it int.
    return jnicalls::guarded(env, jboolean(JNI_FALSE),
                             [] { return Stage::shared().hasEnded() ? JNI_TRUE : JNI_FALSE; });
}

JNIEXPORT jboolean JNICALL Java_zantrove_smsPack_GameHost_readSettingBool(JNIEnv* env, jclass, jstring key) {
    return jnicalls::guarded(env, jboolean(JNI_FALSE), [&] {
        return Settings::shared().getBool(toString(env, key)) ? JNI_TRUE : JNI_FALSE;
    });
}

JNIEXPORT void JNICALL Java_zantrove_smsPack_GameHost_shutdown(JNIEnv* env, jclass) {
    jnicalls::guarded(env, [] {
        stopGame();
        // Checked apart from the game, so a clock fixed without a successful init is released too.
        if (host().clockFixed) Clock::unfix();
        host().clockFixed = false;
    });
}

JNIEXPORT void JNICALL Java_zantrove_smsPack_GameHost_deliverNotice(JNIEnv* env, jclass, jstring method,
                                                                    jboolean fromWorker) {
    jnicalls::guarded(env, [&] {
        // Converted here because a JNIEnv is valid only on its own thread; the worker gets a plain
        // string copy.
        std::string m = toString(env, method);
        if (!fromWorker) {
            HostBridge::send(m);
            return;
        }
        // A thread the JVM has never seen, as an engine worker would be.
        std::thread worker([m] { HostBridge::send(m); });
        // Waiting makes delivery synchronous: send has finished on the worker before the host's
        // call returns.
        worker.join();
    });
}

} // extern "C"
