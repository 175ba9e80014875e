/*
 * Plays sounds by table key and keeps one control record for each key, shared by play, tick, stop
 * and isPlaying. A play checks the blocking list, registers the key's files on first use, chooses
 * one, and either starts it or leaves the start to the tick, which runs delays and stop timers
 * down. The template's bodies live here and are instantiated for SoundTemplate near the end,
 * followed by the game's single controller and its entry in the reset registry.
 */
#include "services/TQAudioController.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "framework/bridge/XFText.h"
#include "framework/bridge/XFUtils.h"
#include "framework/reset/GameReset.h"
#include "services/Common.h"
#include "services/ConfigDataTemplate.h"
#include "services/SoundTemplate.h"

template <class T>
TQAudioControllerT<T>::~TQAudioControllerT() {
    reset();
}

template <class T>
void TQAudioControllerT<T>::ensureTick() {
    engine::Director* director = engine::Director::peekInstance();
    engine::Scheduler* scheduler = director ? director->getScheduler() : nullptr;
    // The flag alone is not enough: a director made anew (a restart in the same process) has
    // none of the old one's timers, so the tick is scheduled on it again.
    if (m_tickScheduled && scheduler && scheduler->isScheduled(kTickKey, this)) return;
    XFUtils::randomize();
    if (!scheduler) return;
    // The lambda holds a bare pointer to the controller, so the tick must be unscheduled before
    // the controller goes; the destructor does this through reset().
    scheduler->schedule([this](float dt) { tick(dt); }, this, kTickInterval, engine::Scheduler::kRepeatForever, 0,
                        false, kTickKey);
    m_tickScheduled = true;
}

template <class T>
int TQAudioControllerT<T>::play(const std::string& key) {
    T* row = ConfigDataTemplate<T>::Tem(key);
    if (!row) return -1;
    return play(key, row->stopAfter, row->delay, row->loop, row, row->volume);
}

template <class T>
int TQAudioControllerT<T>::play(const std::string& key, float stopAfter, float delay, bool loop, T* row,
                                float volume) {
    ensureTick();
    if (!row) row = ConfigDataTemplate<T>::Tem(key);
    if (!row) return -1;

    if (!row->blockedBy.empty()) {
        std::vector<std::string> blockers;
        split(row->blockedBy, ",", blockers);
        for (const std::string& blocker : blockers) {
            const auto it = m_conParams.find(blocker);
            if (it == m_conParams.end()) continue;
            const ConParam& other = *it->second;
            // A timed record blocks by its state alone, until the tick or a stop ends it, even if
            // its file was shorter than the timer. In the other states the player is asked about
            // the last effect. A refused play leaves the key's own record untouched.
            if (other.state == kTimed || XFUtils::isEffectPlayingOrPaused(other.effectId)) return -1;
        }
    }

    // Must come before getFreeConParam below: preloadOne takes an existing record to mean that the
    // files are registered, so making the record first would skip the registration.
    preloadOne(key);
    const std::string file = getSoundFilePath(key, row);

    ConParam* record = getFreeConParam(key);
    // The delay goes first: with both a delay and a stop timer the record waits, and the tick
    // moves it to kTimed after the start. From the table, "Common:000" (delay 0.5) waits,
    // "Tool:comb" (stop after 0.7) is timed and "Common:button" starts at once.
    record->state = delay > 0 ? kWaitingDelay : (stopAfter > 0 ? kTimed : kStartNow);
    record->effectKey = XFUtils::getEffectKeyByFileName(file);
    record->paused = false;
    record->stopAfter = stopAfter;
    record->loop = loop;
    record->delay = delay;
    record->volume = volume;

    if (record->state == kStartNow) {
        record->effectId = XFUtils::playEffect(record->effectKey, loop, volume);
        // kDone means that the tick has nothing left to do, not that the sound is over; a looping
        // effect stays in this state while it plays.
        record->state = kDone;
    } else if (record->state == kTimed) {
        record->effectId = XFUtils::playEffect(record->effectKey, loop, volume);
    }
    return record->effectId;
}

template <class T>
void TQAudioControllerT<T>::tick(float dt) {
    // Only waiting and timed records are handled. A record made by preloading stays in kStartNow
    // and is never started from here.
    for (auto& entry : m_conParams) {
        ConParam& record = *entry.second;
        if (record.paused) continue;
        if (record.state == kWaitingDelay) {
            // Counted in whole ticks: a delay of 0.4 s runs out on about the fourth tick, so
            // starts and stops are exact only to about one interval.
            record.delay -= dt;
            if (record.delay <= 0) {
                record.effectId = XFUtils::playEffect(record.effectKey, record.loop, record.volume);
                // The stop timer counts from the next tick.
                record.state = record.stopAfter <= 0 ? kDone : kTimed;
            }
        } else if (record.state == kTimed) {
            record.stopAfter -= dt;
            if (record.stopAfter < 0) {
                XFUtils::stopEffect(record.effectId);
                record.state = kDone;
            }
        }
    }
}

template <class T>
std::string TQAudioControllerT<T>::getSoundFilePath(const std::string& key, T* row) {
    if (!row) row = ConfigDataTemplate<T>::Tem(key);
    if (!row) return std::string();
    std::vector<std::string> files;
    split(row->files, ":", files);
    const int n = static_cast<int>(files.size());

    // Every mode draws once, so the random sequence does not depend on the mode.
    const int byChance = static_cast<int>(engine::lrand48() % n);
    int chosen = byChance;
    const auto order = m_playOrder.find(key);
    if (row->playMode == "Order") {
        if (order == m_playOrder.end()) {
            // "Order" starts with file 0 and then goes round: three files give 0, 1, 2, 0.
            chosen = 0;
            m_playOrder[key] = 0;
        } else {
            order->second = order->second + 1 >= n ? 0 : order->second + 1;
            chosen = order->second;
        }
    } else if (row->playMode == "NoRepetitionRandom") {
        if (order == m_playOrder.end()) {
            m_playOrder[key] = byChance;
        } else if (n > 1) {
            // Leaves out the file played last, then draws again among the rest. With three files
            // and 1 stored, the list is {0, 2}, so the next file is 0 or 2 and never 1 twice
            // running.
            std::vector<int> others;
            for (int i = 0; i < n; ++i) {
                if (i != order->second) others.push_back(i);
            }
            // A stored index outside the list (the row's files changed) leaves all n to choose from.
            chosen = others[static_cast<size_t>(engine::lrand48() % static_cast<long>(others.size()))];
            order->second = chosen;
        } else {
            chosen = 0;
        }
    }
    // There is at least one file to index, because split gives one part even for an empty text.
    return files[static_cast<size_t>(chosen)];
}

template <class T>
void TQAudioControllerT<T>::preloadOne(const std::string& key) {
    // The record doubles as the mark that this key's files are registered.
    if (m_conParams.count(key)) return;
    getFreeConParam(key);
    const T* row = ConfigDataTemplate<T>::Tem(key);
    if (!row) return;
    std::vector<std::string> files;
    split(row->files, ":", files);
    for (const std::string& file : files) {
        // Keys may share a file: "Common:move" and "Common:loading2" both use "sound/movein.mp3",
        // which is handed to the player once and counted 2.
        auto it = m_registeredFiles.find(file);
        if (it == m_registeredFiles.end()) {
            XFUtils::addEffect(file);
            it = m_registeredFiles.emplace(file, 0).first;
        }
        ++it->second;
    }
}

template <class T>
ConParam* TQAudioControllerT<T>::getFreeConParam(const std::string& key) {
    // The map owns the record, so the pointer handed out ends with clearAllExcept dropping the key
    // or with reset().
    std::unique_ptr<ConParam>& slot = m_conParams[key];
    if (!slot) slot = std::make_unique<ConParam>();
    return slot.get();
}

template <class T>
const ConParam* TQAudioControllerT<T>::findConParam(const std::string& key) const {
    const auto it = m_conParams.find(key);
    return it == m_conParams.end() ? nullptr : it->second.get();
}

template <class T>
void TQAudioControllerT<T>::split(const std::string& text, const std::string& separator,
                                  std::vector<std::string>& list) {
    xftext::splitAt(text, separator, list);
}

template <class T>
void TQAudioControllerT<T>::stop(const std::string& key) {
    const auto it = m_conParams.find(key);
    if (it == m_conParams.end()) return;
    ConParam& record = *it->second;
    record.paused = false;
    // Also cancels a sound still waiting for its delay; otherwise the tick would start it after
    // the stop.
    record.state = kDone;
    XFUtils::stopEffect(record.effectId);
}

template <class T>
bool TQAudioControllerT<T>::isPlaying(const std::string& key) {
    const auto it = m_conParams.find(key);
    if (it == m_conParams.end()) return false;
    const ConParam& record = *it->second;
    // While the stop timer runs the player is not asked, so the key counts as playing even if the
    // file itself has ended.
    if (record.state == kTimed) return !record.paused;
    return XFUtils::isEffectPlaying(record.effectId);
}

template <class T>
void TQAudioControllerT<T>::clearAllExcept(const std::vector<std::string>& keys) {
    // split appends, so this gathers the files of all the kept keys. A key without a row adds no
    // file.
    std::vector<std::string> kept;
    for (const std::string& key : keys) {
        if (const T* row = ConfigDataTemplate<T>::Tem(key)) split(row->files, ":", kept);
    }
    for (auto it = m_conParams.begin(); it != m_conParams.end();) {
        if (std::find(keys.begin(), keys.end(), it->first) == keys.end()) {
            // erase returns the next element; stepping on from the erased one would be invalid.
            it = m_conParams.erase(it);
        } else {
            ++it;
        }
    }
    XFUtils::clearAllEffectExcept(kept);
    // Dropped keys have to hand their files to the player again on their next use. Kept keys that
    // have a record do not, since preloadOne stops at the record and their effects stayed loaded.
    m_registeredFiles.clear();
    m_playOrder.clear();
}

template <class T>
void TQAudioControllerT<T>::playBackgroundMusic(const std::string& key, float volume) {
    const T* row = ConfigDataTemplate<T>::Tem(key);
    if (!row) return;
    if (volume == -1) volume = row->volume;
    // Advances the key's play order just as an effect would, but registers no file with the effect
    // player.
    const std::string file = getSoundFilePath(key, nullptr);
    XFUtils::playBackgroundMusic(file, volume);
}

template <class T>
void TQAudioControllerT<T>::stopAllSounds() {
    XFUtils::stopBackgroundMusic();
    for (auto& entry : m_conParams) {
        entry.second->paused = false;
        // Needed for waiting records too: stopping the effects alone would let the tick start them
        // later.
        entry.second->state = kDone;
    }
    XFUtils::stopAllEffect();
}

template <class T>
void TQAudioControllerT<T>::reset() {
    if (m_tickScheduled) {
        engine::Director* director = engine::Director::peekInstance();
        // This also runs from the destructor of the static controller at process exit, when the
        // director may have ended or be gone.
        if (director && !director->isEnded()) director->getScheduler()->unschedule(kTickKey, this);
    }
    m_tickScheduled = false;
    m_conParams.clear();
    m_registeredFiles.clear();
    m_playOrder.clear();
}

// The header declares this instantiation extern, so other sources link against the one made here.
// Another row type would need its own line.
template class TQAudioControllerT<SoundTemplate>;

// ------------------------------------------------------------------------------------ Common

TQAudioControllerT<SoundTemplate>& Common::soundController() {
    // Made on first use, so no static initialiser can reach it before it exists.
    static TQAudioControllerT<SoundTemplate> s_sound;
    return s_sound;
}

// Set while this source's statics are initialised; a static initialiser elsewhere may run earlier
// and should call soundController() instead.
TQAudioControllerT<SoundTemplate>& Common::sound = Common::soundController();

namespace {
const bool s_soundReset =
    game_reset::add(game_reset::kServices, "Common::sound", [] { Common::soundController().reset(); });
}  // namespace

void Common::loadCommonEffect() {
    // Copy the keys first: the group list is the table's own and is emptied by the next listing.
    std::vector<std::string> keys;
    for (const SoundTemplate* row : ConfigDataTemplate<SoundTemplate>::Lis("Common")) keys.push_back(row->key);
    // Preloading makes the records and registers the files without playing anything, so the first
    // play of a common sound skips that step.
    for (const std::string& key : keys) sound.preloadOne(key);
}
