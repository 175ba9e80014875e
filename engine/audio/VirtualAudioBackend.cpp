/*
 * Stands in for a sound device by bookkeeping alone: decode() keeps just the duration of an MP3,
 * and startVoice() files a record under the voice id that the other calls then edit. Nothing here
 * measures time or ends a voice, so a record stays until stopVoice() or close() removes it. Calls
 * for an unknown id do nothing.
 */
#include "engine/audio/VirtualAudioBackend.h"

#include "engine/audio/Mp3Info.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
class VirtualClip : public AudioClip {
public:
    explicit VirtualClip(double seconds) : m_seconds(seconds) {}
    double duration() const override { return m_seconds; }

private:
    double m_seconds;
};
}  // namespace

std::shared_ptr<AudioClip> VirtualAudioBackend::decode(const std::string& path, const std::vector<uint8_t>& bytes) {
    const Mp3Info info = readMp3Info(bytes.data(), bytes.size());
    if (!info.valid) {
        logf(kLogWarn, "Audio", "not an MP3 file: %s", path.c_str());
        return nullptr;
    }
    return std::make_shared<VirtualClip>(info.durationSeconds);
}

bool VirtualAudioBackend::startVoice(int id, const std::shared_ptr<AudioClip>& clip, bool loop, float gain) {
    if (!clip) return false;
    VoiceRecord record;
    record.gain = gain;
    record.loop = loop;
    record.duration = clip->duration();
    // Starting an id that already has a record replaces it, which also clears its paused flag.
    m_voices[id] = record;
    return true;
}

void VirtualAudioBackend::pauseVoice(int id) {
    auto it = m_voices.find(id);
    if (it != m_voices.end()) it->second.paused = true;
}

void VirtualAudioBackend::resumeVoice(int id) {
    auto it = m_voices.find(id);
    if (it != m_voices.end()) it->second.paused = false;
}

void VirtualAudioBackend::setVoiceGain(int id, float gain) {
    auto it = m_voices.find(id);
    if (it != m_voices.end()) it->second.gain = gain;
}

// The pointer leads into the map: it stays valid while other voices come and go, but not after
// this one is stopped.
const VirtualAudioBackend::VoiceRecord* VirtualAudioBackend::voice(int id) const {
    auto it = m_voices.find(id);
    return it == m_voices.end() ? nullptr : &it->second;
}

}  // namespace engine
