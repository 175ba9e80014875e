package xf.utils;

import java.util.ArrayList;
import java.util.List;

// Stands in for the host's bridge class: records what the native side sends and answers.
public class XFUtils {
    public static final List<String> calls = new ArrayList<>();

    public static void cpp_actionvoid(int code, String text) {
        calls.add("void " + code + " " + text);
    }

    public static void cpp_actionvoid_callback(int code, int tag, String text) {
        calls.add("callback " + code + " " + tag + " " + text);
    }

    public static String cpp_action_retstring(int code, String text) {
        calls.add("retstring " + code + " " + text);
        if (code == 999) return null;
        return "reply:" + text;
    }

    public static native void cppcallback(int result, String text, int type);
}
