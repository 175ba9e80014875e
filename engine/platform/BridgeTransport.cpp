/*
 * Holds the process-wide transport and reply handler, and converts text between UTF-8 and UTF-16.
 * Outbound callers go through bridgeTransport(), which falls back to a do-nothing transport, so
 * they need no null check. Replies enter at deliverBridgeReply and end in callHandler on the GL
 * thread. The handler is looked up when a reply runs, not when it arrives, so a posted reply goes
 * to whichever handler is set by then.
 */
#include "engine/platform/BridgeTransport.h"

#include <mutex>

#include "engine/base/GLThreadQueue.h"
#include "engine/base/Threads.h"

namespace engine {

namespace {
class NullTransport : public BridgeTransport {
public:
    void actionVoid(int, const std::string&) override {}
    void actionVoidCallback(int, int, const std::string&) override {}
    std::string actionRetString(int, const std::string&) override { return ""; }
};

BridgeTransport* g_transport = nullptr;
std::mutex g_handlerMutex;
BridgeReplyHandler g_handler;

// Calls a copy of the handler after the lock is released, so a handler may itself call
// setBridgeReplyHandler without deadlocking on the non-recursive mutex. With no handler set, the
// reply is dropped.
void callHandler(int result, const std::string& text, int type) {
    BridgeReplyHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_handlerMutex);
        handler = g_handler;
    }
    if (handler) handler(result, text, type);
}

// Picks one to four bytes by the size of the code point: U+00E9 gives C3 A9 and U+20AC gives E2 82
// AC. The caller must pass a valid code point, as nothing is checked here.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

void setBridgeTransport(BridgeTransport* transport) { g_transport = transport; }

BridgeTransport& bridgeTransport() {
    static NullTransport nullTransport;
    return g_transport ? *g_transport : nullTransport;
}

void setBridgeReplyHandler(BridgeReplyHandler handler) {
    std::lock_guard<std::mutex> lock(g_handlerMutex);
    g_handler = std::move(handler);
}

void deliverBridgeReply(int result, const std::string& text, int type) {
    if (isGLThread()) {
        callHandler(result, text, type);
    } else {
        // Captures text by value, since the caller's string may be gone when the task runs.
        postToGLThread([result, text, type] { callHandler(result, text, type); });
    }
}

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Read as unsigned so that bytes from 0x80 up do not turn negative and break the range tests.
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        char32_t c = s[i];
        size_t extra = 0;
        if (c < 0x80) {
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            c &= 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            c &= 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            c &= 0x07;
            extra = 3;
        } else {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        bool valid = true;
        for (size_t k = 1; valid && k <= extra; ++k) {
            // Catches a sequence cut off by the end of the text or by a byte that is no
            // continuation. Only the lead byte is then skipped, so E2 82 at the end yields two
            // U+FFFD.
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        // Smallest value allowed for each count of extra bytes, which rejects overlong forms: C0
        // 80 decodes to 0, below 0x80.
        const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (!valid || c < minimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        i += extra + 1;
        if (c >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Joins a high surrogate only with a low one right after it; a lone half becomes U+FFFD
        // below.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace engine
