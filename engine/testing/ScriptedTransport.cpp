/*
 * Records each request the game makes, in call order, and answers the string-returning kind from a
 * table keyed by action code. The three action methods append to one shared list, while setAnswer
 * and clearAnswer edit the table that actionRetString reads at the moment of the call, so a test
 * can change the script between two requests.
 */
#include "engine/testing/ScriptedTransport.h"

namespace engine {

ScriptedTransport::ScriptedTransport(const std::string& temporaryFolder) {
    m_answers[40] = temporaryFolder;  // temporary folder path
    m_answers[78] = "TestStore";      // store name
    m_answers[126] = "TestChannel";   // channel name
    m_answers[136] = "Y";             // the host speaks the native side's version
    m_answers[57] = "N";              // ads really visible
    m_answers[102] = "0,0";           // ads size
    m_answers[79] = "1";              // more games enabled
    m_answers[64] = "Y";              // network available
}

void ScriptedTransport::actionVoid(int code, const std::string& text) {
    m_requests.push_back({BridgeRequest::Kind::Void, code, 0, text});
}

void ScriptedTransport::actionVoidCallback(int code, int tag, const std::string& text) {
    m_requests.push_back({BridgeRequest::Kind::Callback, code, tag, text});
}

std::string ScriptedTransport::actionRetString(int code, const std::string& text) {
    m_requests.push_back({BridgeRequest::Kind::RetString, code, 0, text});
    auto it = m_answers.find(code);
    // A code without an entry yields an empty string, but its request has already been recorded.
    return it == m_answers.end() ? std::string() : it->second;
}

void ScriptedTransport::setAnswer(int code, const std::string& answer) { m_answers[code] = answer; }
void ScriptedTransport::clearAnswer(int code) { m_answers.erase(code); }

std::vector<BridgeRequest> ScriptedTransport::requestsWithCode(int code) const {
    // The result holds copies in call order, so it outlives clearRequests().
    std::vector<BridgeRequest> out;
    for (const auto& r : m_requests)
        if (r.code == code) out.push_back(r);
    return out;
}

}  // namespace engine
