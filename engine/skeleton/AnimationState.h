// Animation tracks on skeleton data: what plays on each track, what is queued after it, mixes
// between animations, time scales, and the start, end, complete and event notifications.
//
// Notification rules:
// - start fires inside setAnimation (and addAnimation on an empty track); a queued entry's
//   start fires in the update where it becomes current. end fires when an entry is replaced
//   or cleared, before the next start.
// - complete fires with the loops completed so far (1, 2, ...) when the entry's time crosses
//   a multiple of the duration; a non-looping entry completes once. Event keys fire in time
//   order as time passes them (a key at 0 on the first update). One update fires at most one
//   complete and each key at most once, however large the step.
// - A negative time scale runs time back: looping entries wrap, others hold at 0, and nothing
//   fires (queued entries wait) while time decreases.
// - Notifications made during a call are queued and delivered, the entry's listener first and
//   then the state's, once the state is consistent; listeners may call setAnimation,
//   addAnimation, clearTrack(s) and replace listeners (their own included). An entry lives
//   until its end notification has been delivered; pointers to it are invalid afterwards.
// Relies on SkeletonData, Skeleton and Animation.
// Threads: GL thread only (with the skeleton it poses).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/Animation.h"

namespace engine {

class Skeleton;
class SkeletonData;

enum class AnimationEventType { Start, End, Complete, Event };

// (track index, type, the event for Event notifications else null, loop count for Complete).
using AnimationListener = std::function<void(int, AnimationEventType, const SkeletonEvent*, int)>;

class TrackEntry {
public:
    int trackIndex() const { return m_track; }
    const Animation* animation() const { return m_animation; }
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    // Track time in seconds since the entry started (negative while an initial delay runs).
    double time() const { return m_time; }
    void setTime(double time) { m_time = time; }
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }
    // For a queued entry: the previous entry's time at which this one starts.
    float delay() const { return m_delay; }
    float mixDuration() const { return m_mixDuration; }
    void setListener(AnimationListener listener) { m_listener = std::move(listener); }
    const AnimationListener& listener() const { return m_listener; }
    // The entry queued after this one, or null.
    TrackEntry* next() const { return m_next.get(); }

private:
    friend class AnimationState;
    int m_track = 0;
    const Animation* m_animation = nullptr;
    bool m_loop = false;
    double m_time = 0;
    float m_timeScale = 1;
    float m_delay = 0;
    float m_mixDuration = 0;
    double m_mixTime = 0;
    bool m_firstUpdate = true;
    bool m_completed = false;
    long long m_loopsDone = 0;
    AnimationListener m_listener;
    std::shared_ptr<TrackEntry> m_next;
    std::shared_ptr<TrackEntry> m_mixingFrom;
};

class AnimationState {
public:
    // Tracks are numbered 0 to kMaxTracks - 1; other numbers are refused with a log line.
    static constexpr int kMaxTracks = 256;

    // The data is not owned and must outlive the state.
    explicit AnimationState(const SkeletonData& data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces what plays on the track (end for the old entry, then start for the new one,
    // both delivered before this returns unless a notification is being delivered already).
    // Null for an unknown animation or track (nothing changes).
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* setAnimation(int track, const Animation* animation, bool loop);
    // Queues after the track's last entry. delay > 0: starts when the previous entry's time
    // reaches it; delay <= 0: when the previous entry ends its current loop (looping) or its
    // duration, minus the mix between the two, plus the delay. On an empty track it starts at
    // once like setAnimation, a positive delay holding it before its first pose.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* addAnimation(int track, const Animation* animation, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    // The track's current entry, or null.
    TrackEntry* current(int track) const;
    int trackCount() const { return int(m_tracks.size()); }

    // Cross-fade time from one animation to another (default 0: switch at once).
    void setMix(const std::string& from, const std::string& to, float duration);
    void setMix(const Animation* from, const Animation* to, float duration);
    float mix(const Animation* from, const Animation* to) const;

    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }

    // The state-wide listener, called after each entry's own.
    void setListener(AnimationListener listener) { m_listener = std::move(listener); }

    // Advances every track by dt x state time scale x entry time scale and delivers what fired.
    void update(float dt);
    // Resets the bones to the setup pose and poses the skeleton from every track in order.
    void apply(Skeleton& skeleton) const;

private:
    struct Pending {
        AnimationEventType type;
        std::shared_ptr<TrackEntry> entry;
        const SkeletonEvent* event;
        int loopCount;
    };
    std::shared_ptr<TrackEntry>* track(int index, bool create);
    std::shared_ptr<TrackEntry> newEntry(int track, const Animation* animation, bool loop);
    void setCurrent(int index, std::shared_ptr<TrackEntry> entry, bool mix);
    void advance(const std::shared_ptr<TrackEntry>& entry, double delta);
    void queue(AnimationEventType type, const std::shared_ptr<TrackEntry>& entry, const SkeletonEvent* event = nullptr,
               int loopCount = 0);
    void drain();

    const SkeletonData& m_data;
    std::vector<std::shared_ptr<TrackEntry>> m_tracks;
    std::map<std::pair<const Animation*, const Animation*>, float> m_mixes;
    float m_timeScale = 1;
    AnimationListener m_listener;
    std::deque<Pending> m_pending;
    bool m_draining = false;
};

}  // namespace engine
