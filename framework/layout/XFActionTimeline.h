// XFActionTimeline: the editor timeline of a version-2 layout, on top of the engine's timeline
// runtime. It finds the nodes it drives by the framework's animation action tags (never inside a
// nested layout, which keeps its own timeline), can be bound to one target node, ends itself when
// a run that does not loop reaches its end frame, and can be trimmed to one named range before it
// plays. XFInnerActionFrame is the key frame that starts a nested layout's animation.
// The frame readers build timelines from a layout file's "Animation" object.
// Relies on engine/actions/timeline, engine/io/Json and the XFBase animation action tag.
// GL thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/actions/timeline/ActionTimeline.h"
#include "engine/actions/timeline/Frame.h"
#include "engine/base/Ref.h"

namespace engine {
class JsonValue;
class Node;
}  // namespace engine

class XFActionTimeline;

// Engine action tag of every running copy of a layout's timeline.
constexpr int kXFActionTimelineTag = 32019;

// Calls `function` for each child of `node` in child order, each followed by its own
// descendants, depth first. It does not descend into a child that is a layout layer
// (XFLayerJson); the function is still called for that child.
void foreachNodeDescendant(engine::Node* node, const std::function<void(engine::Node*)>& function);

// The animation action tag of a node: the framework tag for framework nodes, else the integer
// in the node's user data; 0 for null.
int getNodeAnimationActionTag(engine::Node* node);

class XFActionTimeline : public engine::ActionTimeline {
public:
    // Autoreleased, or null when initialisation fails.
    static XFActionTimeline* create();
    // Builds a layout's timeline from its content object (the parent of "Animation" and
    // "AnimationList"). Null (nothing logged) when "Animation" / "Duration" is below 1.
    // Autoreleased.
    static XFActionTimeline* createActionTimeline(const engine::JsonValue& content);

    // ---- frame readers: each answers an autoreleased frame with its index, tween flag and
    // easing read, or null for an unknown property.
    static engine::Timeline* readTimeline(const engine::JsonValue& timeline);
    static engine::Frame* readVisibleFrame(const engine::JsonValue& frame);
    static engine::Frame* readPositionFrame(const engine::JsonValue& frame);
    static engine::Frame* readScaleFrame(const engine::JsonValue& frame);
    static engine::Frame* readRotationSkewFrame(const engine::JsonValue& frame);
    static engine::Frame* readColorFrame(const engine::JsonValue& frame);
    static engine::Frame* readEventFrame(const engine::JsonValue& frame);
    static engine::Frame* readTextureFrame(const engine::JsonValue& frame);
    static engine::Frame* readAlphaFrame(const engine::JsonValue& frame);
    static engine::Frame* readAnchorPointFrame(const engine::JsonValue& frame);
    static engine::Frame* readZOrderFrame(const engine::JsonValue& frame);
    static engine::Frame* readInnerActionFrame(const engine::JsonValue& frame);
    // "FrameIndex", "Tween" and the easing ("EasingData" / "Type"; "Points" on the frame itself).
    static void readFrameEasingData(engine::Frame* frame, const engine::JsonValue& json);

    // Same duration, speed, ranges and a clone of every timeline. The animation target and the
    // callbacks are not copied. Autoreleased.
    XFActionTimeline* clone() const override;
    // Binds the timelines: all of them to the animation target when one is set, otherwise each
    // to the descendant of `target` (see foreachNodeDescendant) carrying its action tag.
    void startWithTarget(engine::Node* target) override;
    // False while looping; otherwise true once the time has reached the end frame.
    bool isDone() const override;

    // Not retained; null: bind by action tags under the node that runs the action.
    void setAnimationTarget(engine::Node* node) { m_animationTarget = node; }
    engine::Node* getAnimationTarget() const { return m_animationTarget.get(); }

    // Binds to `node` and shows frame 0, paused.
    void gotoFrame(engine::Node* node);
    // Stops all actions of every node under `node` that one of these timelines drives.
    void stopAllNodeAction(engine::Node* node);
    // Seconds of the named range, or of the whole timeline for an empty name; 0 for a name
    // without range.
    float getAnimationDuration(const std::string& name) const;
    // Keeps only the timelines with a frame inside the named range and, with removeFrames, only
    // the frames inside it. A name without range changes nothing.
    void removeOtherAnimationTimeline(const std::string& name, bool removeFrames);

    // ---- position frames
    // Adds the node's current position to every position frame.
    void setPositionFrameRelative(engine::Node* node);
    void setPositionFrameOffset(const engine::Vec2& offset);
    // Only the position frames whose bound node has that engine name.
    void setPositionFrameOffset(const std::string& name, const engine::Vec2& offset);
    // Per timeline, the first position frame with a bound node takes that node's position.
    void setFirstKeyframePosition();
    // Per timeline, the last position frame.
    void setLastKeyframePosition(const engine::Vec2& position);
    // Per timeline, the index-th position frame (counting position frames only).
    void setKeyframePosition(int index, const engine::Vec2& position);

protected:
    using engine::ActionTimeline::gotoFrame;

private:
    engine::WeakPtr<engine::Node> m_animationTarget;
};

// Starts the animation of the nested layout its timeline is bound to, when playback enters it.
class XFInnerActionFrame : public engine::InnerActionFrame {
public:
    // Autoreleased.
    static XFInnerActionFrame* create();
    // Type, single frame index and, with the name flag, the name; without it start and end
    // frame; then the common frame properties. Autoreleased.
    XFInnerActionFrame* clone() const override;
    // Runs a clone of the nested layout's timeline (tagged kXFActionTimelineTag) when the current
    // frame is this frame's own; the copy this frame started before is stopped first, so a
    // looping parent keeps one running copy per nested layout.
    void onEnter(engine::Frame* next, int currentIndex) override;

private:
    engine::WeakPtr<XFActionTimeline> m_started;
};
