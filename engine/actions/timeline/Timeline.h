// One animated property of one node in an editor timeline: the action tag of the node it drives,
// the node it is bound to, and its key frames in file order (increasing frame index). An
// ActionTimeline owns its Timelines and moves them all to the same integer frame.
// Relies on timeline/Frame.h and the Node interface. GL thread only.
//
// Ownership: frames are retained. The bound node is held weakly: a node destroyed while bound
// leaves the timeline unbound. The owning ActionTimeline is not retained (the link is cleared
// when the timeline leaves it).
#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class ActionTimeline;
class Frame;
class Node;

class Timeline : public Ref {
public:
    static Timeline* create();
    bool init() { return true; }
    ~Timeline() override;

    // A copy with the same action tag and a clone of every frame; unbound, in no action timeline
    // (autoreleased).
    virtual Timeline* clone() const;

    // Appends a frame (retained). A null frame, or one that already sits in a timeline, is refused
    // with one log line.
    void addFrame(Frame* frame);
    // Takes the frame out (no-op when it is not in this timeline).
    void removeFrame(Frame* frame);
    const std::vector<RefPtr<Frame>>& getFrames() const { return m_frames; }

    int getActionTag() const { return m_actionTag; }
    void setActionTag(int tag) { m_actionTag = tag; }

    // Not retained; null unbinds.
    void setNode(Node* node);
    Node* getNode() const { return m_node.get(); }

    ActionTimeline* getActionTimeline() const { return m_actionTimeline; }
    // Used by ActionTimeline::addTimeline and removeTimeline.
    void setActionTimeline(ActionTimeline* owner) { m_actionTimeline = owner; }

    // Moves to integer frame `frame`: the key frame holding it (the last one whose index is not
    // above it) is entered when it differs from the key frame held before, then, when its tween
    // flag is set and a later key frame follows, it applies its eased progress towards that one.
    // A frame before the first key frame holds none and changes nothing. With `jump` the key frame
    // holding `frame` is entered even when it is the one held before (playback started anew).
    void gotoFrame(int frame, bool jump);

private:
    std::vector<RefPtr<Frame>> m_frames;
    int m_actionTag = 0;
    WeakPtr<Node> m_node;
    ActionTimeline* m_actionTimeline = nullptr;  // not retained
    Frame* m_heldFrame = nullptr;                // the key frame entered last, for identity only
};

}  // namespace engine
