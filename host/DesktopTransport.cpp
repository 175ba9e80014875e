#include "DesktopTransport.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace {
void makeFolders(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0700);
    }
}
}  // namespace

DesktopTransport::DesktopTransport(std::string temporaryFolder) : m_temporaryFolder(std::move(temporaryFolder)) {
    if (m_temporaryFolder.empty() || m_temporaryFolder.back() != '/') m_temporaryFolder += '/';
    makeFolders(m_temporaryFolder);
}

void DesktopTransport::actionVoid(int code, const std::string& text) {
    if (code == 17) {  // a photo saved into the album folder
        engine::logf(engine::kLogInfo, "DesktopHost", "photo saved to the album: %s", text.c_str());
        return;
    }
    engine::logf(engine::kLogInfo, "DesktopHost", "request %d: %s", code, text.c_str());
}

void DesktopTransport::actionVoidCallback(int code, int tag, const std::string& text) {
    engine::logf(engine::kLogInfo, "DesktopHost", "callback request %d (tag %d): %s", code, tag, text.c_str());
    if (code == kVideoCode) {
        // No video player here: the game hears at once that the video ended.
        engine::logf(engine::kLogInfo, "DesktopHost", "video not played; answered as if it ended: %s", text.c_str());
        engine::deliverBridgeReply(1, "", kVideoCode);
    } else if (code == kPhotoCode) {
        const std::string photo = copyPickedFile();
        if (photo.empty()) {
            engine::logf(engine::kLogInfo, "DesktopHost", "photo request answered as a cancelled pick");
            engine::deliverBridgeReply(0, "", kPhotoCode);
        } else {
            engine::logf(engine::kLogInfo, "DesktopHost", "photo request answered with %s", photo.c_str());
            engine::deliverBridgeReply(1, photo, kPhotoCode);
        }
    }
}

std::string DesktopTransport::copyPickedFile() const {
    namespace fs = std::filesystem;
    if (m_pickedFile.empty()) return "";
    std::error_code error;
    if (!fs::is_regular_file(m_pickedFile, error)) {
        engine::logf(engine::kLogWarn, "DesktopHost", "the picked file is not there: %s", m_pickedFile.c_str());
        return "";
    }
    const std::string target = m_temporaryFolder + kPickedName + fs::path(m_pickedFile).extension().string();
    const std::string partial = target + ".part";
    fs::copy_file(m_pickedFile, partial, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(partial, target, error);
    if (error) {
        engine::logf(engine::kLogWarn, "DesktopHost", "the picked file could not be copied: %s",
                     error.message().c_str());
        fs::remove(partial, error);
        return "";
    }
    return target;
}

std::string DesktopTransport::actionRetString(int code, const std::string& text) {
    switch (code) {
        case 40: return m_temporaryFolder;  // temporary folder
        case 5: {                           // the album folder for a sub-folder name
            std::string folder = albumFolder();
            // Only a plain name becomes a sub-folder: never a path out of the album.
            if (!text.empty() && text.find('/') == std::string::npos && text != "." && text != "..")
                folder += text + "/";
            makeFolders(folder);
            return folder;
        }
        case 78: return "GOOGLE_PLAY";       // store name: the edition the game is made for
        case 126: return "GOOGLE_PLAY";      // channel name: the play button asks for no ad
        case 57: return "N";                 // no banner is really visible
        case 64: return "Y";                 // network available
        case 79: return "1";                 // more games enabled
        case 102: return "0,0";              // no ads, no size
        case 136: return "Y";                // the host speaks the native side's version
        default:
            engine::logf(engine::kLogInfo, "DesktopHost", "query %d: %s", code, text.c_str());
            return "";
    }
}
