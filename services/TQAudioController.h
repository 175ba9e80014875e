// The sound controller: plays sounds by sound-table key ("Common:button", "Tool:comb"), never by
// file name. For each key it chooses one of the row's files by the row's play mode, registers the
// files with the framework's effect player on first use, and applies the row's start delay, stop
// timer and blocking list with a 0.1 s tick on the engine's scheduler. The game has one
// controller, `Common::sound` (services/Common.h).
// Relies on the sound table (ConfigDataTemplate<T>, T = SoundTemplate), the effect player and
// music of XFUtils (framework/bridge), engine::lrand48 and the director's scheduler.
// Threads: GL thread only (plays come from touch handlers, actions and timers; the tick runs on
// the scheduler of the same thread). No locks.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

// The control record of one key.
struct ConParam {
    // Id of the effect last started for the key (-1: never).
    int effectId = -1;
    // Seconds left before the controller stops the effect (state 2).
    float stopAfter = 0;
    // Seconds left before the controller starts the effect (state 1).
    float delay = 0;
    // The effect player's key of the chosen file.
    std::string effectKey = "none";
    // Cleared by every play and stop; while set the tick skips the record and isPlaying reports
    // state 2 as not playing.
    bool paused = false;
    bool loop = true;
    // One of the TQAudioControllerT states.
    int state = 0;
    float volume = 1.0f;
};

template <class T>
class TQAudioControllerT : public engine::Ref {
public:
    enum State {
        kStartNow = 0,     // to be started at once
        kWaitingDelay = 1, // started by the tick when its delay has run out
        kTimed = 2,        // playing, stopped by the tick when its stop timer runs out
        kDone = 3,         // started without timer, or stopped
    };

    // Key of the tick on the scheduler (target: the controller).
    static constexpr const char* kTickKey = "TQAudioControllerTick";
    static constexpr float kTickInterval = 0.1f;

    TQAudioControllerT() = default;
    // Unschedules the tick while a running director has it; no engine call once the director has
    // ended or is gone.
    ~TQAudioControllerT() override;

    // Plays the key with its row's stop timer, delay, loop flag and volume. -1 when the table has
    // no such key.
    int play(const std::string& key);
    // The effect id of the key's record (for a delayed sound the id of its previous effect, -1
    // when it never sounded), or -1 when the play is refused: no row, or a key of the row's
    // blocking list still sounds. `row` may be null (looked up); it is used at once, not kept.
    int play(const std::string& key, float stopAfter, float delay, bool loop, T* row, float volume);
    // Stops the key's effect; nothing for a key never played or preloaded.
    void stop(const std::string& key);
    // False for a key without a record.
    bool isPlaying(const std::string& key);
    // On the key's first use: makes its record and registers its files with the effect player.
    void preloadOne(const std::string& key);
    // One file of the row (row null: looked up; "" when the key has no row), chosen by the row's
    // play mode; the key's play order advances.
    std::string getSoundFilePath(const std::string& key, T* row);
    // The key's record, made when missing. Owned by the controller until clearAllExcept drops it.
    ConParam* getFreeConParam(const std::string& key);
    // The record or null (makes nothing).
    const ConParam* findConParam(const std::string& key) const;
    // Appends the parts of `text` between occurrences of `separator`, empty parts kept (no
    // separator: the whole text; empty text: one empty part).
    static void split(const std::string& text, const std::string& separator, std::vector<std::string>& list);

    // Drops every record whose key is not listed, unloads every registered effect except the
    // listed keys' files, and forgets the registered files and play orders.
    void clearAllExcept(const std::vector<std::string>& keys);
    // The same with keys given as texts; the list ends at the first null (a null first key: no
    // keys, so everything is dropped).
    template <class... Rest>
    void clearAllExcept(const char* firstKey, Rest... rest) {
        std::vector<std::string> keys;
        for (const char* key : {firstKey, static_cast<const char*>(rest)...}) {
            if (!key) break;
            keys.emplace_back(key);
        }
        clearAllExcept(keys);
    }

    // Plays one of the key's files as the background music; volume -1: the row's volume.
    // Nothing for a key without a row. Makes no record.
    void playBackgroundMusic(const std::string& key, float volume = -1);
    // The scheduled tick: counts down delays and stop timers.
    void tick(float dt);
    // Stops the music and every effect; every record is marked stopped (records and ids stay).
    void stopAllSounds();
    // Back to a new controller's state: no records, registered files or play orders, and the
    // tick unscheduled while a running director has it. Calls nothing of the effect player (the
    // framework's own reset forgets its files). The game reset registry calls it for `sound`.
    void reset();

    // Introspection for tests and tools.
    bool isTickScheduled() const { return m_tickScheduled; }
    // Files handed to the effect player, each with the number of keys that registered it.
    const std::map<std::string, int>& registeredFiles() const { return m_registeredFiles; }

private:
    void ensureTick();

    std::map<std::string, std::unique_ptr<ConParam>> m_conParams;
    std::map<std::string, int> m_registeredFiles;
    std::map<std::string, int> m_playOrder;
    bool m_tickScheduled = false;
};

class SoundTemplate;
extern template class TQAudioControllerT<SoundTemplate>;
