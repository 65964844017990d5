import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;
import zantrove.smsPack.GameHost;
import zantrove.smsPack.JniTestHelper;

/**
 * Drives the game inside a real JVM through the bridge: the notices the game sends, the host's calls
 * into it, and the JNI utility's attach and failure paths. Prints one line per check; exits 1 when any
 * failed. Usage: JvmBridgeTest ASSETS_DIR
 */
public final class JvmBridgeTest {
    private static final List<String> failures = new ArrayList<>();

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures.add(what);
    }

    private static void expectNotices(List<String> expected, String what) {
        List<String> got = JniTestHelper.notices();
        check(got.equals(expected), what + ": expected " + expected + ", got " + got);
    }

    private static void steps(int n) {
        for (int i = 0; i < n; ++i) GameHost.step();
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.err.println("usage: JvmBridgeTest ASSETS_DIR");
            System.exit(2);
        }
        Path save = Files.createTempDirectory("travun-jvm-");
        try {
            run(save.toString(), args[0]);
        } finally {
            GameHost.shutdown();
            removeTree(save);
        }
        if (!failures.isEmpty()) {
            System.out.println(failures.size() + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all checks passed");
    }

    private static void run(String save, String assets) throws Exception {
        GameHost.fixClock(1767225600L); // 2026-01-01, so nothing depends on the day the test runs
        check(GameHost.init(save, assets), "init opens the settings folder and launches");
        expectNotices(List.of("YDEnter"), "launch ends with the start-up notice");
        steps(10);
        check(!GameHost.isEnded(), "the game runs after launch");
        expectNotices(List.of("YDEnter"), "frames on the first screen send nothing more");

        // Sound: the host's calls are queued and land at the next frame, from whichever thread.
        check(GameHost.readSettingBool("sound"), "a first run starts with sound on");
        JniTestHelper.SoundOff();
        check(GameHost.readSettingBool("sound"), "SoundOff waits for the next frame");
        GameHost.step();
        check(!GameHost.readSettingBool("sound"), "SoundOff then a frame stores sound = false");
        Thread other = new Thread(JniTestHelper::SoundOn, "host-ui");
        other.start();
        other.join();
        GameHost.step();
        check(GameHost.readSettingBool("sound"), "SoundOn from another Java thread stores sound = true");

        // Lifecycle: each handler tells the host first.
        JniTestHelper.clearNotices();
        GameHost.pause();
        List<String> afterPause = JniTestHelper.notices();
        check(!afterPause.isEmpty() && afterPause.get(0).equals("AppOnPause"),
              "AppOnPause is the first notice after pause, got " + afterPause);
        steps(3);
        GameHost.resume();
        expectNotices(List.of("AppOnPause", "AppOnResume"), "pause and resume each send one notice");

        // The JNI utility: a notice from a native thread is delivered on a thread attached for it and
        // detached after; missing methods and throwing handlers are skipped without a trace in Java.
        JniTestHelper.clearNotices();
        GameHost.deliverNotice("MoreGames", true);
        List<JniTestHelper.Notice> got = JniTestHelper.received();
        check(got.size() == 1 && got.get(0).method.equals("MoreGames"),
              "a notice from a native thread arrives once");
        if (got.size() == 1) {
            Thread t = got.get(0).thread;
            check(t != Thread.currentThread(), "it arrives on the native thread, not the caller's");
            check(!t.isAlive(), "the native thread is detached once the call is done");
        }
        JniTestHelper.clearNotices();
        GameHost.deliverNotice("NoSuchMethod", false);
        GameHost.deliverNotice("NoSuchMethod", true);
        expectNotices(List.of(), "an unknown method is skipped");
        JniTestHelper.setListener(method -> {
            throw new IllegalStateException("host failure on " + method);
        });
        try {
            GameHost.deliverNotice("MoreGames", false);
            GameHost.deliverNotice("MoreGames", true);
            check(true, "an exception thrown by the host's handler does not reach the game's caller");
        } catch (IllegalStateException e) {
            check(false, "an exception thrown by the host's handler does not reach the game's caller: " + e);
        } finally {
            JniTestHelper.setListener(null);
        }
        expectNotices(List.of("MoreGames", "MoreGames"), "throwing handlers still saw their notices");

        // Quitting: exitApp does nothing; AppQuitGame ends the frame loop at the next frame.
        JniTestHelper.exitApp();
        GameHost.step();
        check(!GameHost.isEnded(), "exitApp leaves the game running");
        JniTestHelper.AppQuitGame();
        check(!GameHost.isEnded(), "AppQuitGame waits for the next frame");
        GameHost.step();
        check(GameHost.isEnded(), "AppQuitGame then a frame ends the game");
        GameHost.step();
        check(GameHost.isEnded(), "an ended game stays ended");

        // A second start in the same process and folder: saved values survive, input reaches the game,
        // and the QuitGame notice makes this host end the game.
        GameHost.shutdown();
        JniTestHelper.clearNotices();
        check(GameHost.init(save, assets), "a second init starts again");
        check(!GameHost.isEnded(), "the second start is not ended");
        expectNotices(List.of("YDEnter"), "the second launch sends the start-up notice again");
        check(GameHost.readSettingBool("sound"), "sound = true survived the restart");
        GameHost.touch(GameHost.TOUCH_DOWN, 0, 400f, 240f);
        GameHost.touch(GameHost.TOUCH_MOVE, 0, 410f, 250f);
        GameHost.touch(GameHost.TOUCH_UP, 0, 410f, 250f);
        GameHost.touch(GameHost.TOUCH_CANCEL, 1, 10f, 10f);
        GameHost.backKey();
        GameHost.step();
        GameHost.deliverNotice("QuitGame", false);
        check(JniTestHelper.notices().contains("QuitGame"), "QuitGame reached the host");
        GameHost.step();
        check(GameHost.isEnded(), "the host's answer to QuitGame ends the game");
    }

    private static void removeTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path p : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) Files.delete(p);
        }
    }
}
