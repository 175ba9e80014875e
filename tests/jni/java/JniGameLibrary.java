import xf.utils.XFUtils;

// Loads the game library into a real JVM: its JNI_OnLoad runs, and the bridge's native reply
// method resolves to the library's export and takes a reply (with and without a text).
public class JniGameLibrary {
    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        try {
            XFUtils.cppcallback(5, "caf\u00e9", 77);
            XFUtils.cppcallback(6, null, 78);
        } catch (UnsatisfiedLinkError e) {
            System.err.println("FAILED: the reply method is not exported: " + e.getMessage());
            System.exit(1);
        }
        System.out.println("JniGameLibrary passed");
    }
}
