// Test probe loaded beside the game library: drives the JNI transport from Java.
#include <jni.h>

#include <string>

#include "engine/base/GLThreadQueue.h"
#include "engine/base/Threads.h"
#include "engine/platform/JniTransport.h"

namespace {
// Java calls the exported functions, which send text through the engine's bridge transport and
// hand back its answers. Replies arriving at the handler installed by setUp gather in this string
// until takeReplies empties it.
std::string g_replies;

std::string toUtf8(JNIEnv* env, jstring s) {
    const jchar* chars = env->GetStringChars(s, nullptr);
    // JNI characters need not end in a zero, so the length is passed explicitly, and the copy is
    // made before the release.
    std::u16string wide(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(env->GetStringLength(s)));
    env->ReleaseStringChars(s, chars);
    return engine::utf16ToUtf8(wide);
}

// Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes characters beyond
// U+FFFF differently.
jstring toJava(JNIEnv* env, const std::string& s) {
    const std::u16string wide = engine::utf8ToUtf16(s);
    return env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
}

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::markGLThread();
    // Static, since the bridge is given its address and uses it after setUp returns.
    static engine::JniTransport transport;
    engine::setBridgeTransport(&transport);
    engine::setBridgeReplyHandler([](int result, const std::string& text, int type) {
        // Result 1, text "ok" and type 8 append "1|ok|8;".
        g_replies += std::to_string(result) + "|" + text + "|" + std::to_string(type) + ";";
    });
}
}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_JniRoundTrip_callNative(JNIEnv* env, jclass, jstring text) {
    setUp();
    const std::string t = toUtf8(env, text);
    engine::bridgeTransport().actionVoid(7, t);
    engine::bridgeTransport().actionVoidCallback(8, 3, t);
    return toJava(env, engine::bridgeTransport().actionRetString(9, t));
}

JNIEXPORT jstring JNICALL Java_JniRoundTrip_missingMethodAnswer(JNIEnv* env, jclass) {
    setUp();
    const std::string answer = engine::bridgeTransport().actionRetString(999, "");
    return toJava(env, answer);
}

JNIEXPORT jstring JNICALL Java_JniRoundTrip_takeReplies(JNIEnv* env, jclass) {
    setUp();
    jstring out = toJava(env, g_replies);
    g_replies.clear();
    return out;
}

// Does not call setUp, so another entry point must run first to install the reply handler.
JNIEXPORT jint JNICALL Java_JniRoundTrip_runPosted(JNIEnv*, jclass) { return engine::runPostedFunctions(); }

}  // extern "C"
