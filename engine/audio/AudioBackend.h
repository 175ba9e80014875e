// The interface between the audio engine and what makes the sound: a backend decodes files
// into clips and runs one voice per audio id. The engine owns exactly one backend at a time
// and decides by the clock when a non-looping voice has ended, for every backend alike.
// Relies on the standard library only.
// Threads: decode() is called on the engine's decoder thread and must be safe to run while the
// GL thread uses the voice calls; everything else is called on the GL thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A decoded file, immutable once made, shared by the cache and the voices that play it.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    // Seconds of sound; 0 or more.
    virtual double duration() const = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Short name for log lines ("virtual", "sdl").
    virtual const char* name() const = 0;
    // Opens the device. False when there is none (the engine then falls back to the virtual
    // backend). Called once, before any other call but decode.
    virtual bool open() = 0;
    // Why the last open() failed, for the log ("" when it did not).
    virtual std::string lastError() const { return ""; }
    // Stops every voice and closes the device. Every clip made by this backend has been
    // released before the call.
    virtual void close() = 0;

    // Any thread: decodes a whole file (`path` only names it in log lines). Null when the
    // bytes are not a sound this backend plays.
    virtual std::shared_ptr<AudioClip> decode(const std::string& path, const std::vector<uint8_t>& bytes) = 0;

    // Starts a voice for a new id at the gain (already multiplied by the master volume; may
    // exceed 1, the backend clamps what its device cannot play). The backend keeps the clip
    // alive while the voice lives. False when it cannot start.
    virtual bool startVoice(int id, const std::shared_ptr<AudioClip>& clip, bool loop, float gain) = 0;
    // Ends a voice and lets go of its clip. Unknown ids are ignored by all of these.
    virtual void stopVoice(int id) = 0;
    virtual void pauseVoice(int id) = 0;
    virtual void resumeVoice(int id) = 0;
    virtual void setVoiceGain(int id, float gain) = 0;
};

// The platform's own backend, which the engine starts unless setBackend() chose another: defined
// by the platform's backend file (SdlAudioBackend.cpp on the desktop), so the engine names no
// platform backend itself.
std::unique_ptr<AudioBackend> makePlatformAudioBackend();

}  // namespace engine
