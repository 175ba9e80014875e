// The device-less audio backend, for tests and for machines without a sound device: clips are
// MP3 durations read from frame headers (engine/audio/Mp3Info.h), voices are records of gain,
// loop and pause state. Time is the engine clock: the audio engine ends voices by it, so a test
// installs a ManualClock and advances it. Tests may read the records back.
// Relies on engine/audio (AudioBackend, Mp3Info) and engine/base (Log).
// Threads: decode() on any thread; everything else on the GL thread.
#pragma once

#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class VirtualAudioBackend : public AudioBackend {
public:
    struct VoiceRecord {
        float gain = 0;
        bool loop = false;
        bool paused = false;
        double duration = 0;
    };

    const char* name() const override { return "virtual"; }
    bool open() override { return true; }
    void close() override { m_voices.clear(); }

    // A clip for any file with at least one MPEG layer III frame; null otherwise.
    std::shared_ptr<AudioClip> decode(const std::string& path, const std::vector<uint8_t>& bytes) override;

    bool startVoice(int id, const std::shared_ptr<AudioClip>& clip, bool loop, float gain) override;
    void stopVoice(int id) override { m_voices.erase(id); }
    void pauseVoice(int id) override;
    void resumeVoice(int id) override;
    void setVoiceGain(int id, float gain) override;

    // For tests: the voice's record, or null when the backend runs no voice of that id.
    const VoiceRecord* voice(int id) const;
    size_t voiceCount() const { return m_voices.size(); }

private:
    std::map<int, VoiceRecord> m_voices;
};

}  // namespace engine
