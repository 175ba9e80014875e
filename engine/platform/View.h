// The view: the frame (the screen's pixels), the design resolution and its policy, the scales
// and viewport that follow from them, conversions from window pixels to design units, and the
// touches and keys the host feeds in, forwarded to the director's event dispatcher. GL backends
// (headless EGL, SDL2 window) derive from it; this class itself makes no GL call.
// Relies on base/, events/ (Touch, KeyCode, EventDispatcher) and director/ (the dispatcher).
// GL thread only.
//
// Policies, with scale = pixels per design unit:
//   FixedHeight: scale = frame height / design height; window width = frame width / scale;
//                viewport = the frame; visible size = window size; visible origin (0, 0).
//   NoBorder:    scale = the larger of the two ratios; window size = design size;
//                visible size = frame / scale; visible origin = (window - visible) / 2;
//                viewport = the design size in pixels, centred on the frame (it may exceed it).
#pragma once

#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace engine {

enum class ResolutionPolicy { FixedHeight, NoBorder };

// The pixel rectangle snapped to the pixel grid for GL (viewport, scissor): each of its four
// edges moves to the nearest pixel boundary, so a fractional origin (a centred area larger than
// the frame) is not cut toward zero and the far edge stays where the policy puts it. Writes x, y,
// width, height.
void snapToPixels(const Rect& pixels, int out[4]);

class View : public Ref {
public:
    // A frame of zero or negative size: null (one log line).
    static View* create(const Size& framePixels);
    View() = default;
    ~View() override;
    bool init(const Size& framePixels);

    // The shell's pick: FixedHeight when the long side over the short side exceeds 16/9.
    static ResolutionPolicy policyForFrame(const Size& framePixels);

    // Re-applies the policy. A zero or negative size is refused (log).
    void setFrameSize(const Size& framePixels);
    const Size& getFrameSize() const { return m_frameSize; }
    // Until set, the design size is the frame size (no-border, scale 1). Zero or negative sizes
    // are refused (log).
    void setDesignResolutionSize(const Size& design, ResolutionPolicy policy);
    // As set (not widened by fixed-height; see getWindowSize).
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // The design area in pixels, origin bottom-left.
    const Rect& getViewportRect() const { return m_viewport; }
    // The size scenes work in (design units).
    Size getWindowSize() const { return m_windowSize; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Sets the GL viewport from design units; answers the pixel rectangle (bottom-left origin).
    Rect setViewport(float x, float y, float width, float height);
    // The pixel rectangle of the last setViewport (the viewport rectangle until then).
    const Rect& getCurrentViewport() const { return m_currentViewport; }

    // Window pixels (top-left origin, y down) to design units, and back.
    Vec2 convertToDesign(const Vec2& windowPixels) const;
    Vec2 convertToWindowPixels(const Vec2& design) const;

    // ---- input from the host (pixel points, top-left origin) ----
    // ids and points pair up; extra entries of the longer list are ignored. A began id that is
    // already down, or a moved/ended/cancelled id that is not, is skipped. Each call makes at
    // most one dispatch.
    void handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    void handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& pixels);
    // The touches down now, in the order they went down (valid until the next input call).
    std::vector<Touch*> touchesDown() const;
    // A key press (pressed) or release.
    void handleKey(KeyCode code, bool pressed);

protected:
    // GL backends apply the pixel rectangle here.
    virtual void applyViewport(const Rect& pixels) { (void)pixels; }

private:
    void updateDesignResolution();
    void handleTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& pixels);

    Size m_frameSize;
    Size m_designSize;
    Size m_windowSize;
    ResolutionPolicy m_policy = ResolutionPolicy::NoBorder;
    float m_scaleX = 1, m_scaleY = 1;
    Rect m_viewport;
    Rect m_currentViewport;

    std::vector<RefPtr<Touch>> m_touchesDown;  // in touch-down order
};

}  // namespace engine
