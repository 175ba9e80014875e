// The sound family of XFUtils: the effect registry, effects and music by id, the saved mute
// switches, silence around full-screen ads and timed volume fades.
#include <algorithm>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/io/Files.h"
#include "engine/io/SavedSettings.h"
#include "framework/bridge/XFUtils.h"
#include "framework/bridge/XFUtilsInternal.h"
#include "framework/bridge/XFUtilsTimer.h"

using engine::AudioEngine;
using namespace xfutils_detail;

namespace {

// Keeps one process-wide sound state and drives AudioEngine from it. An effect is registered as a
// key and a path at the same index of two lists; playing by key looks up that index and hands the
// path to the engine. The one music track is held apart by its id, so calls that act on all
// effects can leave it out, and its wanted volume is remembered while mute holds it at zero. Fades
// are repeating scheduler entries that call fadeStep until their time is up and then remove
// themselves.
constexpr const char* kMusicMuteKey = "isBGMusicMute";
constexpr const char* kEffectMuteKey = "isEffectMute";

// keys[i] and paths[i] describe one effect, so both lists must grow and shrink together. musicId
// is kInvalidId while no track is held, and musicVolume is the wanted level even while the track
// itself is muted to 0.
struct SoundState {
    std::vector<std::string> keys;
    std::vector<std::string> paths;
    std::string musicFile;
    int musicId = AudioEngine::kInvalidId;
    float musicVolume = 1.0f;
    bool musicPlaying = false;
    int musicMute = -1;  // -1: not read yet
    int effectMute = -1;
    bool volume0ToMute = true;
    int fadeCounter = 0;
};

SoundState& sound() {
    static SoundState state;
    return state;
}

// Reads the saved switch once and then answers from the cache. A key that was never saved gives
// the default 0, so sound starts unmuted; only the value 1 counts as muted.
bool readMute(int& cache, const char* key) {
    if (cache < 0) cache = engine::SavedSettings::getInstance().getInt(key, 0);
    return cache == 1;
}

struct Fade {
    int id = AudioEngine::kInvalidId;
    float duration = 0;
    float target = 0;
    // Below 0 means the starting volume is not read yet. fadeStep reads it on its first run, after
    // the delay, so volume changes made during the delay are taken into account.
    float start = -1;
    float elapsed = 0;
    bool stopAtEnd = false;
    std::function<void()> done;
    std::string key;
};

// The first step only records the starting volume and leaves elapsed at 0. With start 1, target 0
// and duration 2, an elapsed time of 0.5 sets 1 + (0 - 1) * 0.5 / 2 = 0.75. A duration of 0 fails
// the time check on that first step and goes straight to the target, which also keeps the division
// from running with 0.
void fadeStep(const std::shared_ptr<Fade>& fade, float dt) {
    if (fade->start < 0) {
        fade->start = AudioEngine::getVolume(fade->id);
    } else {
        fade->elapsed += dt;
    }
    if (fade->elapsed < fade->duration) {
        AudioEngine::setVolume(fade->id, fade->start + (fade->target - fade->start) * fade->elapsed / fade->duration,
                               false);
        return;
    }
    AudioEngine::setVolume(fade->id, fade->target, false);
    SoundState& s = sound();
    // Decided when the fade ends, so a track that was replaced in the meantime is treated as an
    // ordinary sound and does not change the remembered music volume.
    const bool isMusic = fade->id == s.musicId && s.musicId != AudioEngine::kInvalidId;
    if (isMusic) s.musicVolume = fade->target;
    if (fade->stopAtEnd) {
        if (isMusic) {
            // Music has to stop through this method, which also clears the id, the file name and
            // the playing flag; stopping only the engine sound would leave them describing a
            // finished track.
            XFUtils::stopBackgroundMusic();
        } else {
            AudioEngine::stop(fade->id);
        }
    }
    // Keep the record alive past the unschedule, which destroys the closure holding it.
    std::shared_ptr<Fade> hold = fade;
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getScheduler()->unschedule(hold->key, XFUtilsTimer::getInstance());
    }
    // Runs last, when the scheduler entry is gone and the music state is settled, so the callback
    // can start another fade or a new track.
    if (hold->done) hold->done();
}

}  // namespace

// Forgets the registry, the music and both cached switches, so the next mute query reads the saved
// settings again and fade keys restart at _effectTimer1. It stops no sound and unschedules no
// fade.
void xfutils_detail::resetSoundState() { sound() = SoundState(); }

// ------------------------------------------------------------------------------------ registry

void XFUtils::addEffect(const std::string& key, const std::string& path) {
    if (!engine::Files::getInstance().exists(path)) {
        engine::logf(kLogDebug, kTag, "WARNING addEffect: Not found sound file: %s", path.c_str());
        return;
    }
    // A key that is already present is not rejected: the second entry is stored too, but a lookup
    // by key finds the first one. addEffectOnce avoids such doubles.
    sound().keys.push_back(key);
    sound().paths.push_back(path);
    AudioEngine::preload(path);
}

void XFUtils::addEffect(const std::string& path) { addEffect(getEffectKeyByFileName(path), path); }

// Compares keys, not paths, so a/click.mp3 and b/click.mp3 count as the same effect and the second
// is not added.
void XFUtils::addEffectOnce(const std::string& path) {
    if (getEffectIndexByKey(getEffectKeyByFileName(path)) < 0) addEffect(path);
}

// Takes the name between the last slash and the last dot: sounds/click.mp3 has begin 7 and end 12
// and gives click. A dot before the last slash belongs to a folder, so v1.2/click keeps its whole
// file name.
std::string XFUtils::getEffectKeyByFileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t begin = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    const size_t end = dot == std::string::npos || dot < begin ? path.size() : dot;
    return path.substr(begin, end - begin);
}

// The answer is a position in the lists, or -1 for an unknown key. It holds only until
// clearAllEffectExcept or resetSoundState rebuilds them.
int XFUtils::getEffectIndexByKey(const std::string& key) {
    const std::vector<std::string>& keys = sound().keys;
    const auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

std::string XFUtils::getEffectFileNameByKey(const std::string& key) {
    const int index = getEffectIndexByKey(key);
    return index < 0 ? std::string() : sound().paths[static_cast<size_t>(index)];
}

// Drops only the engine's cached data. The registry entry stays, so its key still resolves to the
// path.
void XFUtils::releaseEffect(const std::string& path) { AudioEngine::uncache(path); }

void XFUtils::releaseEffectByKey(const std::string& key) {
    const int index = getEffectIndexByKey(key);
    if (index >= 0) releaseEffect(sound().paths[static_cast<size_t>(index)]);
}

// The argument holds paths, not keys, and an empty list drops the whole registry. Survivors keep
// their order but move down: when entry 0 goes, entry 1 becomes 0.
void XFUtils::clearAllEffectExcept(const std::vector<std::string>& kept) {
    SoundState& s = sound();
    std::vector<std::string> keys;
    std::vector<std::string> paths;
    for (size_t i = 0; i < s.paths.size(); ++i) {
        if (std::find(kept.begin(), kept.end(), s.paths[i]) != kept.end()) {
            keys.push_back(s.keys[i]);
            paths.push_back(s.paths[i]);
        } else {
            // The entry's own key goes with its path, so the two lists stay paired.
            AudioEngine::uncache(s.paths[i]);
        }
    }
    s.keys = std::move(keys);
    s.paths = std::move(paths);
}

void XFUtils::clearEffect() { clearAllEffectExcept({}); }

void XFUtils::clearAllEffect() { clearAllEffectExcept({}); }

// ------------------------------------------------------------------------------------ effects

int XFUtils::playEffect(const std::string& key, bool loop, float volume) {
    // An unknown key turns into index -1, which playEffectForceByIndex answers with -1 without
    // playing.
    return playEffectByIndex(getEffectIndexByKey(key), loop, volume);
}

int XFUtils::playEffectForce(const std::string& key, bool loop, float volume) {
    return playEffectForceByIndex(getEffectIndexByKey(key), loop, volume);
}

int XFUtils::playEffectByIndex(int index, bool loop, float volume) {
    if (getIsEffectMute()) AudioEngine::setAllVolumeValue(0);
    return playEffectForceByIndex(index, loop, volume);
}

int XFUtils::playEffectForceByIndex(int index, bool loop, float volume) {
    SoundState& s = sound();
    if (index < 0 || static_cast<size_t>(index) >= s.paths.size()) return -1;
    return AudioEngine::play(s.paths[static_cast<size_t>(index)], loop, volume, false);
}

void XFUtils::stopEffect(int id) { AudioEngine::stop(id); }

void XFUtils::pauseEffect(int id) { AudioEngine::pause(id); }

void XFUtils::resumeEffect(int id) { AudioEngine::resume(id); }

bool XFUtils::isEffectPlaying(int id) {
    const int state = AudioEngine::getState(id);
    // A sound that is still initialising counts as playing, so a query made right after the start
    // does not take it for a finished one.
    return state == AudioEngine::kInitialising || state == AudioEngine::kPlaying;
}

bool XFUtils::isEffectPaused(int id) { return AudioEngine::getState(id) == AudioEngine::kPaused; }

bool XFUtils::isEffectPlayingOrPaused(int id) { return AudioEngine::getState(id) != AudioEngine::kUnknown; }

// The music id is passed as the exception, so the track plays on; the pause and resume versions
// below do the same.
void XFUtils::stopAllEffect() { AudioEngine::stopAllExcept(sound().musicId); }

void XFUtils::pauseAllEffect() { AudioEngine::pauseAllExcept(sound().musicId); }

void XFUtils::resumeAllEffect() { AudioEngine::resumeAllExcept(sound().musicId); }

void XFUtils::stopAllEffectExcept(const std::vector<int>& ids) {
    std::vector<int> kept = ids;
    // The music is added to a copy of the caller's list, so it is spared without the caller having
    // to name it.
    kept.push_back(sound().musicId);
    AudioEngine::stopAllExcept(kept);
}

void XFUtils::pauseSound3x() { AudioEngine::pauseAll(); }

void XFUtils::resumeSound() { AudioEngine::resumeAll(); }

// ------------------------------------------------------------------------------------ music

int XFUtils::playBackgroundMusic(const std::string& file, float volume) {
    SoundState& s = sound();
    // Asking for the track that is already held returns its id and leaves it untouched: a paused
    // track stays paused and the new volume is not applied.
    if (file == s.musicFile && s.musicId != AudioEngine::kInvalidId && isEffectPlayingOrPaused(s.musicId)) {
        return s.musicId;
    }
    s.musicFile = file;
    s.musicPlaying = true;
    s.musicVolume = volume;
    if (s.musicId != AudioEngine::kInvalidId) AudioEngine::stop(s.musicId);
    // Under mute the track still starts, at volume 0, while musicVolume keeps the requested level.
    // Switching mute off then only has to raise the volume of a running track.
    s.musicId = AudioEngine::play(file, true, getIsBGMusicMute() ? 0.0f : volume, true);
    return s.musicId;
}

// With the id and file name cleared, a later playBackgroundMusic of the same file starts it
// afresh. The remembered volume is left as it was.
void XFUtils::stopBackgroundMusic() {
    SoundState& s = sound();
    if (s.musicId != AudioEngine::kInvalidId) AudioEngine::stop(s.musicId);
    s.musicId = AudioEngine::kInvalidId;
    s.musicPlaying = false;
    s.musicFile.clear();
}

void XFUtils::setBackgroundMusicVolume(float volume) {
    SoundState& s = sound();
    // Stored even under mute, so that setIsBGMusicMute and resumeGameSound can apply it later.
    s.musicVolume = volume;
    if (!getIsBGMusicMute() && s.musicId != AudioEngine::kInvalidId) AudioEngine::setVolume(s.musicId, volume, true);
}

float XFUtils::getBackgroundMusicVolume() { return sound().musicVolume; }

void XFUtils::pauseBackgroundMusic() {
    if (sound().musicId != AudioEngine::kInvalidId) AudioEngine::pause(sound().musicId);
}

void XFUtils::resumeBackgroundMusic() {
    if (sound().musicId != AudioEngine::kInvalidId) AudioEngine::resume(sound().musicId);
}

int XFUtils::getBackgroundMusicId() { return sound().musicId; }

// ------------------------------------------------------------------------------------ mute switches

bool XFUtils::getIsBGMusicMute() { return readMute(sound().musicMute, kMusicMuteKey); }

bool XFUtils::getIsEffectMute() { return readMute(sound().effectMute, kEffectMuteKey); }

void XFUtils::setIsBGMusicMute(bool mute) {
    SoundState& s = sound();
    // Before the first read the cache is -1, which matches neither value, so such a call always
    // goes on to save its setting.
    if (s.musicMute == (mute ? 1 : 0)) return;
    s.musicMute = mute ? 1 : 0;
    engine::SavedSettings& settings = engine::SavedSettings::getInstance();
    settings.setInt(kMusicMuteKey, s.musicMute);
    settings.flush();
    if (s.musicPlaying && s.musicId != AudioEngine::kInvalidId) {
        AudioEngine::setVolume(s.musicId, mute ? 0.0f : s.musicVolume, true);
    }
}

void XFUtils::setIsEffectMute(bool mute) {
    SoundState& s = sound();
    if (s.effectMute == (mute ? 1 : 0)) return;
    s.effectMute = mute ? 1 : 0;
    engine::SavedSettings& settings = engine::SavedSettings::getInstance();
    settings.setInt(kEffectMuteKey, s.effectMute);
    settings.flush();
    AudioEngine::setAllVolume(mute ? 0.0f : 1.0f, s.musicId);
}

void XFUtils::setVolume0ToMute(bool enabled) { sound().volume0ToMute = enabled; }

// ------------------------------------------------------------------------------------ ads

void XFUtils::pauseGameSound() { AudioEngine::setAllVolume(0, AudioEngine::kInvalidId); }

// pauseGameSound silences by volume and pauses nothing, so only volumes are restored here, each
// under its own mute switch. The music returns to its remembered level; the effects go to 1, since
// no volume per effect is kept in the state.
void XFUtils::resumeGameSound() {
    SoundState& s = sound();
    if (!getIsBGMusicMute()) AudioEngine::setVolume(s.musicId, s.musicVolume, true);
    if (!getIsEffectMute()) AudioEngine::setAllVolume(1, s.musicId);
}

// ------------------------------------------------------------------------------------ fades

std::string XFUtils::setEffectVolumeFadeTo(int id, float duration, float target, float delay, bool stopAtEnd,
                                           std::function<void()> done) {
    auto fade = std::make_shared<Fade>();
    fade->id = id;
    fade->duration = duration;
    fade->target = target;
    fade->stopAtEnd = stopAtEnd;
    fade->done = std::move(done);
    // The counter is raised before use, so the first key is _effectTimer1. Each fade has a key of
    // its own, and starting one does not cancel an earlier fade on the same id.
    fade->key = "_effectTimer" + std::to_string(++sound().fadeCounter);
    if (engine::Director* director = engine::Director::peekInstance()) {
        // The entry repeats until fadeStep unschedules it, and both must name the same target and
        // key. Without a director nothing is scheduled, so done never runs although a key is still
        // returned.
        director->getScheduler()->schedule([fade](float dt) { fadeStep(fade, dt); }, XFUtilsTimer::getInstance(), 0,
                                           engine::Scheduler::kRepeatForever, delay, false, fade->key);
    }
    return fade->key;
}

std::string XFUtils::stopEffectFadeOut(int id, float duration, float delay, std::function<void()> done) {
    return setEffectVolumeFadeTo(id, duration, 0, delay, true, std::move(done));
}

// Cuts the fade off where it stands: the volume stays at its last step, the sound is not stopped
// even if the fade was to stop it, and the done callback does not run.
void XFUtils::breakEffectVolumeFade(const std::string& key) {
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getScheduler()->unschedule(key, XFUtilsTimer::getInstance());
    }
}
