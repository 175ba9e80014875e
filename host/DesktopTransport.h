// The desktop stand-in for the host's Java half: answers requests the way a phone would for the
// launch (temporary folder, store and channel names, flags), keeps the photos the game saves to
// the device album in a folder ("album/" inside the temporary folder), and writes everything else
// (ads, analytics, share and rate prompts) to the log. A video request is answered at once as if
// the video had ended (and says so in the log). A photo request (the album picker, the camera) is
// answered with the image file the player named (`setPickedFile`: the program's --pick, or else
// the pack's sample picture), copied into the temporary folder as a phone's picker leaves its
// result in the app's cache; without one, or when the copy fails, it is answered as a pick the
// player cancelled. GL thread only.
#pragma once

#include <string>

#include "engine/platform/BridgeTransport.h"

class DesktopTransport : public engine::BridgeTransport {
public:
    // The video request ("play this file"), answered with result 1 and this type.
    static constexpr int kVideoCode = 90;
    // The album-picker and camera request, answered with result 1 and the photo's path, or
    // result 0 and "" for a cancelled pick; the reply's type is this code.
    static constexpr int kPhotoCode = 30;
    // The name the picked file is copied to inside the temporary folder, before its extension.
    static constexpr const char* kPickedName = "picked_photo";
    // The pack's picture that answers the photo requests when the player named none.
    static constexpr const char* kSamplePicture = "game/p051_scene/backdrop_pic01.png";
    static std::string samplePicture(const std::string& assetFolder) { return assetFolder + "/" + kSamplePicture; }

    // `temporaryFolder` is created when missing (mode 0700); answers of code 40 end with "/".
    explicit DesktopTransport(std::string temporaryFolder);
    void actionVoid(int code, const std::string& text) override;
    void actionVoidCallback(int code, int tag, const std::string& text) override;
    std::string actionRetString(int code, const std::string& text) override;

    // Where photos saved to the device album go.
    std::string albumFolder() const { return m_temporaryFolder + "album/"; }

    // The image file every photo request answers with; empty: every pick is cancelled. The file
    // is read at each request, so a file that has gone by then cancels that pick (log line).
    void setPickedFile(std::string path) { m_pickedFile = std::move(path); }

private:
    // Copies the picked file into the temporary folder (written under a temporary name and
    // renamed into place) and answers the copy's path; "" when there is no file or it fails.
    std::string copyPickedFile() const;

    std::string m_temporaryFolder;
    std::string m_pickedFile;
};
