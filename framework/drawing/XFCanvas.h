// XFCanvas: the framework's drawing surface. A framework layer that owns render textures of one
// size and lets an XFPen stamp strokes into them: strokes that follow a finger (its own touch
// listener, or touches a scene builds and hands to doTouchBegan / doTouchMoved / doTouchEnded),
// continuous strokes with an optional temporary texture (temp-only strokes, strokes redrawn
// smoothed at the end, double pens), an undo stack of whole images, clearing, copying and cloning.
//
// Drawing space: the canvas's own node space; (0, 0) is the lower-left pixel of the main texture,
// whose sprite (getCanvasSprite, anchor (0.5, 0.5)) stands at (width / 2, height / 2).
// Queue mode (s_useRenderQueueMode, true unless changed before pens are made): every batch,
// merge, sprite draw, copy and resize executes the renderer's queue before it returns, so the
// textures hold the result at once. clear() alone is queued and lands at the next execution.
// In immediate mode the pens' stamps draw at once; the canvas's own sprite copies still go
// through the queue and are executed at once.
//
// Relies on XFLayer (and XFBase's touch listener), XFPen, engine/render (RenderTexture, Renderer,
// Image, Texture), engine/director (Director's renderer) and XFUtils (seeding, random integers).
// GL thread only; never call it while a frame is being drawn.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/nodes/XFLayer.h"

namespace engine {
class Image;
class RenderTexture;
class Sprite;
class Touch;
}  // namespace engine

class XFPen;

// The event raised with every change of the undo stack.
enum CanvasUndoType {
    kCanvasUndoCleared = 0,
    kCanvasUndoPushed = 1,
    kCanvasUndoUndone = 2,
    kCanvasUndoPushedDroppedOldest = 3,
};

class XFCanvas : public XFLayer {
public:
    using TouchDrawCallback = std::function<void(XFCanvas*, engine::Touch*)>;
    using UndoChangedCallback = std::function<void(XFCanvas*, CanvasUndoType)>;

    static bool s_useRenderQueueMode;
    // Set it before pens are made: stamp sprites choose their program when they are created.
    static void setUseRenderQueueMode(bool queued) { s_useRenderQueueMode = queued; }
    static bool isUseRenderQueueMode() { return s_useRenderQueueMode; }

    // Autoreleased; null when initialisation fails. Without a size the canvas has no render
    // texture and draws nothing until setCanvasSize.
    static XFCanvas* create();
    static XFCanvas* create(int width, int height);
    XFCanvas();
    ~XFCanvas() override;
    // XFLayer's initialisation, then the random generator seeded from the clock.
    bool init() override;

    // ---- size
    // Nothing when unchanged. Otherwise the textures are made again at the new size keeping the
    // picture centred and upright (cut or padded with transparency), the touch rectangle becomes
    // (0, 0, width, height), and the undo stack is emptied (event kCanvasUndoCleared) because its
    // images have the old size. A size the GL cannot make leaves the canvas without textures.
    void setCanvasSize(int width, int height);
    engine::Size getCanvasSize() const { return engine::Size(float(m_width), float(m_height)); }
    engine::RenderTexture* getRender() const { return m_render.get(); }
    // The sprite through which the main texture shows; scenes set its blend function.
    engine::Sprite* getCanvasSprite() const;
    engine::RenderTexture* getTempRender() const { return m_tempRender.get(); }

    // ---- pen (a child at local z 100; the previous one is removed with clean-up)
    void setPen(XFPen* pen);
    XFPen* getPen() const { return m_pen; }

    // ---- drawing from code (need a pen and a size)
    void beginDraw();
    void endDraw();
    void beginDrawWithClear(float r, float g, float b, float a);
    void drawPoint(const engine::Vec2& p);
    void drawLine(const engine::Vec2& from, const engine::Vec2& to);
    void drawBezier(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3);
    void drawSmoothLine(const std::vector<engine::Vec2>& points, float tension);
    // normal false: a stroke that always goes through the temporary texture.
    void beginContinuousLine(bool normal);
    // normal false merges the stroke as drawn, without smoothing, even in temp-only mode.
    void endContinuousLine(bool normal);
    // Places the sprite and draws it into the main texture at once.
    void drawSprite(engine::Node* sprite, const engine::Vec2& position);
    // Open and close the main texture for callers that visit nodes into it themselves (the
    // queue is executed at the close; the flag has no effect).
    void beginRenderVisit();
    void endRenderVisit(bool unused);

    // ---- clearing (channels 0..1)
    void clear(float r, float g, float b, float a);
    void setRandomCanvasColorArray(const std::vector<engine::Color3B>& colors) { m_randomColors = colors; }
    void clearWithRandomColor();

    // ---- touch drawing
    void setTouchDrawEnabled(bool enabled, bool tempOnly, bool smooth, bool noMoveDraw);
    bool isTouchDrawEnabled() const { return m_touchDrawEnabled; }
    bool isTouchDrawTempOnly() const { return m_tempOnly; }
    bool isTouchDrawSmooth() const { return m_smooth; }
    bool isTouchDrawNoMoveDraw() const { return m_noMoveDraw; }
    void setTouchDrawOffset(const engine::Vec2& offset, bool inNodeSpace);
    const engine::Vec2& getTouchDrawOffset() const { return m_touchOffset; }
    void setTouchDrawFlipY(bool flip) { m_flipY = flip; }
    bool isTouchDrawFlipY() const { return m_flipY; }
    void setTouchDrawOutside(bool outside) { m_touchOutside = outside; }
    bool isTouchDrawOutside() const { return m_touchOutside; }
    using XFBase::setCustomizeTouchRect;
    // The area of the drawing space in which the own listener accepts a touch.
    void setCustomizeTouchRect(const engine::Rect& rect) { m_touchRect = rect; }
    const engine::Rect& getTouchDrawRect() const { return m_touchRect; }

    // The stroke steps; any engine touch will do (never tested against the touch rectangle).
    // Without a pen they do nothing.
    void doTouchBegan(engine::Touch* touch);
    void doTouchMoved(engine::Touch* touch);
    void doTouchEnded(engine::Touch* touch);
    bool isTouchDrawing() const { return m_touchDrawing; }
    const std::vector<engine::Vec2>& getTouchDrawPoints() const { return m_touchPoints; }
    const std::vector<engine::Vec2>& getTouchDrawSmoothPoints() const { return m_smoothPoints; }
    // The drawing-space point of a touch (offset and flip applied).
    engine::Vec2 getTouchDrawPoint(engine::Touch* touch) const;

    void setOnTouchDrawBegan(TouchDrawCallback cb) { m_onBegan = std::move(cb); }
    void setOnTouchDrawBeganAfter(TouchDrawCallback cb) { m_onBeganAfter = std::move(cb); }
    void setOnTouchDrawing(TouchDrawCallback cb) { m_onDrawing = std::move(cb); }
    void setOnTouchDrawEnd(TouchDrawCallback cb) { m_onEnded = std::move(cb); }

    // ---- undo (a stack of whole pictures, pushed at every stroke begin while on)
    // Off releases the stack. On with a list: the list becomes the stack. On without one: the
    // stack is emptied (no event) or made. maximum should be at least 1 while on (a push then
    // keeps at most one image).
    void setEnableUndo(bool on, int maximum, const std::vector<engine::RefPtr<engine::Image>>* images = nullptr);
    bool isEnableUndo() const { return m_undoOn; }
    bool isUndoAble() const { return m_undoOn && !m_undoImages.empty(); }
    int getUndoSize() const { return m_undoOn ? static_cast<int>(m_undoImages.size()) : 0; }
    int getUndoMaximum() const { return m_undoMaximum; }
    // Restores the newest image; false (nothing changes) when off or empty.
    bool undo();
    void clearUndo(bool notify);
    void releaseUndoTextures();
    void setOnUndoChanged(UndoChangedCallback cb) { m_onUndoChanged = std::move(cb); }
    virtual void doEventUndoChanged(CanvasUndoType type);

    // ---- images and copies
    // A new image of the main texture, top row first (autoreleased: retain it to keep it); null
    // without a texture or when the read fails.
    engine::Image* getCanvasImageNew();
    // Reads the main texture (bottom row first) into an image of the canvas's size or smaller;
    // false without a texture or for an empty image.
    bool readCanvasImage(engine::Image* image);
    // Copies the picture into `other` (cleared first) and gives it a clone of the pen (or none).
    void cloneTo(XFCanvas* other);
    XFBase* clone(bool withCallbacks, bool clonePlainNodes) override;

    // The key points of a stroke for the smoothed redraw: the first and last points and one
    // corner for every run that turns by more than 5 degrees over more than 10 units.
    static void computeBezierCurveKeyPoint(const std::vector<engine::Vec2>& points,
                                           std::vector<engine::Vec2>& keyPoints);

    // ---- own touch listener (one-by-one, added on enter)
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    void onEnter() override;
    void onExit() override;

protected:
    // A render texture of the canvas size with its sprite placed as a child at `localZ`.
    engine::RefPtr<engine::RenderTexture> makeRender(int localZ, bool visible);
    void removeRender(engine::RefPtr<engine::RenderTexture>& render);
    void recreateTempRender();
    void recreatePenRender();
    // Begin and end with the queue mode rule; clear likewise.
    void openRender(engine::RenderTexture* render);
    void closeRender(engine::RenderTexture* render);
    void clearRender(engine::RenderTexture* render, float r, float g, float b, float a);
    // Draws the nodes (parentless visits) into the render texture and executes the queue.
    void drawNodesInto(engine::RenderTexture* render, std::initializer_list<engine::Node*> nodes);
    void executeQueue();
    void pushUndo();
    bool tempShown() const;

    int m_width = 0, m_height = 0;
    engine::Vec2 m_lastPoint;
    engine::RefPtr<engine::RenderTexture> m_render;
    engine::RefPtr<engine::RenderTexture> m_tempRender;
    engine::RefPtr<engine::RenderTexture> m_penRenderA, m_penRenderB;
    XFPen* m_pen = nullptr;  // child
    std::vector<engine::RenderTexture*> m_openTargets;

    bool m_touchDrawing = false;
    bool m_touchDrawEnabled = false;
    bool m_tempOnly = false;
    bool m_smooth = false;
    bool m_noMoveDraw = false;
    bool m_touchOutside = false;
    engine::Rect m_touchRect;
    engine::Vec2 m_touchOffset;
    bool m_offsetInNodeSpace = true;
    bool m_flipY = false;
    std::vector<engine::Color3B> m_randomColors;
    TouchDrawCallback m_onBegan, m_onBeganAfter, m_onDrawing, m_onEnded;
    bool m_undoOn = false;
    std::vector<engine::RefPtr<engine::Image>> m_undoImages;
    int m_undoMaximum = 0;
    UndoChangedCallback m_onUndoChanged;
    std::vector<engine::Vec2> m_touchPoints;
    std::vector<engine::Vec2> m_smoothPoints;
};
