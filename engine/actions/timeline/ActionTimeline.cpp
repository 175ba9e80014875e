/*
 * Turns elapsed seconds into a whole frame number and moves a set of timelines to it.
 * startWithTarget ties timelines to nodes by tag; playFrames, play or pauseAtFrame choose the
 * frames; step advances the time and hands the resulting frame to gotoFrame, which passes it on to
 * the timelines. Key frames may call back into the action during gotoFrame, through
 * emitFrameEvent, so m_playSerial tells step when a callback has taken over.
 */
#include "engine/actions/timeline/ActionTimeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// In seconds. At speed 1 a frame lasts 1/60 s, so the slack is 0.00006 of a frame, enough to
// absorb rounding in the summed time.
constexpr double kTimeEpsilon = 1e-6;
constexpr const char* kLogTag = "ActionTimeline";

// Depth first, in child order, the node itself excluded.
template <class Fn>
void forEachDescendant(Node* node, const Fn& fn) {
    for (Node* child : node->getChildren()) {
        fn(child);
        forEachDescendant(child, fn);
    }
}

}  // namespace

ActionTimeline* ActionTimeline::create() { return createAutoreleased<ActionTimeline>(); }

bool ActionTimeline::init() { return true; }

ActionTimeline::~ActionTimeline() {
    // A timeline retained elsewhere outlives the action and must not keep a link to it.
    for (auto& timeline : m_timelines) timeline->setActionTimeline(nullptr);
}

int ActionTimeline::nodeActionTag(const Node* node) {
    return node ? static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) : 0;
}

void ActionTimeline::setNodeActionTag(Node* node, int tag) {
    if (node) node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(tag)));
}

ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create();
    cloneInto(copy);
    return copy;
}

void ActionTimeline::cloneInto(ActionTimeline* copy) const {
    copy->m_duration = m_duration;
    // A run in progress is not copied: the end frame is the whole duration even while this action
    // plays a shorter range.
    copy->m_endFrame = m_duration;
    copy->m_speed = m_speed;
    copy->m_frameInterval = m_frameInterval;
    copy->m_ranges = m_ranges;
    for (const auto& timeline : m_timelines) copy->addTimeline(timeline->clone());
}

void ActionTimeline::startWithTarget(Node* target) {
    ENGINE_ASSERT_GL_THREAD();
    Action::startWithTarget(target);
    // Unbinding first keeps a timeline whose tag is absent under the new target from driving a
    // node of the old one. With a null target all stay unbound.
    for (auto& timeline : m_timelines) timeline->setNode(nullptr);
    if (!target) return;
    forEachDescendant(target, [this](Node* node) {
        const int tag = nodeActionTag(node);
        if (tag == 0) return;
        for (auto& timeline : m_timelines)
            if (timeline->getActionTag() == tag) timeline->setNode(node);
    });
}

bool ActionTimeline::isDone() const { return false; }

void ActionTimeline::step(float dt) {
    ENGINE_ASSERT_GL_THREAD();
    if (!m_playing) return;
    m_time += dt;
    const double frame = (m_time + kTimeEpsilon) / m_frameInterval;
    if (frame < m_endFrame) {
        // Time never runs backwards, so the frame lies between the start and the end frame and fits
        // an int.
        gotoFrame(static_cast<int>(std::floor(frame)), false);
        return;
    }

    // Frame callbacks (event frames, the last-frame callback) may stop the action, restart it or
    // start another run; whatever they start is left be.
    const unsigned playSerial = m_playSerial;
    const unsigned runSerial = m_runSerial;
    auto runChanged = [&] { return playSerial != m_playSerial || runSerial != m_runSerial; };
    // Drops the overshoot. With end frame 60 at speed 1, a step to 1.05 s gives frame 63; time
    // goes back to 1.0 s and frame 60 is shown.
    m_time = m_endFrame * m_frameInterval;
    gotoFrame(m_endFrame, false);
    if (runChanged()) return;
    // Cleared before the callback, so isPlaying() already answers false there when the run does
    // not loop.
    if (!m_loop) m_playing = false;
    if (m_lastFrameCallback) {
        // A copy: the callback may replace itself.
        std::function<void()> callback = m_lastFrameCallback;
        callback();
        if (runChanged()) return;
    }
    if (m_loop) {
        m_time = m_startFrame * m_frameInterval;
        gotoFrame(m_startFrame, false);
    }
}

void ActionTimeline::gotoFrame(int frame, bool jump) {
    m_currentFrame = frame;
    // A snapshot: frame callbacks may add or remove timelines.
    std::vector<RefPtr<Timeline>> timelines = m_timelines;
    // A timeline that a callback removes during this loop no longer links here and is skipped,
    // though the snapshot still holds it.
    for (auto& timeline : timelines)
        if (timeline->getActionTimeline() == this) timeline->gotoFrame(frame, jump);
}

void ActionTimeline::playFrames(int start, int end, bool loop) {
    ENGINE_ASSERT_GL_THREAD();
    // The fields are set before gotoFrame, because an event frame entered there may itself call
    // playFrames or pauseAtFrame, and the values of that inner call must stay. The new serial
    // makes a step() under way give up its old run.
    ++m_playSerial;
    m_startFrame = start;
    m_endFrame = end;
    m_loop = loop;
    m_playing = true;
    m_time = start * m_frameInterval;
    gotoFrame(start, true);
}

void ActionTimeline::playFrames(int start, bool loop) { playFrames(start, m_duration, loop); }

bool ActionTimeline::play(const std::string& name, bool loop) {
    const FrameRange* range = getRange(name);
    if (!range) {
        logf(kLogWarn, kLogTag, "play: no range named \"%s\"", name.c_str());
        return false;
    }
    playFrames(range->start, range->end, loop);
    return true;
}

void ActionTimeline::pauseAtFrame(int frame) {
    ENGINE_ASSERT_GL_THREAD();
    ++m_playSerial;
    m_playing = false;
    m_time = frame * m_frameInterval;
    gotoFrame(frame, true);
}

void ActionTimeline::setDuration(int frames) {
    m_duration = frames;
    if (!m_playing) m_endFrame = frames;
}

void ActionTimeline::setSpeed(float speed) {
    if (!std::isfinite(speed) || !(speed > 0)) {
        logf(kLogWarn, kLogTag, "setSpeed: %g refused, speed stays %g", static_cast<double>(speed),
             static_cast<double>(m_speed));
        return;
    }
    const double newInterval = 1.0 / (60.0 * speed);
    // Time is rescaled so the frame stays put: frame 30 is 0.5 s at speed 1 and 0.25 s at speed 2.
    // This needs the old interval, so it comes before m_frameInterval is overwritten.
    m_time = m_time / m_frameInterval * newInterval;
    m_speed = speed;
    m_frameInterval = newInterval;
}

void ActionTimeline::addRange(const std::string& name, int start, int end) {
    FrameRange range;
    range.start = start;
    range.end = end;
    m_ranges[name] = range;
}

bool ActionTimeline::hasRange(const std::string& name) const { return m_ranges.count(name) != 0; }

const FrameRange* ActionTimeline::getRange(const std::string& name) const {
    auto it = m_ranges.find(name);
    return it == m_ranges.end() ? nullptr : &it->second;
}

void ActionTimeline::setLastFrameCallback(std::function<void()> callback) { m_lastFrameCallback = std::move(callback); }

void ActionTimeline::setFrameEventCallback(std::function<void(Frame*)> callback) {
    m_frameEventCallback = std::move(callback);
}

void ActionTimeline::emitFrameEvent(Frame* frame) {
    if (!m_frameEventCallback) return;
    std::function<void(Frame*)> callback = m_frameEventCallback;
    callback(frame);
}

std::vector<Timeline*> ActionTimeline::getTimelinesByTag(int tag) const {
    std::vector<Timeline*> found;
    for (const auto& timeline : m_timelines)
        if (timeline->getActionTag() == tag) found.push_back(timeline.get());
    return found;
}

void ActionTimeline::addTimeline(Timeline* timeline) {
    if (!timeline || timeline->getActionTimeline()) {
        log(kLogWarn, kLogTag,
            timeline ? "addTimeline: the timeline already sits in an action timeline" : "addTimeline: null timeline");
        return;
    }
    timeline->setActionTimeline(this);
    m_timelines.emplace_back(timeline);
}

void ActionTimeline::removeTimeline(Timeline* timeline) {
    auto it = std::find(m_timelines.begin(), m_timelines.end(), timeline);
    if (it == m_timelines.end()) return;
    // Erasing may release the last reference, so this one keeps the timeline alive until its link
    // is cleared.
    RefPtr<Timeline> keep = *it;
    m_timelines.erase(it);
    keep->setActionTimeline(nullptr);
}

}  // namespace engine
