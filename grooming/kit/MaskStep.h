// MaskStep: an erase step (a layer of fur, dirt or a stain disappears where the tool passes) or a
// paint step (a colour or pattern appears where it passes). The set-up draws the target into a
// render texture of its bounding box, shown in the target's place, and puts a hidden canvas with
// the hard brush over it; every move of the working point adds to the canvas stroke and renders
// it into the texture at once. Pixels are counted only by `progress` (the once-a-second check
// and the release), never per move.
//   erase: the canvas sprite blends (GL_ZERO, GL_ONE_MINUS_SRC_ALPHA), so strokes cut the
//          picture out of the texture; progress = 1 - remaining / initial;
//   paint: the canvas, then the region sprite masked by the strokes (MaskRenderUtils);
//          progress = painted / initial.
// A count that cannot be read (-1) or an initial count of 0 gives progress -1, which never
// finishes a step; the first such measurement of a step writes one log line.
// Relies on framework/drawing (XFCanvas, XFPen), framework/nodes (XFSprite) and scene/mask.
// GL thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/Touch.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class Node;
}  // namespace engine
class XFCanvas;
class XFSprite;

class MaskStep {
public:
    enum class Kind { Erase, Paint };
    static constexpr const char* kBrush = "pen/solid_brush.png";

    // Builds the texture and the canvas for the target (in the target's parent, at its z plus
    // `zRaise`) and hides the target. A pen size of 0 keeps the pen's own size. False (nothing
    // built) for a target without a parent or with a box below one pixel.
    bool setUp(Kind kind, XFSprite* target, float penSize, int zRaise = 0);
    bool isSetUp() const { return m_texture != nullptr; }

    // A stroke of the working point at a world position. `move` begins a stroke when none is
    // drawing. With a travel above 0 a segment is only added once the point has moved that far
    // from the last one.
    void begin(const engine::Vec2& world);
    void move(const engine::Vec2& world);
    // Ends the stroke; with `beginInstead` a new stroke starts there instead (some tools do).
    void end(const engine::Vec2& world, bool beginInstead = false);
    void setSegmentTravel(float points) { m_travel = points; }
    // Paint steps whose colour is picked while painting (one brush of several): the strokes
    // reveal `source` from now on instead of the target (null: the target again). The source
    // lies over the target's box; the initial count stays the target's.
    void setPaintSource(XFSprite* source) { m_source = source; }
    // Starts the step afresh: the texture and the canvas cleared to transparent, no stroke.
    void clear();
    // As clear, then an erase step's target is drawn into the texture again (as set up).
    void reset();

    // The step's progress, or -1 when it cannot be measured (see above).
    float progress();
    // One measurement (one read-back of the texture).
    bool reached(float threshold) {
        const float value = progress();
        return value >= 0 && value >= threshold;
    }
    // The progress of regions worked together by one tool: their summed counts over their summed
    // initial counts (-1 as above when one of them cannot be read or the sum is 0).
    static float progressOf(const std::vector<MaskStep*>& regions);
    // The non-transparent pixels of the texture now (-1 when unreadable or not set up).
    int count() const;

    Kind kind() const { return m_kind; }
    XFSprite* target() const { return m_target; }
    engine::RenderTexture* texture() const { return m_texture.get(); }
    // The sprite that shows the texture in the target's place.
    engine::Node* textureSprite() const;
    XFCanvas* canvas() const { return m_canvas; }
    const engine::Rect& rect() const { return m_rect; }
    int initialCount() const { return m_initial; }

private:
    engine::Touch* touchAt(const engine::Vec2& world);
    void render();

    Kind m_kind = Kind::Erase;
    XFSprite* m_target = nullptr;
    XFSprite* m_source = nullptr;
    engine::RefPtr<engine::RenderTexture> m_texture;
    XFCanvas* m_canvas = nullptr;
    engine::Rect m_rect;
    int m_initial = 0;
    float m_travel = 0;
    engine::Vec2 m_lastPoint;
    bool m_loggedUnmeasurable = false;
    engine::RefPtr<engine::Touch> m_touch;
};
