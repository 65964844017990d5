package zantrove.smsPack;

/**
 * Drives the one game of the process from Java: start it, feed it frames, touches, the back key and the
 * lifecycle notices, and stop it. Every method is called from the same thread, the host's game thread;
 * the game's notices arrive on it through JniTestHelper.
 */
public final class GameHost {
    public static final int TOUCH_DOWN = 0;
    public static final int TOUCH_MOVE = 1;
    public static final int TOUCH_UP = 2;
    public static final int TOUCH_CANCEL = 3;

    static {
        NativeLibrary.load();
    }

    private GameHost() {}

    /**
     * Opens the settings store in settingsFolder, looks assets up in assetsFolder ("" keeps the current
     * search roots) and launches the game. A running game is stopped first. False when the settings
     * folder cannot be used; the game is then not started.
     */
    public static native boolean init(String settingsFolder, String assetsFolder);

    /** Fixes the clock at the given time (and its UTC date); it then advances 1/60 s per step. */
    public static native void fixClock(long epochSeconds);

    /** Runs one 1/60 s frame. */
    public static native void step();

    /** A finger event in design points (800 x 480, y up), delivered at the next step. */
    public static native void touch(int phase, int id, float x, float y);

    /** The back key pressed and released, delivered at the next step. */
    public static native void backKey();

    /** The application went to the background. */
    public static native void pause();

    /** The application came back. */
    public static native void resume();

    /** True once the game has ended its frame loop; the host then exits. */
    public static native boolean isEnded();

    /** A settings value as the game stored it; a missing key reads false. */
    public static native boolean readSettingBool(String key);

    /** Closes the settings store and drops the game's scene; init may start it again. */
    public static native void shutdown();

    /**
     * Sends a notice through the game's bridge as the game itself would, from this thread or (fromWorker)
     * from a native thread the JVM has never seen. Lets a host check its bridge end to end.
     */
    public static native void deliverNotice(String method, boolean fromWorker);
}
