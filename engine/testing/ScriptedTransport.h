// A scripted host for tests: records every request and answers by action code from a script.
// Replies to the game are sent on cue with reply(). GL thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/BridgeTransport.h"

namespace engine {

struct BridgeRequest {
    enum class Kind { Void, Callback, RetString } kind;
    int code;
    int tag;
    std::string text;
};

class ScriptedTransport : public BridgeTransport {
public:
    // Starts with the answers a phone gives at launch (temporary folder, store and channel names,
    // ads and network flags); `temporaryFolder` must end with "/".
    explicit ScriptedTransport(const std::string& temporaryFolder = "/tmp/");

    void actionVoid(int code, const std::string& text) override;
    void actionVoidCallback(int code, int tag, const std::string& text) override;
    std::string actionRetString(int code, const std::string& text) override;

    // The answer to "cpp_action_retstring" for a code (replaces the default).
    void setAnswer(int code, const std::string& answer);
    void clearAnswer(int code);

    const std::vector<BridgeRequest>& requests() const { return m_requests; }
    std::vector<BridgeRequest> requestsWithCode(int code) const;
    void clearRequests() { m_requests.clear(); }

    // Sends a reply to the game as the host would.
    void reply(int result, const std::string& text, int type) { deliverBridgeReply(result, text, type); }

private:
    std::map<int, std::string> m_answers;
    std::vector<BridgeRequest> m_requests;
};

}  // namespace engine
