// Skeleton animations: keyed timelines for bones (rotate, translate, scale, shear), slots
// (attachment, colour), the draw order and events, with linear, stepped and Bezier curves.
// Sampling poses a skeleton; events are collected separately so the animation state decides
// when they fire.
// Relies on Skeleton.h for the pose it writes.
// Threads: animations are immutable after reading; applying one writes only the skeleton
// passed in (GL thread for skeletons shown on screen).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Skeleton;
struct EventData;

// How a key goes to the next one. Bezier control points run from (0, 0) to (1, 1); x is the
// fraction of the time between the keys, y the fraction of the value change.
struct Curve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // The value fraction for the time fraction p in [0, 1].
    float apply(float p) const;
};

// A fired event: the definition plus this key's payload.
struct SkeletonEvent {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float volume = 1, balance = 0;
};

class AnimationTimeline {
public:
    virtual ~AnimationTimeline() = default;
    // Poses the skeleton at `time` (seconds within the animation). alpha 1 sets the sampled
    // value; below 1 moves the current value that share of the way toward it (mixing). Before
    // the first key nothing changes.
    virtual void apply(Skeleton& skeleton, float time, float alpha) const = 0;
    virtual float lastKeyTime() const = 0;
};

// Keys of one or two values with a curve each: time, v1[, v2] per key.
class CurveTimeline : public AnimationTimeline {
public:
    explicit CurveTimeline(int valuesPerKey) : m_stride(valuesPerKey + 1) {}
    void addKey(float time, const float* values, const Curve& curve);
    size_t keyCount() const { return m_curves.size(); }
    float lastKeyTime() const override;

protected:
    // False before the first key; otherwise the sampled values into `out`.
    bool sample(float time, float* out, bool wrapAngle) const;

    int m_stride;
    std::vector<float> m_frames;
    std::vector<Curve> m_curves;
};

class BoneTimeline : public CurveTimeline {
public:
    enum class Kind { Rotate, Translate, Scale, Shear };
    BoneTimeline(Kind kind, int boneIndex) : CurveTimeline(kind == Kind::Rotate ? 1 : 2), m_kind(kind), m_bone(boneIndex) {}
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    Kind kind() const { return m_kind; }
    int boneIndex() const { return m_bone; }

private:
    Kind m_kind;
    int m_bone;
};

class ColorTimeline : public CurveTimeline {
public:
    explicit ColorTimeline(int slotIndex) : CurveTimeline(4), m_slot(slotIndex) {}
    void apply(Skeleton& skeleton, float time, float alpha) const override;

private:
    int m_slot;
};

// Stepped by nature: the last key at or before the time wins. A key without a name clears.
class AttachmentTimeline : public AnimationTimeline {
public:
    explicit AttachmentTimeline(int slotIndex) : m_slot(slotIndex) {}
    void addKey(float time, const std::string& name) {
        m_times.push_back(time);
        m_names.push_back(name);
    }
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    float lastKeyTime() const override { return m_times.empty() ? 0 : m_times.back(); }

private:
    int m_slot;
    std::vector<float> m_times;
    std::vector<std::string> m_names;
};

// Each key holds the slot indices in draw order; an empty list restores the setup order.
class DrawOrderTimeline : public AnimationTimeline {
public:
    void addKey(float time, std::vector<int> order) {
        m_times.push_back(time);
        m_orders.push_back(std::move(order));
    }
    void apply(Skeleton& skeleton, float time, float alpha) const override;
    float lastKeyTime() const override { return m_times.empty() ? 0 : m_times.back(); }

private:
    std::vector<float> m_times;
    std::vector<std::vector<int>> m_orders;
};

class EventTimeline : public AnimationTimeline {
public:
    void addKey(SkeletonEvent event) { m_events.push_back(std::move(event)); }
    void apply(Skeleton&, float, float) const override {}
    float lastKeyTime() const override { return m_events.empty() ? 0 : m_events.back().time; }
    // Appends, in time order, the keys with after < time <= upTo (after <= time when
    // `includeAfter`).
    void collect(float after, float upTo, bool includeAfter, std::vector<const SkeletonEvent*>& out) const;
    const std::vector<SkeletonEvent>& events() const { return m_events; }

private:
    std::vector<SkeletonEvent> m_events;
};

class Animation {
public:
    Animation(std::string name, std::vector<std::unique_ptr<AnimationTimeline>> timelines);
    const std::string& name() const { return m_name; }
    // The largest key time over all timelines (0 for an empty animation).
    float duration() const { return m_duration; }
    const std::vector<std::unique_ptr<AnimationTimeline>>& timelines() const { return m_timelines; }
    const std::vector<const EventTimeline*>& eventTimelines() const { return m_eventTimelines; }

    // Poses the skeleton at track time `time`: wrapped into the duration when looping, else
    // held at the duration.
    void apply(Skeleton& skeleton, double time, bool loop, float alpha) const;
    // Event keys passed between two animation-local times (see EventTimeline::collect).
    void collectEvents(float after, float upTo, bool includeAfter, std::vector<const SkeletonEvent*>& out) const;

private:
    std::string m_name;
    std::vector<std::unique_ptr<AnimationTimeline>> m_timelines;
    std::vector<const EventTimeline*> m_eventTimelines;
    float m_duration = 0;
};

}  // namespace engine
