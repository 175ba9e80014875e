/*
 * Samples keyframes and applies them to a skeleton's bones, slots and draw order. Animation::apply
 * maps the play time into the animation's duration and passes it to its timelines in stored order;
 * the curve-based ones interpolate through CurveTimeline::sample, while attachment and draw-order
 * ones take the latest key unblended. Before a timeline's first key it changes nothing, so the
 * pose then in the skeleton stays. Events are gathered separately through collectEvents, over a
 * time range instead of at one moment.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

// Difference of two angles wrapped into [-180, 180), so bones turn the short way.
float wrapAngle(float degrees) {
    // fmod keeps the sign of its first argument, hence the correction for negatives. 340 gives
    // fmod(520, 360) - 180 = -20, and exactly 180 gives -180.
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

// Index of the last key at or before `time` (keys ascending), or -1.
template <class Times>
int keyAtOrBefore(const Times& times, float time, size_t count, size_t stride) {
    if (count == 0 || time < times[0]) return -1;
    // Binary search that keeps times[lo * stride] <= time. The middle is rounded up because `lo =
    // mid` would otherwise make no progress with two keys left. Of several keys at the same time,
    // the last one is found.
    size_t lo = 0, hi = count - 1;
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (times[mid * stride] <= time) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return int(lo);
}

struct Strided {
    const std::vector<float>& v;
    float operator[](size_t i) const { return v[i]; }
};

}  // namespace

float Curve::apply(float p) const {
    if (p <= 0) return 0;
    // A stepped curve stays at 0 even at the end of its span: the value changes when the key
    // search moves on to the next key.
    if (p >= 1) return kind == Kind::Stepped ? 0 : 1;
    if (kind == Kind::Linear) return p;
    if (kind == Kind::Stepped) return 0;
    // Solve Bx(s) = p by bisection (Bx is monotonic for control x in [0, 1]), then By(s).
    auto bez = [](float s, float c1, float c2) {
        const float t = 1 - s;
        return 3 * t * t * s * c1 + 3 * t * s * s * c2 + s * s * s;
    };
    // The curve runs from (0, 0) to (1, 1), so the s sought lies in [0, 1]. The loop stops once x
    // is within 1e-6 of p, or after 40 halvings.
    float lo = 0, hi = 1, s = p;
    for (int i = 0; i < 40; ++i) {
        s = (lo + hi) / 2;
        const float x = bez(s, cx1, cx2);
        if (std::fabs(x - p) < 1e-6f) break;
        if (x < p) {
            lo = s;
        } else {
            hi = s;
        }
    }
    return bez(s, cy1, cy2);
}

// ---- CurveTimeline ----

void CurveTimeline::addKey(float time, const float* values, const Curve& curve) {
    // A key is stored flat as its time followed by m_stride - 1 values; with stride 3, key 2
    // starts at index 6. Keys must be added in ascending time, since the search depends on it.
    // Curve k shapes the way from key k to key k + 1.
    m_frames.push_back(time);
    for (int i = 1; i < m_stride; ++i) m_frames.push_back(values[i - 1]);
    m_curves.push_back(curve);
}

float CurveTimeline::lastKeyTime() const { return m_curves.empty() ? 0 : m_frames[m_frames.size() - size_t(m_stride)]; }

bool CurveTimeline::sample(float time, float* out, bool angle) const {
    const size_t stride = size_t(m_stride);
    const int k = keyAtOrBefore(Strided{m_frames}, time, m_curves.size(), stride);
    if (k < 0) return false;
    const size_t i = size_t(k) * stride;
    // From the last key on its values are held, and its curve goes unused.
    if (size_t(k) + 1 >= m_curves.size()) {
        for (size_t j = 1; j < stride; ++j) out[j - 1] = m_frames[i + j];
        return true;
    }
    const size_t n = i + stride;
    const float span = m_frames[n] - m_frames[i];
    // With keys at 1 and 3, time 1.5 gives p = 0.25. The test keeps a zero span from dividing.
    const float p = span > 0 ? (time - m_frames[i]) / span : 1.0f;
    const float f = m_curves[size_t(k)].apply(p);
    for (size_t j = 1; j < stride; ++j) {
        const float a = m_frames[i + j], b = m_frames[n + j];
        // From 170 to -170 degrees the wrapped difference is 20, so halfway is 180; plain
        // interpolation would swing through 0.
        out[j - 1] = angle ? a + wrapAngle(b - a) * f : a + (b - a) * f;
    }
    return true;
}

// ---- bone, colour, attachment and draw-order timelines ----

void BoneTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    if (m_bone < 0 || size_t(m_bone) >= skeleton.bones().size()) return;
    Bone& bone = skeleton.bones()[size_t(m_bone)];
    const BoneData& setup = bone.data();
    float v[2] = {0, 0};
    if (!sample(time, v, m_kind == Kind::Rotate)) return;
    // Keys are relative to the setup pose: scale multiplies it, the others add to it. Alpha then
    // moves the bone from its current value toward that target, so animations applied in turn mix.
    // With setup x 10, key 5, current x 11 and alpha 0.5, the target is 15 and x becomes 13.
    switch (m_kind) {
        case Kind::Rotate:
            bone.rotation += wrapAngle(setup.rotation + v[0] - bone.rotation) * alpha;
            break;
        case Kind::Translate:
            bone.x += (setup.x + v[0] - bone.x) * alpha;
            bone.y += (setup.y + v[1] - bone.y) * alpha;
            break;
        case Kind::Scale:
            bone.scaleX += (setup.scaleX * v[0] - bone.scaleX) * alpha;
            bone.scaleY += (setup.scaleY * v[1] - bone.scaleY) * alpha;
            break;
        case Kind::Shear:
            bone.shearX += (setup.shearX + v[0] - bone.shearX) * alpha;
            bone.shearY += (setup.shearY + v[1] - bone.shearY) * alpha;
            break;
    }
}

void ColorTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    if (m_slot < 0 || size_t(m_slot) >= skeleton.slots().size()) return;
    float v[4];
    if (!sample(time, v, false)) return;
    // Unlike bone keys, colour keys are absolute and replace the slot's setup colour at alpha 1.
    Color4F& c = skeleton.slots()[size_t(m_slot)].color;
    c.r += (v[0] - c.r) * alpha;
    c.g += (v[1] - c.g) * alpha;
    c.b += (v[2] - c.b) * alpha;
    c.a += (v[3] - c.a) * alpha;
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time, float) const {
    if (m_slot < 0 || size_t(m_slot) >= skeleton.slots().size()) return;
    const int k = keyAtOrBefore(m_times, time, m_times.size(), 1);
    if (k < 0) return;
    Slot& slot = skeleton.slots()[size_t(m_slot)];
    const std::string& name = m_names[size_t(k)];
    // An empty name in a key means that the slot shows nothing from then on.
    slot.setAttachment(name.empty() ? nullptr : skeleton.getAttachment(m_slot, name));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time, float) const {
    const int k = keyAtOrBefore(m_times, time, m_times.size(), 1);
    if (k < 0) return;
    std::vector<Slot*>& order = skeleton.drawOrder();
    std::vector<Slot>& slots = skeleton.slots();
    const std::vector<int>& keyOrder = m_orders[size_t(k)];
    // The order holds pointers into the skeleton's slot vector, so that vector must not reallocate
    // while they are in use.
    order.clear();
    // A key that does not list as many entries as there are slots selects the slots' own order.
    if (keyOrder.size() != slots.size()) {
        for (auto& slot : slots) order.push_back(&slot);
        return;
    }
    for (int index : keyOrder) order.push_back(&slots[size_t(index)]);
}

void EventTimeline::collect(float after, float upTo, bool includeAfter, std::vector<const SkeletonEvent*>& out) const {
    for (const SkeletonEvent& e : m_events) {
        // The range normally excludes its start, so back-to-back calls report an event on their
        // shared boundary once. includeAfter lets a first call catch an event exactly at its
        // start, such as one at time 0.
        const bool pastStart = includeAfter ? e.time >= after : e.time > after;
        if (pastStart && e.time <= upTo) out.push_back(&e);
    }
}

// ---- Animation ----

Animation::Animation(std::string name, std::vector<std::unique_ptr<AnimationTimeline>> timelines)
    : m_name(std::move(name)), m_timelines(std::move(timelines)) {
    for (const auto& t : m_timelines) {
        m_duration = std::max(m_duration, t->lastKeyTime());
        // These raw pointers stay valid because m_timelines owns the objects.
        if (auto* events = dynamic_cast<const EventTimeline*>(t.get())) m_eventTimelines.push_back(events);
    }
}

void Animation::apply(Skeleton& skeleton, double time, bool loop, float alpha) const {
    double t = time;
    if (loop) {
        // With duration 2, time 5 plays at 1, time 2 at 0 and time -0.5 at 1.5. The wrap is done
        // in double, before narrowing to float, so long play times keep their precision.
        t = m_duration > 0 ? std::fmod(time, double(m_duration)) : 0.0;
        if (t < 0) t += m_duration;
    } else {
        t = std::min(std::max(time, 0.0), double(m_duration));
    }
    for (const auto& timeline : m_timelines) timeline->apply(skeleton, float(t), alpha);
}

void Animation::collectEvents(float after, float upTo, bool includeAfter, std::vector<const SkeletonEvent*>& out) const {
    // Times are compared as given, without wrapping, so a range that crosses the loop point must
    // be split by the caller. Results are appended to `out`.
    if (m_eventTimelines.size() == 1) {
        m_eventTimelines[0]->collect(after, upTo, includeAfter, out);
        return;
    }
    // Several event timelines: merge into time order.
    std::vector<const SkeletonEvent*> all;
    for (const EventTimeline* t : m_eventTimelines) t->collect(after, upTo, includeAfter, all);
    // The stable sort keeps events of equal time in timeline order.
    std::stable_sort(all.begin(), all.end(), [](const SkeletonEvent* a, const SkeletonEvent* b) { return a->time < b->time; });
    out.insert(out.end(), all.begin(), all.end());
}

}  // namespace engine
