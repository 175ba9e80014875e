/*
 * Plays animations on numbered tracks, with a queue and a cross-fade on each. A track slot holds
 * the current entry; m_next chains the entries waiting behind it and m_mixingFrom holds the one
 * fading out. update moves the times on and swaps in queued entries, while apply only reads that
 * state and writes the pose, so a frame calls update first and apply second. Notifications gather
 * in m_pending and go out through drain, once the tracks are consistent again.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

namespace {
// Times within a microsecond of a target count as reaching it (60 steps of 1/60 s reach 1 s).
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

AnimationState::AnimationState(const SkeletonData& data) : m_data(data) {}

AnimationState::~AnimationState() = default;

// Growing to a high index leaves the slots below it empty, which is why loops over the tracks test
// for null. The pointer returned points into m_tracks and is good only until the next resize.
std::shared_ptr<TrackEntry>* AnimationState::track(int index, bool create) {
    if (index < 0 || index >= kMaxTracks) {
        logf(kLogDebug, "XFUtils", "%s: %s %d", "AnimationState", "no such track:", index);
        return nullptr;
    }
    if (size_t(index) >= m_tracks.size()) {
        if (!create) return nullptr;
        m_tracks.resize(size_t(index) + 1);
    }
    return &m_tracks[size_t(index)];
}

TrackEntry* AnimationState::current(int index) const {
    if (index < 0 || size_t(index) >= m_tracks.size()) return nullptr;
    return m_tracks[size_t(index)].get();
}

void AnimationState::setMix(const std::string& from, const std::string& to, float duration) {
    const Animation* a = m_data.findAnimation(from);
    const Animation* b = m_data.findAnimation(to);
    if (!a || !b) {
        logf(kLogDebug, "XFUtils", "%s: %s", "AnimationState", ("no animation for the mix " + from + " to " + to).c_str());
        return;
    }
    setMix(a, b, duration);
}

void AnimationState::setMix(const Animation* from, const Animation* to, float duration) {
    // The pair is ordered: a mix set from a to b does not apply when going from b to a.
    if (from && to) m_mixes[{from, to}] = duration;
}

float AnimationState::mix(const Animation* from, const Animation* to) const {
    auto it = m_mixes.find({from, to});
    return it == m_mixes.end() ? 0.0f : it->second;
}

std::shared_ptr<TrackEntry> AnimationState::newEntry(int index, const Animation* animation, bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    entry->m_track = index;
    entry->m_animation = animation;
    entry->m_loop = loop;
    return entry;
}

// The slot must exist already, and the caller must drain afterwards; nothing is delivered here.
// End is queued ahead of Start so that listeners hear them in that order.
void AnimationState::setCurrent(int index, std::shared_ptr<TrackEntry> entry, bool mix) {
    std::shared_ptr<TrackEntry>& slot = m_tracks[size_t(index)];
    std::shared_ptr<TrackEntry> old = slot;
    if (old) {
        queue(AnimationEventType::End, old);
        old->m_next.reset();  // entries queued behind it never start
        if (mix) {
            entry->m_mixDuration = this->mix(old->m_animation, entry->m_animation);
            if (entry->m_mixDuration > 0) {
                // Only one fade source is kept. If C replaces B while B still fades in from A, A
                // drops out at once and C fades in over B at full strength.
                old->m_mixingFrom.reset();
                entry->m_mixingFrom = old;
                entry->m_mixTime = 0;
            }
        }
    }
    slot = entry;
    queue(AnimationEventType::Start, entry);
}

TrackEntry* AnimationState::setAnimation(int index, const std::string& name, bool loop) {
    const Animation* animation = m_data.findAnimation(name);
    if (!animation) {
        logf(kLogDebug, "XFUtils", "%s: %s", "AnimationState", ("animation not found: " + name).c_str());
        return nullptr;
    }
    return setAnimation(index, animation, loop);
}

TrackEntry* AnimationState::setAnimation(int index, const Animation* animation, bool loop) {
    if (!animation || !track(index, true)) return nullptr;
    std::shared_ptr<TrackEntry> entry = newEntry(index, animation, loop);
    setCurrent(index, entry, true);
    drain();
    return entry.get();
}

TrackEntry* AnimationState::addAnimation(int index, const std::string& name, bool loop, float delay) {
    const Animation* animation = m_data.findAnimation(name);
    if (!animation) {
        logf(kLogDebug, "XFUtils", "%s: %s", "AnimationState", ("animation not found: " + name).c_str());
        return nullptr;
    }
    return addAnimation(index, animation, loop, delay);
}

TrackEntry* AnimationState::addAnimation(int index, const Animation* animation, bool loop, float delay) {
    std::shared_ptr<TrackEntry>* slot = animation ? track(index, true) : nullptr;
    if (!slot) return nullptr;
    std::shared_ptr<TrackEntry> entry = newEntry(index, animation, loop);
    if (!*slot) {
        // A negative time is the countdown: with a delay of 0.5 the entry starts at -0.5, apply
        // skips it while it is below 0, and advance fires nothing until it reaches 0.
        if (delay > 0) entry->m_time = -double(delay);
        setCurrent(index, entry, false);
        drain();
        return entry.get();
    }
    TrackEntry* last = slot->get();
    while (last->m_next) last = last->m_next.get();
    if (delay <= 0) {
        // Works out the absolute time on the last entry at which its current loop ends. With a 2 s
        // loop at time 3, a mix of 0.5 and delay 0, end is 2 * (1 + 1) = 4 and the new entry
        // starts at 3.5, so the fade finishes as the loop does. An entry still waiting has time 0,
        // so its first loop counts.
        const double duration = last->m_animation->duration();
        double end = duration;
        if (last->m_loop && duration > 0) {
            end = duration * (std::floor(std::max(0.0, last->m_time) / duration + kTimeEpsilon) + 1);
        }
        delay = float(std::max(0.0, end - mix(last->m_animation, animation) + delay));
    }
    entry->m_delay = delay;
    last->m_next = entry;
    return entry.get();
}

// The slot stays, so trackCount does not shrink. The pending End notification shares ownership of
// the entry and keeps it alive until delivered.
void AnimationState::clearTrack(int index) {
    if (index < 0 || size_t(index) >= m_tracks.size() || !m_tracks[size_t(index)]) return;
    std::shared_ptr<TrackEntry> old = std::move(m_tracks[size_t(index)]);
    m_tracks[size_t(index)].reset();
    old->m_next.reset();
    old->m_mixingFrom.reset();
    queue(AnimationEventType::End, old);
    drain();
}

void AnimationState::clearTracks() {
    // With m_draining set, the drain inside each clearTrack returns at once. When a listener
    // called this, the flag was already set and the running drain loop delivers the End
    // notifications, so the flag must be left alone.
    const bool outer = !m_draining;
    m_draining = true;  // deliver once, after every track is clear
    for (size_t i = 0; i < m_tracks.size(); ++i) clearTrack(int(i));
    if (outer) {
        m_draining = false;
        drain();
    }
}

void AnimationState::queue(AnimationEventType type, const std::shared_ptr<TrackEntry>& entry, const SkeletonEvent* event,
                           int loopCount) {
    m_pending.push_back({type, entry, event, loopCount});
}

// Not re-entrant by design: a listener that changes tracks only adds to m_pending, and the loop of
// the outer call picks that up. Each item is popped before its listeners run, and p keeps the
// entry alive through both calls.
void AnimationState::drain() {
    if (m_draining) return;
    m_draining = true;
    while (!m_pending.empty()) {
        Pending p = std::move(m_pending.front());
        m_pending.pop_front();
        // Copies: a listener may replace itself or the state's listener while it runs.
        const AnimationListener own = p.entry->m_listener;
        if (own) own(p.entry->m_track, p.type, p.event, p.loopCount);
        const AnimationListener all = m_listener;
        if (all) all(p.entry->m_track, p.type, p.event, p.loopCount);
    }
    m_draining = false;
}

void AnimationState::advance(const std::shared_ptr<TrackEntry>& e, double delta) {
    const double duration = e->m_animation->duration();
    const double before = e->m_time;
    double after = before + delta;

    // fmod keeps the sign, so -0.5 in a 2 s loop becomes -0.5 + 2 = 1.5. The loop count and
    // completed flag are wound back too, so that Complete can fire again when time runs forward
    // over the same point.
    if (delta < 0) {
        // Backwards: wrap looping entries, hold the others at 0; nothing fires.
        if (after < 0) after = (e->m_loop && duration > 0) ? std::fmod(after, duration) + duration : 0.0;
        if (e->m_loop && duration > 0) e->m_loopsDone = (long long)std::floor(after / duration + kTimeEpsilon);
        if (e->m_loop || after < duration - kTimeEpsilon) e->m_completed = false;
        e->m_time = after;
        return;
    }
    // Time is not capped at the duration for entries that do not loop, so a queued entry whose
    // delay is longer than the animation is still reached.
    e->m_time = after;
    if (after < 0) return;  // an initial delay still runs
    const bool first = e->m_firstUpdate;
    e->m_firstUpdate = false;
    // The first pass starts at 0 inclusive (a queued entry may begin with time left over).
    const bool inclusive = first || before < 0;
    const double from = inclusive ? 0.0 : before;

    std::vector<const SkeletonEvent*> fired;
    if (e->m_loop && duration > 0) {
        // The epsilon counts a time just short of a boundary as past it, in this update and the
        // next alike, so one crossing is not seen twice. The local time may then come out slightly
        // negative; clamping it to 0 keeps a key at 0 from firing again.
        const long long loopBefore = (long long)std::floor(from / duration + kTimeEpsilon);
        const long long loopAfter = (long long)std::floor(after / duration + kTimeEpsilon);
        const double localBefore = std::max(0.0, from - double(loopBefore) * duration);
        const double localAfter = std::max(0.0, after - double(loopAfter) * duration);
        // Going from 1.9 to 2.1 in a 2 s loop fires the keys after 1.9 up to 2, then Complete with
        // 1, then the keys from 0 to 0.1. A step over several boundaries gives one Complete with
        // the latest count.
        if (loopAfter > loopBefore) {
            e->m_animation->collectEvents(float(localBefore), float(duration + kTimeEpsilon), inclusive, fired);
            for (const SkeletonEvent* ev : fired) queue(AnimationEventType::Event, e, ev);
            // m_loopsDone is the last count reported, so moving the entry back with setTime does
            // not repeat a Complete for loops already counted.
            if (loopAfter > e->m_loopsDone) {
                e->m_loopsDone = loopAfter;
                queue(AnimationEventType::Complete, e, nullptr, int(std::min<long long>(loopAfter, 0x7fffffff)));
            }
            // The new loop's keys, each key at most once in this update.
            std::vector<const SkeletonEvent*> wrapped;
            e->m_animation->collectEvents(0.0f, float(localAfter + kTimeEpsilon), true, wrapped);
            for (const SkeletonEvent* ev : wrapped) {
                // Both ranges can hold the same key: a step from 0.2 to 1.5 in a 1 s loop finds a
                // key at 0.4 before the boundary and again after it.
                if (std::find(fired.begin(), fired.end(), ev) == fired.end()) queue(AnimationEventType::Event, e, ev);
            }
        } else {
            e->m_animation->collectEvents(float(localBefore), float(localAfter + kTimeEpsilon), inclusive, fired);
            for (const SkeletonEvent* ev : fired) queue(AnimationEventType::Event, e, ev);
        }
        return;
    }
    // Entries that do not loop, and looping ones of zero duration, end up here. The inclusive case
    // lets an animation of zero duration fire its key at 0 on the first pass, and on that pass
    // only.
    if (from < duration + kTimeEpsilon && (from < duration || inclusive)) {
        e->m_animation->collectEvents(float(from), float(std::min(after, duration) + kTimeEpsilon), inclusive, fired);
        for (const SkeletonEvent* ev : fired) queue(AnimationEventType::Event, e, ev);
    }
    if (!e->m_completed && after + kTimeEpsilon >= duration) {
        e->m_completed = true;
        e->m_loopsDone = 1;
        queue(AnimationEventType::Complete, e, nullptr, 1);
    }
}

void AnimationState::update(float dt) {
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        std::shared_ptr<TrackEntry> e = m_tracks[i];
        if (!e) continue;
        const double delta = double(dt) * m_timeScale * e->m_timeScale;
        // The outgoing entry is moved by hand, not through advance, so it keeps posing during the
        // fade but fires no events. The fade clock ignores the entry's own time scale and its
        // sign, so an entry paused with scale 0 still fades in.
        if (const std::shared_ptr<TrackEntry>& from = e->m_mixingFrom) {
            const double fromDelta = double(dt) * m_timeScale * from->m_timeScale;
            from->m_time += fromDelta;
            if (from->m_time < 0) from->m_time = 0;
            e->m_mixTime += std::fabs(double(dt) * m_timeScale);
            if (e->m_mixTime >= e->m_mixDuration) e->m_mixingFrom.reset();
        }
        advance(e, delta);
        // The queued entry starts once the current one's time reaches its delay.
        std::shared_ptr<TrackEntry> next = e->m_next;
        // At most one switch happens per track and update. With a delay of 1 and a time of 1.02
        // the next entry begins at 0.02; its first pass still starts from 0, so keys in that
        // stretch fire on the next update.
        if (next && delta > 0 && e->m_time + kTimeEpsilon >= next->m_delay) {
            const double leftover = std::max(0.0, e->m_time - next->m_delay);
            e->m_next.reset();
            setCurrent(int(i), next, true);
            next->m_time = leftover;
        }
    }
    drain();
}

void AnimationState::apply(Skeleton& skeleton) const {
    // Mixing moves the current bone values toward the sampled ones, so without this reset each
    // frame would build on the pose of the last. Tracks then apply in index order, later ones over
    // earlier ones.
    skeleton.setBonesToSetupPose();
    for (const auto& e : m_tracks) {
        if (!e || e->m_time < 0) continue;
        float alpha = 1;
        if (const auto& from = e->m_mixingFrom) {
            // The outgoing animation is posed in full and the new one moves that pose by alpha:
            // 0.1 s into a 0.4 s mix, a quarter of the way.
            from->m_animation->apply(skeleton, from->m_time, from->m_loop, 1);
            if (e->m_mixDuration > 0) alpha = float(std::min(1.0, e->m_mixTime / e->m_mixDuration));
        }
        e->m_animation->apply(skeleton, e->m_time, e->m_loop, alpha);
    }
}

}  // namespace engine
