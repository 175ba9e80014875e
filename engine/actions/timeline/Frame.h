// Key frames of editor timelines: one kind per animated property (visibility, position, scale,
// rotation skews, colour, event, texture, opacity, anchor point, local z-order, nested animation).
// A frame sits in one Timeline and changes that timeline's bound node. The timeline calls
// onEnter(next, currentIndex) when playback moves into the frame and, while the frame holds the
// current frame and has its tween flag set, apply(eased percent) towards the next frame.
// Relies on actions/Tween.h (the shared tween function) and the Node interface. GL thread only.
//
// Ownership: a Timeline retains its frames; a frame knows its timeline without retaining it (the
// link is cleared when the frame leaves the timeline). Every create answers an autoreleased frame.
// A frame whose timeline has no bound node (or none at all) does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;
class Timeline;

class Frame : public Ref {
public:
    // A fresh copy with the same values and common properties, in no timeline (autoreleased).
    virtual Frame* clone() const = 0;

    // Playback moved into this frame. `next` is the frame after it in its timeline (null for the
    // last one); `currentIndex` is the integer frame playback is at, which may lie past this
    // frame's own index when a step skipped frames. Property frames set their own value here and
    // note the change towards `next` for apply().
    virtual void onEnter(Frame* next, int currentIndex);
    // Sets the value at `percent` (already eased) of the way to the next frame noted at onEnter;
    // 0 is this frame's own value. Frames that act only when entered ignore it.
    virtual void apply(float percent);

    int getFrameIndex() const { return m_frameIndex; }
    void setFrameIndex(int index) { m_frameIndex = index; }
    // On by default: the value moves towards the next frame; off: the value holds.
    bool isTween() const { return m_tween; }
    void setTween(bool tween) { m_tween = tween; }
    // A tween number as tweenTo() reads it (0 linear, -1 custom Bezier from the easing numbers).
    int getTweenType() const { return m_tweenType; }
    void setTweenType(int type) { m_tweenType = type; }
    // X1, Y1, X2, Y2, ... for the custom Bezier.
    const std::vector<float>& getEasingParams() const { return m_easingParams; }
    void setEasingParams(const std::vector<float>& params) { m_easingParams = params; }
    // The linear progress `percent` through this frame's tween curve.
    float tweenPercent(float percent) const;

    Timeline* getTimeline() const { return m_timeline; }
    // Used by Timeline::addFrame and removeFrame.
    void setTimeline(Timeline* timeline) { m_timeline = timeline; }
    // The node the timeline drives, or null.
    Node* getNode() const;

protected:
    // Copies index, tween flag, tween type and easing numbers into `copy` (for clone overrides).
    void copyCommonPropertiesTo(Frame* copy) const;

    Timeline* m_timeline = nullptr;  // not retained
    int m_frameIndex = 0;
    bool m_tween = true;
    int m_tweenType = 0;
    std::vector<float> m_easingParams;
};

class VisibleFrame : public Frame {
public:
    static VisibleFrame* create();
    bool init() { return true; }
    VisibleFrame* clone() const override;
    void onEnter(Frame* next, int currentIndex) override;

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

protected:
    bool m_visible = true;
};

class PositionFrame : public Frame {
public:
    static PositionFrame* create();
    bool init() { return true; }
    PositionFrame* clone() const override;
    void onEnter(Frame* next, int currentIndex) override;
    void apply(float percent) override;

    const Vec2& getPosition() const { return m_position; }
    void setPosition(const Vec2& position) { m_position = position; }

protected:
    Vec2 m_position;
    Vec2 m_between;
};

class ScaleFrame : public Frame {
public:
    static ScaleFrame* create();
    bool init() { return true; }
    ScaleFrame* clone() const override;
    void onEnter(Frame* next, int currentIndex) override;
    void apply(float percent) override;

    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setScaleX(float scale) { m_scaleX = scale; }
    void setScaleY(float scale) { m_scaleY = scale; }
    void setScale(float scale) { m_scaleX = m_scaleY = scale; }

protected:
    float m_scaleX = 1, m_scaleY = 1;
    float m_betweenX = 0, m_betweenY = 0;
};

// Rotation skews x and y, in degrees.
class RotationSkewFrame : public Frame {
public:
    static RotationSkewFrame* create();
    bool init() { return true; }
    RotationSkewFrame* clone() const override;
    void onEnter(Frame* next, int currentIndex) override;
    void apply(float percent) override;

    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }
    void setSkewX(float degrees) { m_skewX = degrees; }
    void setSkewY(float degrees) { m_skewY = degrees; }

protected:
    float m_skewX = 0, m_skewY = 0;
    float m_betweenX = 0, m_betweenY = 0;
};

// The node colour and, once setAlpha was called, its opacity too. A colour frame without an
// alpha of its own leaves the opacity to an opacity timeline of the same node.
class ColorFrame : public Frame {
public:
    static ColorFrame* create();
    bool init() { return true; }
    ColorFrame* clone() const override;
    void onEnter(Frame* next, int currentIndex) override;
    void apply(float percent) override;

    const Color3B& getColor() const { return m_color; }
    void setColor(const Color3B& color) { m_color = color; }
    uint8_t getAlpha() const { return m_alpha; }
    void setAlpha(uint8_t alpha);
    bool hasAlpha() const { return m_hasAlpha; }

protected:
    Color3B m_color;
    uint8_t m_alpha = 255;
    bool m_hasAlpha = false;
    float m_betweenR = 0, m_betweenG = 0, m_betweenB = 0, m_betweenA = 0;
};

// Hands its event name to the owning action timeline's frame-event callback when entered.
class EventFrame : public Frame {
public:
    static EventFrame* create();
    bool init() { return true; }
    EventFrame* clone() const override;
    void onEnter(Frame* next, int currentIndex) override;

    const std::string& getEvent() const { return m_event; }
    void setEvent(const std::string& event) { m_event = event; }

protected:
    std::string m_event;
};

// Gives the node a new image when entered: `textureName` is an image file path or a sprite-frame
// name. Node kinds that show images install the setter that does it; without one the frame does
// nothing.
class TextureFrame : public Frame {
public:
    using TextureSetter = std::function<void(Node* node, const std::string& textureName)>;
    // Installs (or, with an empty function, removes) the setter every texture frame calls.
    static void setTextureSetter(TextureSetter setter);

    static TextureFrame* create();
    bool init() { return true; }
    TextureFrame* clone() const override;
    void onEnter(Frame* next, int currentIndex) override;

    const std::string& getTextureName() const { return m_textureName; }
    void setTextureName(const std::string& name) { m_textureName = name; }

protected:
    std::string m_textureName;
};

class AlphaFrame : public Frame {
public:
    static AlphaFrame* create();
    bool init() { return true; }
    AlphaFrame* clone() const override;
    void onEnter(Frame* next, int currentIndex) override;
    void apply(float percent) override;

    uint8_t getAlpha() const { return m_alpha; }
    void setAlpha(uint8_t alpha) { m_alpha = alpha; }

protected:
    uint8_t m_alpha = 255;
    float m_between = 0;
};

class AnchorPointFrame : public Frame {
public:
    static AnchorPointFrame* create();
    bool init() { return true; }
    AnchorPointFrame* clone() const override;
    void onEnter(Frame* next, int currentIndex) override;
    void apply(float percent) override;

    const Vec2& getAnchorPoint() const { return m_anchor; }
    void setAnchorPoint(const Vec2& anchor) { m_anchor = anchor; }

protected:
    Vec2 m_anchor;
    Vec2 m_between;
};

// Sets the node's local z-order when entered.
class ZOrderFrame : public Frame {
public:
    static ZOrderFrame* create();
    bool init() { return true; }
    ZOrderFrame* clone() const override;
    void onEnter(Frame* next, int currentIndex) override;

    int getZOrder() const { return m_zOrder; }
    void setZOrder(int z) { m_zOrder = z; }

protected:
    int m_zOrder = 0;
};

// Starts an animation of a nested layout when entered. The engine keeps the data; the layout
// framework derives from this frame and overrides onEnter (and clone) to do the starting, so the
// base onEnter does nothing.
class InnerActionFrame : public Frame {
public:
    enum InnerActionType { kLoopAction = 0, kNoLoopAction = 1, kSingleFrame = 2 };

    static InnerActionFrame* create();
    bool init() { return true; }
    InnerActionFrame* clone() const override;

    int getInnerActionType() const { return m_innerActionType; }
    void setInnerActionType(int type) { m_innerActionType = type; }
    int getSingleFrameIndex() const { return m_singleFrameIndex; }
    void setSingleFrameIndex(int index) { m_singleFrameIndex = index; }
    int getStartFrameIndex() const { return m_startFrameIndex; }
    void setStartFrameIndex(int index) { m_startFrameIndex = index; }
    int getEndFrameIndex() const { return m_endFrameIndex; }
    void setEndFrameIndex(int index) { m_endFrameIndex = index; }
    // Whether the range comes from the animation name (files always say so) or from start and end.
    bool isEnterWithName() const { return m_enterWithName; }
    void setEnterWithName(bool withName) { m_enterWithName = withName; }
    const std::string& getAnimationName() const { return m_animationName; }
    void setAnimationName(const std::string& name) { m_animationName = name; }

protected:
    int m_innerActionType = kLoopAction;
    int m_singleFrameIndex = 0;
    int m_startFrameIndex = 0;
    int m_endFrameIndex = 0;
    bool m_enterWithName = false;
    std::string m_animationName;
};

}  // namespace engine
