/*
 * Plays sounds by id through a replaceable backend, with one thread decoding files and the GL
 * thread owning the voices and the cache. A play creates a voice that either starts from a cached
 * clip or waits for its decode; results come back through a locked list and start the voices
 * waiting on that path. Most calls go through refresh() first, which takes finished decodes and
 * then retires sounds whose clock time has run out, so a lookup must come after it. All state sits
 * in one EngineState, started on demand and taken apart by end() in a fixed order.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/GLThreadQueue.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Threads.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

const char* const kTag = "Audio";
// A sound has ended when its played time is within a microsecond of its duration.
constexpr int64_t kEndToleranceNs = 1000;
constexpr int64_t kLimitLogIntervalNs = 1000000000LL;

float clampVolume(float v) {
    // Written as a negated comparison because every comparison with NaN is false, so NaN falls
    // into this branch.
    if (!(v > 0.0f)) return 0.0f;  // also NaN
    return v > 1.0f ? 1.0f : v;
}

// One live sound. The waiting and paused flags are independent: a voice paused while waiting has
// its pause passed on once the backend has it. The volume is what callers read back, the gain what
// is actually played.
struct Voice {
    std::string path;
    bool loop = false;
    float volume = 1.0f;  // own volume, clamped
    float gain = 1.0f;    // what the backend was told (or will be, while waiting)
    bool paused = false;
    bool waiting = true;  // the file is still decoding; the backend knows nothing of it yet
    double duration = -1;
    int64_t durationNs = 0;
    int64_t startedNs = 0;  // when it last started or resumed
    int64_t playedNs = 0;   // played time before that
    LiveCounter<ObjectKind::Voice> live;
};

// The state of one file's decode. The clip is set only in kReady. A failed entry stays, so the
// file is not tried again until it is uncached.
struct CacheEntry {
    enum Kind { kDecoding, kReady, kFailed };
    Kind kind = kDecoding;
    uint64_t generation = 0;
    std::shared_ptr<AudioClip> clip;
};

struct DecodeJob {
    std::string name;  // as the caller gave it: Files resolves it again to read it
    std::string path;  // the cache key
    uint64_t generation = 0;
};

struct DecodeResult {
    std::string path;
    uint64_t generation = 0;
    std::shared_ptr<AudioClip> clip;
};

void pickUpDecodes();

// One background thread that reads and decodes files in request order. Results wait in a list
// that the GL thread takes; each result also posts a nudge so that initialising sounds start
// at the next frame even when no audio call comes.
class Decoder {
public:
    ~Decoder() { stop(); }

    void start(AudioBackend* backend) {
        m_backend = backend;
        // Reset so that the decoder can be started again after a stop.
        m_quit = false;
        m_thread = std::thread([this] { run(); });
    }

    // Joins the thread; jobs not begun and results not taken are dropped.
    void stop() {
        if (!m_thread.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        // Waits for a decode in progress to finish, since the flag is only looked at between jobs.
        m_thread.join();
        // Swapped into locals that outlive the lock, so the dropped clips are destroyed without
        // holding it.
        std::deque<DecodeJob> jobs;
        std::vector<DecodeResult> results;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            jobs.swap(m_jobs);
            results.swap(m_results);
        }
        m_backend = nullptr;
    }

    void submit(DecodeJob job) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_one();
    }

    // Empties the shared list in one swap; the caller then works through the results while the
    // decoder is free to add more.
    std::vector<DecodeResult> takeResults() {
        std::vector<DecodeResult> out;
        std::lock_guard<std::mutex> lock(m_mutex);
        out.swap(m_results);
        return out;
    }

private:
    void run() {
        for (;;) {
            DecodeJob job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
                // Tested before the queue, so quitting wins over jobs still waiting.
                if (m_quit) return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            const std::vector<uint8_t> bytes = Files::getInstance().readBytes(job.name);
            DecodeResult result;
            result.path = job.path;
            result.generation = job.generation;
            result.clip = m_backend->decode(job.path, bytes);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_results.push_back(std::move(result));
            }
            // Posted after the result is in the list, so the nudge finds it. It carries no data:
            // if another call took the result first, or the engine has ended, it does nothing.
            postToGLThread([] { pickUpDecodes(); });
        }
    }

    AudioBackend* m_backend = nullptr;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quit = false;
    std::deque<DecodeJob> m_jobs;
    std::vector<DecodeResult> m_results;
};

// Member order matters for teardown at exit: the decoder stops first, then the voices and the
// cache let go of their clips, and only then the backend goes.
struct EngineState {
    // Set by setBackend() and moved out at the start; null means the platform's backend.
    std::unique_ptr<AudioBackend> chosen;
    std::unique_ptr<AudioBackend> backend;
    bool started = false;
    float master = 1.0f;
    std::map<int, Voice> voices;  // by id, so "all" operations run in play order
    std::unordered_map<std::string, CacheEntry> cache;
    // Not reset by end(), so each decode request gets a number of its own.
    uint64_t nextGeneration = 1;
    int64_t lastLimitLogNs = std::numeric_limits<int64_t>::min();
    Decoder decoder;
};

EngineState& state() {
    static EngineState s;
    return s;
}

// Kept outside EngineState and untouched by end(), which is what keeps ids unique. It advances
// only once play() has a voice to make, though a refusal by the backend still uses up an id.
int s_nextId = 1;

int64_t nowNs() { return clock().nowNs(); }

// Starts the engine on first use. The decoder comes last because it gets a raw pointer to the
// backend, which must then stay in place until the decoder has stopped.
bool ensureStarted() {
    EngineState& s = state();
    if (s.started) return true;
    std::unique_ptr<AudioBackend> backend = std::move(s.chosen);
    if (!backend) backend = makePlatformAudioBackend();
    if (!backend->open()) {
        logf(kLogWarn, kTag, "no sound device for the %s backend (%s): sounds play silently", backend->name(),
             backend->lastError().c_str());
        backend = std::make_unique<VirtualAudioBackend>();
        backend->open();
    }
    s.backend = std::move(backend);
    s.started = true;
    s.decoder.start(s.backend.get());
    return true;
}

// Takes the voice out of the backend (when it got there) and forgets it.
void dropVoice(std::map<int, Voice>::iterator it) {
    EngineState& s = state();
    if (!it->second.waiting) s.backend->stopVoice(it->first);
    s.voices.erase(it);
}

// Hands a decoded clip to the backend and starts the voice's clock. The caller learns of a refusal
// by finding waiting still true, and must then erase the voice.
void startWaitingVoice(int id, Voice& v, const std::shared_ptr<AudioClip>& clip) {
    EngineState& s = state();
    v.waiting = false;
    v.duration = clip->duration();
    // Rounds to the nearest nanosecond: 1.5 seconds becomes 1500000000.
    v.durationNs = static_cast<int64_t>(v.duration * 1e9 + 0.5);
    v.startedNs = nowNs();
    v.playedNs = 0;
    if (!s.backend->startVoice(id, clip, v.loop, v.gain)) {
        v.waiting = true;  // the backend has nothing to stop
        return;
    }
    // startVoice has no paused form, so the voice is started and then paused at once.
    if (v.paused) s.backend->pauseVoice(id);
}

// Called by the decoder's nudge and by refresh(). Each result settles its cache entry, then starts
// or erases every voice waiting on that path. The generation catches stale work: if a file
// requested as 1 is uncached and requested again as 2, result 1 no longer matches and the voices
// go on waiting for result 2.
void pickUpDecodes() {
    EngineState& s = state();
    if (!s.started) return;
    for (DecodeResult& r : s.decoder.takeResults()) {
        auto entry = s.cache.find(r.path);
        // Uncached while decoding, or superseded by a newer request: drop the result.
        if (entry == s.cache.end() || entry->second.generation != r.generation ||
            entry->second.kind != CacheEntry::kDecoding)
            continue;
        entry->second.kind = r.clip ? CacheEntry::kReady : CacheEntry::kFailed;
        entry->second.clip = r.clip;
        for (auto it = s.voices.begin(); it != s.voices.end();) {
            Voice& v = it->second;
            if (!v.waiting || v.path != r.path) {
                ++it;
                continue;
            }
            if (r.clip) startWaitingVoice(it->first, v, r.clip);
            if (v.waiting) {
                it = s.voices.erase(it);  // undecodable, or the backend refused it
            } else {
                ++it;
            }
        }
    }
}

// Time played so far. A sound that ran 0.5 s, was paused for 10 s and resumed 0.2 s ago has 0.5 s
// stored and 0.2 s running, so 0.7 s.
int64_t playedNs(const Voice& v, int64_t now) { return v.playedNs + (v.paused ? 0 : now - v.startedNs); }

void retireEnded() {
    EngineState& s = state();
    const int64_t now = nowNs();
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        const Voice& v = it->second;
        // Waiting voices must be left out: their duration is still 0, so they would be retired at
        // once.
        if (!v.waiting && !v.loop && !v.paused && playedNs(v, now) + kEndToleranceNs >= v.durationNs) {
            // Taken before dropVoice erases the element and invalidates the iterator.
            auto next = std::next(it);
            dropVoice(it);
            it = next;
        } else {
            ++it;
        }
    }
}

// Brings the engine up to date before a call acts: finished decodes, ended sounds.
void refresh() {
    ENGINE_ASSERT_GL_THREAD();
    if (!state().started) return;
    // Decodes come first, so a clip of zero length is started and retired within the same call.
    pickUpDecodes();
    retireEnded();
}

Voice* findVoice(int id) {
    auto& voices = state().voices;
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
}

// For a waiting voice the gain is only stored; startWaitingVoice passes the latest value on.
void applyGain(int id, Voice& v, float gain) {
    v.gain = gain;
    if (!v.waiting) state().backend->setVoiceGain(id, gain);
}

void pauseVoice(int id, Voice& v) {
    if (v.paused) return;
    if (!v.waiting) {
        // Banks the running stretch before the flag is set, as playedNs() ignores startedNs while
        // paused.
        v.playedNs += nowNs() - v.startedNs;
        state().backend->pauseVoice(id);
    }
    v.paused = true;
}

void resumeVoice(int id, Voice& v) {
    if (!v.paused) return;
    v.paused = false;
    if (!v.waiting) {
        // Restarts the stretch from now, which keeps the paused time out of the total.
        v.startedNs = nowNs();
        state().backend->resumeVoice(id);
    }
}

// Resolves a name for the cache, with one log line when it is missing.
std::string resolve(const std::string& file, const char* what) {
    std::string path = Files::getInstance().fullPath(file);
    if (path.empty()) logf(kLogWarn, kTag, "%s: no such sound file: %s", what, file.c_str());
    return path;
}

// The cache entry for the path, asking the decoder for it when there is none.
CacheEntry& requestDecode(const std::string& file, const std::string& path) {
    // An existing entry is returned whatever its kind, so several plays of one file share a single
    // decode, and a failed one is not repeated.
    EngineState& s = state();
    auto it = s.cache.find(path);
    if (it != s.cache.end()) return it->second;
    CacheEntry& entry = s.cache[path];
    entry.generation = s.nextGeneration++;
    s.decoder.submit(DecodeJob{file, path, entry.generation});
    return entry;
}

}  // namespace

// Makes a voice and returns its id without waiting for the decode. A valid id is therefore no
// promise of sound: if the decode fails later, the voice is erased and its state becomes unknown.
int AudioEngine::play(const std::string& file, bool loop, float volume, bool ignoreMaster) {
    ENGINE_ASSERT_GL_THREAD();
    ensureStarted();
    refresh();
    EngineState& s = state();
    const std::string path = resolve(file, "play");
    if (path.empty()) return kInvalidId;
    // The count includes waiting and paused voices; ended ones were already retired by refresh().
    if (s.voices.size() >= static_cast<size_t>(kMaxVoices)) {
        const int64_t now = nowNs();
        // The minimum value means nothing has been logged yet. It is tested first because
        // subtracting it from the time could overflow.
        if (s.lastLimitLogNs == std::numeric_limits<int64_t>::min() || now - s.lastLimitLogNs >= kLimitLogIntervalNs) {
            s.lastLimitLogNs = now;
            logf(kLogWarn, kTag, "play: all %d voices are busy, not playing %s", kMaxVoices, file.c_str());
        }
        return kInvalidId;
    }
    CacheEntry& entry = requestDecode(file, path);
    if (entry.kind == CacheEntry::kFailed) {
        logf(kLogWarn, kTag, "play: cannot decode %s", file.c_str());
        return kInvalidId;
    }

    const int id = s_nextId++;
    Voice& v = s.voices[id];
    v.path = path;
    v.loop = loop;
    v.volume = clampVolume(volume);
    // The flag itself is not stored, only its effect on the gain: at volume 0.5 and master 0.4 the
    // gain is 0.2, or 0.5 with ignoreMaster. A later setAllVolume therefore scales this voice like
    // the rest.
    v.gain = ignoreMaster ? v.volume : v.volume * s.master;
    if (entry.kind == CacheEntry::kReady) {
        // Its own reference keeps the clip alive during the start, independent of the cache entry.
        const std::shared_ptr<AudioClip> clip = entry.clip;
        startWaitingVoice(id, v, clip);
        if (v.waiting) {
            s.voices.erase(id);
            logf(kLogWarn, kTag, "play: the %s backend cannot start %s", s.backend->name(), file.c_str());
            return kInvalidId;
        }
    }
    return id;
}

void AudioEngine::stop(int id) {
    // Must come before the lookup, since it can erase voices and so invalidate an iterator.
    refresh();
    auto& voices = state().voices;
    auto it = voices.find(id);
    if (it != voices.end()) dropVoice(it);
}

void AudioEngine::pause(int id) {
    refresh();
    if (Voice* v = findVoice(id)) pauseVoice(id, *v);
}

void AudioEngine::resume(int id) {
    refresh();
    if (Voice* v = findVoice(id)) resumeVoice(id, *v);
}

void AudioEngine::setVolume(int id, float volume, bool ignoreMaster) {
    refresh();
    Voice* v = findVoice(id);
    if (!v) return;
    v->volume = clampVolume(volume);
    applyGain(id, *v, ignoreMaster ? v->volume : v->volume * state().master);
}

float AudioEngine::getVolume(int id) {
    refresh();
    const Voice* v = findVoice(id);
    return v ? v->volume : 0.0f;
}

int AudioEngine::getState(int id) {
    refresh();
    const Voice* v = findVoice(id);
    if (!v) return kUnknown;
    if (v->paused) return kPaused;
    return v->waiting ? kInitialising : kPlaying;
}

double AudioEngine::getDuration(int id) {
    refresh();
    const Voice* v = findVoice(id);
    return v && !v->waiting ? v->duration : -1.0;
}

void AudioEngine::preload(const std::string& file) {
    ENGINE_ASSERT_GL_THREAD();
    ensureStarted();
    refresh();
    const std::string path = resolve(file, "preload");
    if (!path.empty()) requestDecode(file, path);
}

void AudioEngine::uncache(const std::string& file) {
    refresh();
    EngineState& s = state();
    if (!s.started) return;
    const std::string path = Files::getInstance().fullPath(file);
    // If the name does not resolve, it is used as the key itself and matches only entries stored
    // under that exact string.
    const std::string& key = path.empty() ? file : path;
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        auto next = std::next(it);
        if (it->second.path == key) dropVoice(it);
        it = next;
    }
    // A decode still under way is not cancelled; with its entry gone, pickUpDecodes discards the
    // result.
    s.cache.erase(key);
}

void AudioEngine::uncacheAll() {
    refresh();
    EngineState& s = state();
    if (!s.started) return;
    while (!s.voices.empty()) dropVoice(s.voices.begin());
    s.cache.clear();
}

void AudioEngine::setAllVolume(float volume, int exemptId) {
    refresh();
    EngineState& s = state();
    if (!s.started) return;
    s.master = clampVolume(volume);
    for (auto& [id, v] : s.voices) {
        // Own volumes are left alone, so setting the master to 0 and back to 1 restores each voice
        // to its own volume.
        if (id != exemptId) applyGain(id, v, v.volume * s.master);
    }
}

void AudioEngine::setAllVolumeValue(float volume) {
    refresh();
    // Without clamping, a master of 3 with volume 0.5 gives later plays a gain of 1.5.
    state().master = volume;
}

void AudioEngine::pauseAllExcept(int id) {
    refresh();
    for (auto& [vid, v] : state().voices) {
        if (vid != id) pauseVoice(vid, v);
    }
}

void AudioEngine::resumeAllExcept(int id) {
    refresh();
    for (auto& [vid, v] : state().voices) {
        if (vid != id) resumeVoice(vid, v);
    }
}

// Ids count up from 1, so kInvalidId, which is -1, exempts no voice.
void AudioEngine::pauseAll() { pauseAllExcept(kInvalidId); }
void AudioEngine::resumeAll() { resumeAllExcept(kInvalidId); }

void AudioEngine::stopAllExcept(const std::vector<int>& ids) {
    refresh();
    auto& voices = state().voices;
    for (auto it = voices.begin(); it != voices.end();) {
        auto next = std::next(it);
        if (std::find(ids.begin(), ids.end(), it->first) == ids.end()) dropVoice(it);
        it = next;
    }
}

void AudioEngine::stopAllExcept(int id) { stopAllExcept(std::vector<int>{id}); }

bool AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    ENGINE_ASSERT_GL_THREAD();
    EngineState& s = state();
    if (s.started) {
        log(kLogWarn, kTag, "setBackend: the audio engine has already started");
        return false;
    }
    // Replaces an earlier choice; null goes back to the platform's backend.
    s.chosen = std::move(backend);
    return true;
}

std::string AudioEngine::backendName() {
    ENGINE_ASSERT_GL_THREAD();
    const EngineState& s = state();
    return s.started ? s.backend->name() : "";
}

void AudioEngine::end() {
    ENGINE_ASSERT_GL_THREAD();
    EngineState& s = state();
    // The choice and the master volume are reset even when the engine never started.
    s.chosen.reset();
    s.master = 1.0f;
    if (!s.started) return;
    while (!s.voices.empty()) dropVoice(s.voices.begin());
    // The decoder thread calls the backend, so it must be joined before the backend goes. This
    // also frees clips in results not yet taken.
    s.decoder.stop();
    // Cached clips must be released before close(), as the backend interface requires.
    s.cache.clear();
    s.backend->close();
    s.backend.reset();
    s.started = false;
    s.lastLimitLogNs = std::numeric_limits<int64_t>::min();
}

void AudioEngine::voiceEnded(int id) {
    ENGINE_ASSERT_GL_THREAD();
    EngineState& s = state();
    if (!s.started) return;
    auto it = s.voices.find(id);
    // A voice already retired by the clock is not found, and a waiting one is not yet known to the
    // backend. dropVoice still calls stopVoice, so a backend must accept that for a voice it has
    // just reported as ended.
    if (it != s.voices.end() && !it->second.waiting) dropVoice(it);
}

}  // namespace engine
