// The audio backend on SDL2_mixer: every file is decoded to a whole chunk (MP3 among the
// formats SDL2_mixer decodes), and every voice gets a mixer channel of its own.
// The mixer reports a finished channel on its audio thread; the backend then posts
// AudioEngine::voiceEnded to the GL thread (engine/base/GLThreadQueue.h) and never touches
// its own state from that thread.
// Relies on SDL2, SDL2_mixer, engine/audio (AudioBackend, AudioEngine), engine/base (Log,
// GLThreadQueue).
// Threads: decode() on any thread once open() has returned; everything else on the GL thread.
#pragma once

#include <array>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    ~SdlAudioBackend() override { close(); }

    const char* name() const override { return "sdl"; }
    // Opens the audio subsystem and the mixer at 44,100 Hz, 16-bit stereo. False (and SDL's
    // reason in lastError()) when there is no device or driver.
    bool open() override;
    std::string lastError() const override { return m_error; }
    void close() override;

    // Null, with one log line, when SDL2_mixer cannot decode the bytes.
    std::shared_ptr<AudioClip> decode(const std::string& path, const std::vector<uint8_t>& bytes) override;

    // False when every channel is busy or the mixer refuses the chunk.
    bool startVoice(int id, const std::shared_ptr<AudioClip>& clip, bool loop, float gain) override;
    void stopVoice(int id) override;
    void pauseVoice(int id) override;
    void resumeVoice(int id) override;
    void setVoiceGain(int id, float gain) override;

private:
    int channelOf(int id) const;

    bool m_open = false;
    std::string m_error;
    int m_rate = 0;
    int m_outputChannels = 0;
    int m_bytesPerSample = 0;
    std::array<int, kChannels> m_ids{};  // 0 = free channel
    std::array<std::shared_ptr<AudioClip>, kChannels> m_clips;
};

}  // namespace engine
