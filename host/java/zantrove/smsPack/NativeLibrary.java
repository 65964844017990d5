package zantrove.smsPack;

/**
 * Loads the game's native library once: from the path in the system property "travun.jni.library"
 * when it is set, otherwise as "travun_jni" from java.library.path.
 */
final class NativeLibrary {
    private static boolean loaded;

    private NativeLibrary() {}

    static synchronized void load() {
        if (loaded) return;
        String path = System.getProperty("travun.jni.library");
        if (path != null && !path.isEmpty()) System.load(path);
        else System.loadLibrary("travun_jni");
        loaded = true;
    }
}
