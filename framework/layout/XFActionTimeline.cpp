/*
 * Builds keyframe timelines from layout JSON, binds them to scene nodes and edits their frames.
 * createActionTimeline hands each timeline object to readTimeline, which picks a frame reader by
 * property name. Binding happens later, in startWithTarget, so code that asks a timeline for its
 * node, such as setFirstKeyframePosition or the offset by name, passes over timelines still
 * unbound. An inner action frame links two levels: when the outer run enters it, it runs a clone
 * of the nested layout's timeline and remembers that clone so the next entry can stop it.
 */
#include "framework/layout/XFActionTimeline.h"

#include <cmath>

#include "engine/actions/timeline/Timeline.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/scene/Node.h"
#include "framework/touch/XFBase.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/layout/XFLayerJsonMembers.h"

using engine::Frame;
using engine::JsonValue;
using engine::Node;
using engine::PositionFrame;
using engine::RefPtr;
using engine::Timeline;
using engine::Vec2;

namespace {

using xflayout::objectMember;
using xflayout::arrayMember;
using xflayout::modulo256;
using xflayout::cut;

// Calls fn(timeline, frame) for every position frame, timeline by timeline.
template <class Fn>
void forEachPositionFrame(const std::vector<RefPtr<Timeline>>& timelines, const Fn& fn) {
    for (const auto& timeline : timelines)
        for (const auto& frame : timeline->getFrames())
            if (auto* position = dynamic_cast<PositionFrame*>(frame.get())) fn(timeline.get(), position);
}

}  // namespace

// The walk starts at the children, so the function is not called for `node` itself.
void foreachNodeDescendant(Node* node, const std::function<void(Node*)>& function) {
    if (!node) return;
    // A snapshot: the function may change the tree.
    const std::vector<Node*> children = node->getChildren();
    for (Node* child : children) {
        // The snapshot holds plain pointers; this reference keeps the child alive through the call
        // and the recursion even when the function removes it from its parent.
        RefPtr<Node> keep = child;
        function(child);
        if (!dynamic_cast<XFLayerJson*>(child)) foreachNodeDescendant(child, function);
    }
}

int getNodeAnimationActionTag(Node* node) {
    if (!node) return 0;
    if (XFBase* base = XFBase::convertToXFBase(node)) return base->getAnimationActionTag();
    return engine::ActionTimeline::nodeActionTag(node);
}

// ------------------------------------------------------------------------------- XFActionTimeline

XFActionTimeline* XFActionTimeline::create() { return engine::createAutoreleased<XFActionTimeline>(); }

XFActionTimeline* XFActionTimeline::clone() const {
    XFActionTimeline* copy = create();
    if (copy) cloneInto(copy);
    return copy;
}

void XFActionTimeline::startWithTarget(Node* target) {
    engine::ActionTimeline::startWithTarget(target);
    // Old bindings are dropped first: a timeline whose tag matches no descendant this time must
    // not go on driving a node from an earlier run.
    for (auto& timeline : m_timelines) timeline->setNode(nullptr);
    if (Node* bound = m_animationTarget.get()) {
        for (auto& timeline : m_timelines) timeline->setNode(bound);
        return;
    }
    foreachNodeDescendant(target, [this](Node* node) {
        const int tag = getNodeAnimationActionTag(node);
        // readTimeline stores 0 when a file gives no action tag, so without this check untagged
        // nodes would be bound to such timelines.
        if (tag == 0) return;
        // Several timelines may share a tag, and all of them get the node. When two descendants
        // carry the same tag, the later one in the walk is set last.
        for (auto& timeline : m_timelines)
            if (timeline->getActionTag() == tag) timeline->setNode(node);
    });
}

// The tolerance absorbs rounding: with end frame 30 and a frame interval of 1/60 second, a time a
// hair under 0.5 still counts as finished.
bool XFActionTimeline::isDone() const {
    if (m_loop) return false;
    // The engine clamps the time to the end frame exactly when a run reaches it.
    return m_time + 1e-9 >= m_endFrame * m_frameInterval;
}

void XFActionTimeline::gotoFrame(Node* node) {
    // Binding comes before the jump, so that frame 0 applies to the nodes under `node` and not to
    // those of an earlier binding.
    startWithTarget(node);
    pauseAtFrame(0);
}

// Nodes are matched by tag, not by the current binding, so this also works before startWithTarget
// has run and takes no account of an animation target.
void XFActionTimeline::stopAllNodeAction(Node* node) {
    foreachNodeDescendant(node, [this](Node* descendant) {
        const int tag = getNodeAnimationActionTag(descendant);
        if (tag != 0 && !getTimelinesByTag(tag).empty()) descendant->stopAllActions();
    });
}

float XFActionTimeline::getAnimationDuration(const std::string& name) const {
    // Frames count at 60 per second, scaled by the speed: at speed 2 a range from 30 to 90 lasts
    // 60 / 120 = 0.5 seconds.
    const float perFrame = 1.0f / (m_speed * 60.0f);
    if (name.empty()) return static_cast<float>(m_duration) * perFrame;
    const engine::FrameRange* range = getRange(name);
    return range ? static_cast<float>(range->end - range->start) * perFrame : 0.0f;
}

void XFActionTimeline::removeOtherAnimationTimeline(const std::string& name, bool removeFrames) {
    const engine::FrameRange* range = getRange(name);
    if (!range) return;
    const int start = range->start, end = range->end;
    // removeTimeline changes m_timelines, so the loop walks a copy, whose references also keep a
    // removed timeline alive until the loop ends.
    const std::vector<RefPtr<Timeline>> timelines = m_timelines;
    for (const auto& timeline : timelines) {
        const auto& frames = timeline->getFrames();
        if (frames.empty()) continue;
        const int first = frames.front()->getFrameIndex(), last = frames.back()->getFrameIndex();
        // The test compares spans and takes the front and back frames as lowest and highest index,
        // so frames must be in index order. For a range of 40 to 60, a timeline with frames 0 to
        // 30 goes, while one with frames at 0 and 100 stays because its span covers the range.
        if (last < start || end < first) {
            removeTimeline(timeline.get());
            continue;
        }
        if (!removeFrames) continue;
        // `frames` refers to the timeline's own list, which removeFrame shrinks, hence a second
        // copy. Frames exactly on start or end are kept.
        const std::vector<RefPtr<Frame>> copy = frames;
        for (const auto& frame : copy)
            if (frame->getFrameIndex() < start || frame->getFrameIndex() > end) timeline->removeFrame(frame.get());
    }
}

void XFActionTimeline::setPositionFrameRelative(Node* node) {
    if (!node) return;
    // The shift adds up over calls: two calls with the node at (10, 0) move each position frame by
    // (20, 0).
    setPositionFrameOffset(node->getPosition());
}

void XFActionTimeline::setPositionFrameOffset(const Vec2& offset) {
    forEachPositionFrame(m_timelines,
                         [&](Timeline*, PositionFrame* frame) { frame->setPosition(frame->getPosition() + offset); });
}

void XFActionTimeline::setPositionFrameOffset(const std::string& name, const Vec2& offset) {
    forEachPositionFrame(m_timelines, [&](Timeline* timeline, PositionFrame* frame) {
        Node* node = timeline->getNode();
        if (node && node->getName() == name) frame->setPosition(frame->getPosition() + offset);
    });
}

void XFActionTimeline::setFirstKeyframePosition() {
    for (const auto& timeline : m_timelines) {
        Node* node = timeline->getNode();
        if (!node) continue;
        for (const auto& frame : timeline->getFrames()) {
            if (auto* position = dynamic_cast<PositionFrame*>(frame.get())) {
                position->setPosition(node->getPosition());
                // Later position frames keep their values, so a motion with several of them starts
                // where the node stands now and still ends at its stored place.
                break;
            }
        }
    }
}

void XFActionTimeline::setLastKeyframePosition(const Vec2& position) {
    for (const auto& timeline : m_timelines) {
        const auto& frames = timeline->getFrames();
        for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
            if (auto* frame = dynamic_cast<PositionFrame*>(it->get())) {
                frame->setPosition(position);
                break;
            }
        }
    }
}

void XFActionTimeline::setKeyframePosition(int index, const Vec2& position) {
    for (const auto& timeline : m_timelines) {
        int seen = 0;
        for (const auto& frame : timeline->getFrames()) {
            auto* positionFrame = dynamic_cast<PositionFrame*>(frame.get());
            if (!positionFrame) continue;
            // `seen` counts from 0 and advances on position frames only: with frames position,
            // scale, position, index 1 picks the third. A negative index, or one past the last,
            // changes nothing.
            if (seen++ == index) {
                positionFrame->setPosition(position);
                break;
            }
        }
    }
}

// ------------------------------------------------------------------------------- reading

XFActionTimeline* XFActionTimeline::createActionTimeline(const JsonValue& content) {
    const JsonValue* animation = objectMember(content, "Animation");
    if (!animation) return nullptr;
    // A missing duration reads as 0 and so ends the same way as a missing "Animation": with null.
    const int duration = animation->getInt("Duration", 0);
    if (duration < 1) return nullptr;
    XFActionTimeline* timeline = create();
    if (!timeline) return nullptr;
    timeline->setDuration(duration);
    timeline->setSpeed(animation->getFloat("Speed", 1.0f));
    if (const JsonValue* list = arrayMember(content, "AnimationList")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const JsonValue* entry = list->at(i);
            timeline->addRange(entry->getString("Name"), entry->getInt("StartIndex", 0), entry->getInt("EndIndex", 0));
        }
    }
    if (const JsonValue* timelines = arrayMember(*animation, "Timelines")) {
        for (size_t i = 0; i < timelines->size(); ++i) {
            if (!timelines->at(i)->isObject()) continue;
            if (Timeline* one = readTimeline(*timelines->at(i))) timeline->addTimeline(one);
        }
    }
    return timeline;
}

Timeline* XFActionTimeline::readTimeline(const JsonValue& json) {
    Timeline* timeline = Timeline::create();
    if (!timeline) return nullptr;
    timeline->setActionTag(json.getInt("ActionTag", 0));
    using Reader = Frame* (*)(const JsonValue&);
    // A new property needs a row here and a reader with this signature. Names are compared
    // exactly, including case.
    static const struct {
        const char* property;
        Reader reader;
    } kReaders[] = {
        {"VisibleForFrame", readVisibleFrame},
        {"Position", readPositionFrame},
        {"Scale", readScaleFrame},
        {"RotationSkew", readRotationSkewFrame},
        {"CColor", readColorFrame},
        {"FrameEvent", readEventFrame},
        {"FileData", readTextureFrame},
        {"Alpha", readAlphaFrame},
        {"AnchorPoint", readAnchorPointFrame},
        {"ZOrder", readZOrderFrame},
        {"ActionValue", readInnerActionFrame},
    };
    const std::string property = json.getString("Property");
    Reader reader = nullptr;
    for (const auto& row : kReaders)
        if (property == row.property) reader = row.reader;
    const JsonValue* frames = arrayMember(json, "Frames");
    // With an unknown property or no "Frames" array the caller still gets a timeline, one that
    // carries its action tag but no frames.
    if (!reader || !frames) return timeline;
    for (size_t i = 0; i < frames->size(); ++i) {
        const JsonValue* frameJson = frames->at(i);
        if (!frameJson->isObject()) continue;
        Frame* frame = reader(*frameJson);
        if (!frame) continue;
        // The individual readers leave these shared values to this call. It comes before addFrame
        // so that the timeline receives a frame whose index is already set.
        readFrameEasingData(frame, *frameJson);
        timeline->addFrame(frame);
    }
    return timeline;
}

void XFActionTimeline::readFrameEasingData(Frame* frame, const JsonValue& json) {
    frame->setFrameIndex(json.getInt("FrameIndex", 0));
    frame->setTween(json.getBool("Tween", true));
    if (const JsonValue* easing = objectMember(json, "EasingData")) frame->setTweenType(easing->getInt("Type", 0));
    if (const JsonValue* points = arrayMember(json, "Points")) {
        // Points become one flat list of alternating X and Y: (0.2, 0) and (0.8, 1) give 0.2, 0,
        // 0.8, 1.
        std::vector<float> params;
        for (size_t i = 0; i < points->size(); ++i) {
            params.push_back(points->at(i)->getFloat("X", 0));
            params.push_back(points->at(i)->getFloat("Y", 0));
        }
        frame->setEasingParams(params);
    }
}

Frame* XFActionTimeline::readVisibleFrame(const JsonValue& json) {
    auto* frame = engine::VisibleFrame::create();
    if (frame) frame->setVisible(json.getBool("Value", true));
    return frame;
}

Frame* XFActionTimeline::readPositionFrame(const JsonValue& json) {
    auto* frame = PositionFrame::create();
    if (frame) frame->setPosition(Vec2(cut(json, "X", 0), cut(json, "Y", 0)));
    return frame;
}

Frame* XFActionTimeline::readScaleFrame(const JsonValue& json) {
    auto* frame = engine::ScaleFrame::create();
    if (frame) {
        frame->setScaleX(cut(json, "X", 0));
        frame->setScaleY(cut(json, "Y", 0));
    }
    return frame;
}

Frame* XFActionTimeline::readRotationSkewFrame(const JsonValue& json) {
    auto* frame = engine::RotationSkewFrame::create();
    if (frame) {
        frame->setSkewX(cut(json, "X", 0));
        frame->setSkewY(cut(json, "Y", 0));
    }
    return frame;
}

Frame* XFActionTimeline::readColorFrame(const JsonValue& json) {
    auto* frame = engine::ColorFrame::create();
    if (!frame) return nullptr;
    // White stands when "Color" is absent, and a channel missing from the object is read as 255.
    engine::Color3B color(255, 255, 255);
    if (const JsonValue* c = objectMember(json, "Color"))
        color = engine::Color3B(modulo256(c->getInt("R", 255)), modulo256(c->getInt("G", 255)),
                                modulo256(c->getInt("B", 255)));
    frame->setColor(color);
    return frame;
}

Frame* XFActionTimeline::readEventFrame(const JsonValue& json) {
    auto* frame = engine::EventFrame::create();
    if (frame) frame->setEvent(json.getString("Value"));
    return frame;
}

Frame* XFActionTimeline::readTextureFrame(const JsonValue& json) {
    auto* frame = engine::TextureFrame::create();
    if (!frame) return nullptr;
    if (const JsonValue* file = objectMember(json, "TextureFile")) {
        if (file->getString("Type") == "Normal") {
            frame->setTextureName(engine::Files::getInstance().fullPath(file->getString("Path")));
        } else {
            frame->setTextureName(file->getString("Plist"));
        }
    }
    return frame;
}

Frame* XFActionTimeline::readAlphaFrame(const JsonValue& json) {
    auto* frame = engine::AlphaFrame::create();
    if (frame) frame->setAlpha(modulo256(json.getInt("Value", 255)));
    return frame;
}

Frame* XFActionTimeline::readAnchorPointFrame(const JsonValue& json) {
    auto* frame = engine::AnchorPointFrame::create();
    if (frame) frame->setAnchorPoint(Vec2(cut(json, "X", 0), cut(json, "Y", 0)));
    return frame;
}

Frame* XFActionTimeline::readZOrderFrame(const JsonValue& json) {
    auto* frame = engine::ZOrderFrame::create();
    if (frame) frame->setZOrder(json.getInt("Value", 0));
    return frame;
}

Frame* XFActionTimeline::readInnerActionFrame(const JsonValue& json) {
    auto* frame = XFInnerActionFrame::create();
    if (!frame) return nullptr;
    const std::string type = json.getString("InnerActionType");
    using engine::InnerActionFrame;
    // A missing or unknown type falls through to a single frame, so the nested animation plays
    // only when the file names one of the two playing types.
    frame->setInnerActionType(type == "LoopAction"     ? InnerActionFrame::kLoopAction
                              : type == "NoLoopAction" ? InnerActionFrame::kNoLoopAction
                                                       : InnerActionFrame::kSingleFrame);
    frame->setSingleFrameIndex(json.getInt("SingleFrameIndex", 0));
    frame->setEnterWithName(true);
    // The key is looked up exactly as spelled here; with another spelling, files that use this one
    // would fall back to "-- ALL --".
    frame->setAnimationName(json.getString("CurrentAniamtionName", "-- ALL --"));
    return frame;
}

// ------------------------------------------------------------------------------- XFInnerActionFrame

XFInnerActionFrame* XFInnerActionFrame::create() { return engine::createAutoreleased<XFInnerActionFrame>(); }

XFInnerActionFrame* XFInnerActionFrame::clone() const {
    XFInnerActionFrame* copy = create();
    if (!copy) return nullptr;
    copy->setInnerActionType(m_innerActionType);
    copy->setSingleFrameIndex(m_singleFrameIndex);
    copy->setEnterWithName(m_enterWithName);
    // Only the half that the flag selects is copied. m_started is left out as well, since the
    // clone has started no run of its own.
    if (m_enterWithName) {
        copy->setAnimationName(m_animationName);
    } else {
        copy->setStartFrameIndex(m_startFrameIndex);
        copy->setEndFrameIndex(m_endFrameIndex);
    }
    copyCommonPropertiesTo(copy);
    return copy;
}

void XFInnerActionFrame::onEnter(Frame*, int currentIndex) {
    auto* layout = dynamic_cast<XFLayerJson*>(getNode());
    // Playback has to land on the frame exactly: for a frame at 12, an entry with current index 13
    // starts nothing. An unbound timeline, or a node that is not a layout layer, also ends here.
    if (!layout || currentIndex != m_frameIndex) return;
    XFActionTimeline* nestedTemplate = layout->getActionTimeline();
    if (!nestedTemplate) return;

    // One running copy per nested layout and frame: a parent that loops would pile them up.
    if (RefPtr<XFActionTimeline> previous = m_started.lock()) layout->stopAction(previous.get());
    RefPtr<XFActionTimeline> copy = nestedTemplate->clone();
    if (!copy) return;
    copy->setTag(kXFActionTimelineTag);
    layout->runAction(copy.get());
    // This reference is weak: once the copy is gone, lock() gives null on the next entry and there
    // is nothing to stop.
    m_started = copy.get();

    if (m_innerActionType == kSingleFrame) {
        copy->pauseAtFrame(m_singleFrameIndex);
        return;
    }
    // The frame's own start and end also stand when the name has no range in the nested timeline.
    int start = m_startFrameIndex, end = m_endFrameIndex;
    if (m_enterWithName) {
        if (m_animationName == "-- ALL --") {
            start = 0;
            end = copy->getDuration();
        } else if (const engine::FrameRange* range = copy->getRange(m_animationName)) {
            start = range->start;
            end = range->end;
        }
    }
    // The nested run is cut so that it ends with the outer timeline.
    const engine::ActionTimeline* outer = getTimeline() ? getTimeline()->getActionTimeline() : nullptr;
    if (outer) {
        const int outerDuration = outer->getDuration();
        // The sum is negative when the run is longer than what the outer timeline has left. With
        // outer duration 60, this frame at 40 and a range of 10 to 50, it is 60 - 40 - 50 + 10 =
        // -20, so end becomes 10 + 60 - 40 = 30 and 20 frames play.
        if (outerDuration - m_frameIndex - end + start < 0) end = start + outerDuration - m_frameIndex;
    }
    if (m_innerActionType == kNoLoopAction) {
        copy->playFrames(start, end, false);
    } else if (m_innerActionType == kLoopAction) {
        copy->playFrames(start, end, true);
    }
}
