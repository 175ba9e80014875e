// The desktop stand-in for the host's Java half: answers requests the way a phone would for the
// launch (temporary folder, store and channel names, flags), keeps the photos the game saves to
// the device album in a folder ("album/" inside the temporary folder), and writes everything else
// (ads, analytics, share and rate prompts, the album picker, which answers nothing as if the
// player cancelled) to the log. A video request is answered at once as if the video had ended
// (and says so in the log). GL thread only.
#pragma once

#include <string>

#include "engine/platform/BridgeTransport.h"

class DesktopTransport : public engine::BridgeTransport {
public:
    // The video request ("play this file"), answered with result 1 and this type.
    static constexpr int kVideoCode = 90;

    // `temporaryFolder` is created when missing; answers of code 40 end with "/".
    explicit DesktopTransport(std::string temporaryFolder);
    void actionVoid(int code, const std::string& text) override;
    void actionVoidCallback(int code, int tag, const std::string& text) override;
    std::string actionRetString(int code, const std::string& text) override;

    // Where photos saved to the device album go.
    std::string albumFolder() const { return m_temporaryFolder + "album/"; }

private:
    std::string m_temporaryFolder;
};
