package zantrove.smsPack;

import java.util.ArrayList;
import java.util.List;

/**
 * The bridge between the game and its Java host. The game calls the static no-argument methods as
 * notices (from its main thread); the four natives are the host's calls into the game and may come from
 * any thread. On the desktop every notice is recorded with the thread it arrived on, and a listener may
 * add the host's own reaction.
 */
public final class JniTestHelper {
    /** One notice as it arrived. */
    public static final class Notice {
        public final String method;
        public final Thread thread;

        Notice(String method, Thread thread) {
            this.method = method;
            this.thread = thread;
        }
    }

    /** The host's reaction to a notice, called after it has been recorded. */
    public interface Listener {
        void onNotice(String method);
    }

    private static final List<Notice> received = new ArrayList<>();
    private static volatile Listener listener;

    static {
        NativeLibrary.load();
    }

    private JniTestHelper() {}

    /** Start-up notice, at the end of launch. */
    public static void YDEnter() { arrive("YDEnter"); }

    /** First thing when the application goes to the background. */
    public static void AppOnPause() { arrive("AppOnPause"); }

    /** First thing when the application comes back. */
    public static void AppOnResume() { arrive("AppOnResume"); }

    /** The player chose to leave; the game does not stop by itself, the host ends it. */
    public static void QuitGame() {
        arrive("QuitGame");
        AppQuitGame();
    }

    /** The more-games button; the desktop has no page to show, so the notice is only recorded. */
    public static void MoreGames() { arrive("MoreGames"); }

    public static native void exitApp();

    public static native void SoundOn();

    public static native void SoundOff();

    /** Ends the game's frame loop at its next frame. */
    public static native void AppQuitGame();

    public static void setListener(Listener l) { listener = l; }

    /** The notices so far, oldest first. */
    public static synchronized List<Notice> received() { return new ArrayList<>(received); }

    /** Just the method names of received(). */
    public static synchronized List<String> notices() {
        List<String> names = new ArrayList<>();
        for (Notice n : received) names.add(n.method);
        return names;
    }

    public static synchronized void clearNotices() { received.clear(); }

    private static void arrive(String method) {
        synchronized (JniTestHelper.class) {
            received.add(new Notice(method, Thread.currentThread()));
        }
        Listener l = listener;
        if (l != null) l.onNotice(method);
    }
}
