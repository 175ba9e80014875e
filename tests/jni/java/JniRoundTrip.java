import xf.utils.XFUtils;

// Loads the probe library (the game's layers and a driver) into a real JVM and checks both
// directions of the bridge.
public class JniRoundTrip {
    static native String callNative(String text);
    static native String missingMethodAnswer();
    static native String takeReplies();
    static native int runPosted();

    static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            System.exit(1);
        }
        System.out.println("ok: " + what);
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);  // the probe library

        String wide = "caf\u00e9 \u732b \uD83D\uDC36";
        String answer = callNative(wide);
        check(answer.equals("reply:" + wide), "text comes back unchanged: " + answer);
        check(XFUtils.calls.contains("void 7 " + wide), "void call reached Java");
        check(XFUtils.calls.contains("callback 8 3 " + wide), "callback call reached Java");
        check(XFUtils.calls.contains("retstring 9 " + wide), "retstring call reached Java");
        check(missingMethodAnswer().equals(""), "null reply answers the empty text");

        XFUtils.cppcallback(5, wide, 77);
        XFUtils.cppcallback(6, null, 78);
        check(takeReplies().equals("5|" + wide + "|77;6||78;"), "callbacks reach the native side");

        Thread other = new Thread(() -> XFUtils.cppcallback(9, "from another thread", 80));
        other.start();
        other.join();
        check(takeReplies().equals(""), "a reply from another thread waits for the GL thread");
        check(runPosted() == 1, "posted reply runs on the GL thread");
        check(takeReplies().equals("9|from another thread|80;"), "posted reply delivered");
        System.out.println("JniRoundTrip passed");
    }
}
