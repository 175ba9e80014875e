// The transport over JNI to the Java class "xf/utils/XFUtils". The library's JNI_OnLoad keeps
// the VM and a global reference to the class; calls look methods up by name and signature each
// time, clear and log any Java exception, and delete their local references. Texts cross as
// UTF-16. The exported Java_xf_utils_XFUtils_cppcallback hands replies to deliverBridgeReply.
// GL thread (attached to the VM once) for calls; the callback may come from any Java thread.
#pragma once

#include "engine/platform/BridgeTransport.h"

namespace engine {

class JniTransport : public BridgeTransport {
public:
    // True when the library was loaded by a JVM (JNI_OnLoad ran).
    static bool available();
    void actionVoid(int code, const std::string& text) override;
    void actionVoidCallback(int code, int tag, const std::string& text) override;
    std::string actionRetString(int code, const std::string& text) override;
};

}  // namespace engine
