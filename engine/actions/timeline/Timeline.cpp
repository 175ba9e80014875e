/*
 * Keeps an ordered list of key frames and, for a given integer frame, finds the key frame in
 * force, enters it when it changes, and lets it apply a tween towards its successor. Nothing here
 * sorts the list or checks its order, so callers must add frames by increasing index.
 */
#include "engine/actions/timeline/Timeline.h"

#include <algorithm>

#include "engine/actions/timeline/Frame.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Timeline* Timeline::create() { return createAutoreleased<Timeline>(); }

Timeline::~Timeline() {
    // Retained elsewhere, a frame can outlive the timeline; its back pointer must not dangle.
    for (auto& frame : m_frames) frame->setTimeline(nullptr);
}

Timeline* Timeline::clone() const {
    Timeline* copy = create();
    copy->m_actionTag = m_actionTag;
    for (const auto& frame : m_frames) copy->addFrame(frame->clone());
    return copy;
}

void Timeline::addFrame(Frame* frame) {
    if (!frame || frame->getTimeline()) {
        log(kLogWarn, "Timeline", frame ? "addFrame: the frame already sits in a timeline" : "addFrame: null frame");
        return;
    }
    frame->setTimeline(this);
    m_frames.emplace_back(frame);
}

void Timeline::removeFrame(Frame* frame) {
    auto it = std::find(m_frames.begin(), m_frames.end(), frame);
    if (it == m_frames.end()) return;
    // Forgetting the held frame means it is entered afresh if it is added again.
    if (m_heldFrame == frame) m_heldFrame = nullptr;
    // Keeps the frame alive past the erase, which may drop the last other reference.
    RefPtr<Frame> keep = *it;
    m_frames.erase(it);
    keep->setTimeline(nullptr);
}

void Timeline::setNode(Node* node) { m_node = node; }

void Timeline::gotoFrame(int frame, bool jump) {
    // Frames are in increasing index order: the holder is the last one not above `frame`.
    size_t held = m_frames.size();
    // With key frames at 0, 10 and 20, frame 12 gives held = 1; frame -1 leaves held at the size,
    // meaning none.
    for (size_t i = 0; i < m_frames.size() && m_frames[i]->getFrameIndex() <= frame; ++i) held = i;
    if (held == m_frames.size()) {
        m_heldFrame = nullptr;
        return;
    }

    // Retained: entering a frame may run callbacks that change this timeline.
    RefPtr<Frame> from = m_frames[held];
    RefPtr<Frame> to = held + 1 < m_frames.size() ? m_frames[held + 1] : nullptr;
    if (jump || from.get() != m_heldFrame) {
        // Stored before onEnter, so a callback that removes this frame can clear it for good.
        m_heldFrame = from.get();
        from->onEnter(to.get(), frame);
    }
    if (!from->isTween() || !to) return;
    const int span = to->getFrameIndex() - from->getFrameIndex();
    if (span <= 0) return;
    // From 10 to 20, frame 12 gives 2 / 10 = 0.2.
    const float percent = static_cast<float>(frame - from->getFrameIndex()) / static_cast<float>(span);
    from->apply(from->tweenPercent(percent));
}

}  // namespace engine
