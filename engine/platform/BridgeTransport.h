// The transport under the game's bridge to its host (the Java half on a phone, the desktop host
// on Linux, a scripted host in tests): three outbound calls and one inbound reply path.
// Outbound calls are GL-thread only. Inbound replies may arrive on any thread: on the GL thread
// they reach the reply handler at once, elsewhere they are posted to the GL thread.
#pragma once

#include <functional>
#include <string>

namespace engine {

class BridgeTransport {
public:
    virtual ~BridgeTransport() = default;
    // "cpp_actionvoid" (ILjava/lang/String;)V
    virtual void actionVoid(int code, const std::string& text) = 0;
    // "cpp_actionvoid_callback" (IILjava/lang/String;)V
    virtual void actionVoidCallback(int code, int tag, const std::string& text) = 0;
    // "cpp_action_retstring" (ILjava/lang/String;)Ljava/lang/String; a missing method or a null
    // reply answers "".
    virtual std::string actionRetString(int code, const std::string& text) = 0;
};

// Receives (result, text, type) on the GL thread.
using BridgeReplyHandler = std::function<void(int result, const std::string& text, int type)>;

// The installed transport (not owned). Without one, a null transport answers "" and sends nothing.
void setBridgeTransport(BridgeTransport* transport);
BridgeTransport& bridgeTransport();

void setBridgeReplyHandler(BridgeReplyHandler handler);
// Any thread: delivers a reply to the handler (directly on the GL thread, else posted).
void deliverBridgeReply(int result, const std::string& text, int type);

// UTF-8 and UTF-16 conversions for texts crossing to Java (invalid input becomes U+FFFD).
std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

}  // namespace engine
