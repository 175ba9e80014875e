/*
 * Plays sounds through SDL2_mixer by matching voice ids to mixer channels. decode() turns file
 * bytes into a chunk owned by an SdlClip, and startVoice() claims a free channel and holds the
 * clip in m_clips while the channel uses it. m_ids is the GL thread's table of taken channels;
 * s_channelIds mirrors it for the audio thread, which takes an id out and posts the end notice. A
 * channel that finishes by itself stays taken in m_ids until stopVoice() or close() frees it.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/base/GLThreadQueue.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

const char* const kTag = "Audio";

// The id playing on each channel, read by the mixer's audio thread when a channel finishes.
// The GL thread writes an id only after Mix_PlayChannel has returned and clears it before
// halting, so a notice never names a sound other than the one that finished (at worst a
// stale id, which the engine ignores).
std::atomic<int> s_channelIds[SdlAudioBackend::kChannels];

// Runs on the mixer's audio thread, so it leaves m_ids and m_clips alone. The exchange takes the
// id out, so one start yields at most one notice; a channel already cleared by stopVoice() yields
// 0 and posts nothing.
void channelFinished(int channel) {
    if (channel < 0 || channel >= SdlAudioBackend::kChannels) return;
    const int id = s_channelIds[channel].exchange(0);
    if (id > 0) postToGLThread([id] { AudioEngine::voiceEnded(id); });
}

// Maps a gain to SDL's 0 to 128 scale: 0.5 gives 64, and gains outside 0 to 1 are clamped.
int mixVolume(float gain) {
    if (!(gain > 0.0f)) return 0;  // also NaN
    if (gain >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

// Owns its chunk and frees it on destruction, hence no copying: two owners would free the chunk
// twice.
class SdlClip : public AudioClip {
public:
    SdlClip(Mix_Chunk* chunk, double seconds) : m_chunk(chunk), m_seconds(seconds) {}
    ~SdlClip() override { Mix_FreeChunk(m_chunk); }
    SdlClip(const SdlClip&) = delete;
    SdlClip& operator=(const SdlClip&) = delete;
    double duration() const override { return m_seconds; }
    Mix_Chunk* chunk() const { return m_chunk; }

private:
    Mix_Chunk* m_chunk;
    double m_seconds;
};

}  // namespace

bool SdlAudioBackend::open() {
    if (m_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        m_error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may settle on values other than those requested, and decode() needs the real ones
    // to work out durations.
    Uint16 format = 0;
    Mix_QuerySpec(&m_rate, &format, &m_outputChannels);
    m_bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(kChannels);
    for (auto& id : s_channelIds) id.store(0);
    m_ids.fill(0);
    Mix_ChannelFinished(&channelFinished);
    m_error.clear();
    m_open = true;
    return true;
}

void SdlAudioBackend::close() {
    if (!m_open) return;
    // The callback is removed first, so halting every channel posts no end notices. The clips held
    // here go after the halt, while the mixer is still open.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& id : s_channelIds) id.store(0);
    m_ids.fill(0);
    for (auto& clip : m_clips) clip.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
}

std::shared_ptr<AudioClip> SdlAudioBackend::decode(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!m_open || bytes.empty() || m_rate <= 0 || m_outputChannels <= 0 || m_bytesPerSample <= 0) {
        logf(kLogWarn, kTag, "cannot decode %s: empty file or no device", path.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        logf(kLogWarn, kTag, "cannot decode %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    // The loader has converted the samples to the output format, so alen counts output bytes: at
    // 44,100 Hz, 16-bit stereo, 176,400 bytes are 44,100 frames, or 1 second.
    const double frames = static_cast<double>(chunk->alen) / (m_outputChannels * m_bytesPerSample);
    return std::make_shared<SdlClip>(chunk, frames / m_rate);
}

int SdlAudioBackend::channelOf(int id) const {
    for (int ch = 0; ch < kChannels; ++ch) {
        if (m_ids[ch] == id) return ch;
    }
    return -1;
}

bool SdlAudioBackend::startVoice(int id, const std::shared_ptr<AudioClip>& clip, bool loop, float gain) {
    const auto* sdlClip = dynamic_cast<const SdlClip*>(clip.get());
    if (!m_open || !sdlClip || id <= 0) return false;
    // Id 0 marks a free slot, so this finds the lowest free channel; real ids must therefore be
    // positive.
    const int ch = channelOf(0);
    if (ch < 0) return false;
    // Set before playback starts, so the first samples don't sound at the volume left by the
    // channel's previous voice.
    Mix_Volume(ch, mixVolume(gain));
    if (Mix_PlayChannel(ch, sdlClip->chunk(), loop ? -1 : 0) < 0) {
        logf(kLogWarn, kTag, "cannot start a sound: %s", Mix_GetError());
        return false;
    }
    s_channelIds[ch].store(id);
    m_ids[ch] = id;
    m_clips[ch] = clip;
    return true;
}

void SdlAudioBackend::stopVoice(int id) {
    const int ch = channelOf(id);
    if (ch < 0 || id <= 0) return;
    // Clearing the id before the halt keeps the finish callback it triggers from posting a notice.
    // The clip is released last, since that may free the chunk.
    s_channelIds[ch].store(0);
    Mix_HaltChannel(ch);
    m_ids[ch] = 0;
    m_clips[ch].reset();
}

void SdlAudioBackend::pauseVoice(int id) {
    const int ch = channelOf(id);
    if (ch >= 0 && id > 0) Mix_Pause(ch);
}

void SdlAudioBackend::resumeVoice(int id) {
    const int ch = channelOf(id);
    if (ch >= 0 && id > 0) Mix_Resume(ch);
}

void SdlAudioBackend::setVoiceGain(int id, float gain) {
    const int ch = channelOf(id);
    if (ch >= 0 && id > 0) Mix_Volume(ch, mixVolume(gain));
}

// The desktop's platform backend.
std::unique_ptr<AudioBackend> makePlatformAudioBackend() { return std::make_unique<SdlAudioBackend>(); }

}  // namespace engine
