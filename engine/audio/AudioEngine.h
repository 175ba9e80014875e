// The audio engine: sound effects and music played from files by id, with a master volume that
// can spare one id and a per-sound flag to ignore it. A static API over one hidden instance
// that starts lazily at the first play() or preload() and is torn down by end().
//
// Behaviour callers rely on:
// - Ids start at 1 and are never reused in the process, not even after end(); a stale id
//   answers -1 / does nothing everywhere.
// - A non-looping sound ends once it has played for its duration (pauses excluded), measured
//   on the engine clock (engine/base/Clock.h); from then on its state is -1. Every call below
//   first retires the sounds that have ended, so no per-frame tick is needed.
// - Files are decoded on an internal decoder thread. A sound whose file is not decoded yet is
//   "initialising" (state 0) and starts when the decode ends: the decoder posts a notice to the
//   GL thread (engine/base/GLThreadQueue.h), and any call below also picks finished decodes up.
// - At most kMaxVoices sounds are live (initialising, playing or paused) at once.
// - The backend is the platform's (makePlatformAudioBackend: SDL2_mixer on the desktop) unless
//   setBackend() chose another; without a sound device the engine falls back to the virtual
//   backend (engine/audio/VirtualAudioBackend.h), with one log line.
//
// Relies on engine/audio backends, engine/io/Files (reads), engine/base (Clock, Log, Ref's
// live-object counts, GLThreadQueue, Threads).
// Threads: every call is GL-thread only (asserted in debug builds). The decoder thread only
// reads files and decodes; it shares a job and result queue with the GL thread under one lock
// that is never held while reading, decoding or calling the backend.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    static constexpr int kInvalidId = -1;
    static constexpr int kMaxVoices = 32;

    enum State { kUnknown = -1, kInitialising = 0, kPlaying = 1, kPaused = 2 };

    // Starts a sound. The volume is clamped to [0, 1] and kept as the sound's own volume; the
    // sound plays at volume x master, or at volume alone with ignoreMaster. Answers the new id,
    // or -1 (one log line) when the file is missing or known to be undecodable, when no voice
    // is free (logged at most once a second), or when the backend cannot start it.
    static int play(const std::string& file, bool loop = false, float volume = 1.0f, bool ignoreMaster = false);

    static void stop(int id);
    // Pausing an initialising sound makes it start paused; resume() undoes that.
    static void pause(int id);
    static void resume(int id);

    // Unknown ids: nothing. Clamps to [0, 1]; the clamped value becomes the own volume and is
    // applied times master, or alone with ignoreMaster.
    static void setVolume(int id, float volume, bool ignoreMaster = false);
    // The own volume (before the master volume); 0 for an unknown id.
    static float getVolume(int id);
    // -1 unknown or ended, 0 initialising, 1 playing, 2 paused.
    static int getState(int id);
    // Seconds; -1 for an unknown id or while initialising.
    static double getDuration(int id);

    // Decodes the file in the background so a later play starts at once. No callback; a
    // missing file is logged and ignored.
    static void preload(const std::string& file);
    // Stops every sound of the file and drops its decoded data. Safe while the file is still
    // being decoded: that result is thrown away when it arrives.
    static void uncache(const std::string& file);
    static void uncacheAll();

    // Master volume. Before the engine has started: nothing. Else clamps to [0, 1], stores it,
    // and re-applies own volume x master to every live sound but exemptId (whatever
    // ignoreMaster those sounds were given).
    static void setAllVolume(float volume, int exemptId = kInvalidId);
    // Stores the master volume as given (no clamping), re-applying nothing; later plays and
    // setVolume calls use it. Works before the engine has started.
    static void setAllVolumeValue(float volume);

    // Pauses every live sound that is not paused (playing or initialising) except id.
    static void pauseAllExcept(int id);
    // Resumes every paused sound except id.
    static void resumeAllExcept(int id);
    static void pauseAll();
    static void resumeAll();
    // Stops every sound whose id is not in the list; an empty list stops all.
    static void stopAllExcept(const std::vector<int>& ids);
    // Stops every sound but id; an invalid id stops all.
    static void stopAllExcept(int id);

    // Chooses the backend for the next start (the engine owns it). False, and the backend is
    // dropped, when the engine has already started.
    static bool setBackend(std::unique_ptr<AudioBackend> backend);
    // The running backend's name; "" before the engine has started.
    static std::string backendName();
    // Stops every sound, joins the decoder, drops every decoded file and closes the backend.
    // The host calls it before exit.
    // The next play() or preload() starts afresh (master volume 1, default backend unless
    // setBackend is called again); ids keep counting.
    static void end();

    // For backends, GL thread: the voice of this id ended by itself (e.g. the device finished
    // it). Unknown ids are ignored.
    static void voiceEnded(int id);

private:
    AudioEngine() = delete;
};

}  // namespace engine
