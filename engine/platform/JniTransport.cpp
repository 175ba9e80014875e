/*
 * Carries bridge calls to static Java methods and brings Java replies back. JNI_OnLoad fills the
 * shared VM and class pointers, which the calls then depend on. Each outbound call gets an
 * environment for its thread, finds the method, converts the text, calls, and clears any exception
 * before going on. When the environment or method is missing, the call does nothing or answers an
 * empty string.
 */
#include "engine/platform/JniTransport.h"

#include <jni.h>

#include "engine/base/Log.h"

namespace engine {

namespace {
JavaVM* g_vm = nullptr;
jclass g_class = nullptr;
const char* const kClassName = "xf/utils/XFUtils";

// Attaches the thread only when GetEnv finds it unattached, so later calls on the same thread take
// the first return. Null means no VM is known or attaching failed.
JNIEnv* currentEnv() {
    if (!g_vm) return nullptr;
    JNIEnv* env = nullptr;
    if (g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log(kLogDebug, "XFUtils", "JniTransport: cannot attach the thread to the VM");
        return nullptr;
    }
    return env;
}

// Clears and logs a pending Java exception; answers whether there was one.
bool clearException(JNIEnv* env, const char* where) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    logf(kLogDebug, "XFUtils", "%s: %s", where, "Java exception cleared");
    return true;
}

// Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes characters above
// U+FFFF differently from the standard form.
jstring newJavaString(JNIEnv* env, const std::string& text) {
    const std::u16string wide = utf8ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
}

// The Java characters are not null-terminated, so the length is passed along. They are copied
// before the release, which ends the validity of the pointer.
std::string fromJavaString(JNIEnv* env, jstring s) {
    if (!s) return "";
    const jsize length = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars) {
        clearException(env, "fromJavaString");
        return "";
    }
    std::u16string wide(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    env->ReleaseStringChars(s, chars);
    return utf16ToUtf8(wide);
}

jmethodID findMethod(JNIEnv* env, const char* name, const char* signature) {
    if (!g_class) return nullptr;
    jmethodID method = env->GetStaticMethodID(g_class, name, signature);
    if (!method) {
        // A failed lookup leaves a NoSuchMethodError pending, which must be cleared before further
        // JNI calls.
        clearException(env, name);
        logf(kLogDebug, "XFUtils", "%s: %s", name, "method not found");
    }
    return method;
}
}  // namespace

// The VM is stored first and the class last, so a failed class lookup leaves this false even
// though the VM is known.
bool JniTransport::available() { return g_vm != nullptr && g_class != nullptr; }

void JniTransport::actionVoid(int code, const std::string& text) {
    JNIEnv* env = currentEnv();
    if (!env) return;
    jmethodID method = findMethod(env, "cpp_actionvoid", "(ILjava/lang/String;)V");
    if (!method) return;
    jstring jtext = newJavaString(env, text);
    env->CallStaticVoidMethod(g_class, method, static_cast<jint>(code), jtext);
    clearException(env, "cpp_actionvoid");
    env->DeleteLocalRef(jtext);
}

void JniTransport::actionVoidCallback(int code, int tag, const std::string& text) {
    JNIEnv* env = currentEnv();
    if (!env) return;
    jmethodID method = findMethod(env, "cpp_actionvoid_callback", "(IILjava/lang/String;)V");
    if (!method) return;
    jstring jtext = newJavaString(env, text);
    env->CallStaticVoidMethod(g_class, method, static_cast<jint>(code), static_cast<jint>(tag), jtext);
    clearException(env, "cpp_actionvoid_callback");
    env->DeleteLocalRef(jtext);
}

std::string JniTransport::actionRetString(int code, const std::string& text) {
    JNIEnv* env = currentEnv();
    if (!env) return "";
    jmethodID method = findMethod(env, "cpp_action_retstring", "(ILjava/lang/String;)Ljava/lang/String;");
    if (!method) return "";
    jstring jtext = newJavaString(env, text);
    auto reply = static_cast<jstring>(env->CallStaticObjectMethod(g_class, method, static_cast<jint>(code), jtext));
    env->DeleteLocalRef(jtext);
    // Has to come before fromJavaString, whose string calls are not allowed while an exception is
    // pending.
    if (clearException(env, "cpp_action_retstring")) {
        if (reply) env->DeleteLocalRef(reply);
        return "";
    }
    std::string out = fromJavaString(env, reply);
    if (reply) env->DeleteLocalRef(reply);
    return out;
}

}  // namespace engine

extern "C" {

// Finds the class here because FindClass uses the loader of the class that loaded the library; on
// a natively attached thread it would use the system loader and could miss application classes.
// Failures still return the version, so the library loads and only the transport is unavailable.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::g_vm = vm;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_VERSION_1_6;
    jclass local = env->FindClass(engine::kClassName);
    if (!local) {
        engine::clearException(env, "JNI_OnLoad");
        engine::log(engine::kLogDebug, "XFUtils", "JNI_OnLoad: class xf/utils/XFUtils not found");
        return JNI_VERSION_1_6;
    }
    // The local reference dies when this function returns; the global one stays valid across calls
    // and threads.
    engine::g_class = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return JNI_VERSION_1_6;
}

// The text becomes a std::string before delivery, so no JNI reference has to outlive this call or
// cross threads. A null text arrives as an empty string.
JNIEXPORT void JNICALL Java_xf_utils_XFUtils_cppcallback(JNIEnv* env, jclass, jint result, jstring text, jint type) {
    engine::deliverBridgeReply(static_cast<int>(result), engine::fromJavaString(env, text), static_cast<int>(type));
}

}  // extern "C"
