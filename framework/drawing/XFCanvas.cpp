/*
 * Strokes, sprites and picture copies end up in one render texture, m_render, whose sprite is a
 * child of the canvas. A stroke runs beginContinuousLine, then beginDraw, pen calls and endDraw as
 * often as needed, then endContinuousLine; the doTouch steps drive this same sequence from
 * touches. Depending on the pen and the stroke flags, a batch draws into m_render, into the
 * temporary texture above it, or into two pen textures that endDraw composes into the temporary
 * one. endContinuousLine then merges or drops the temporary picture. m_openTargets carries the
 * choice made by beginDraw to its endDraw, so the two calls must pair up.
 */
#include "framework/drawing/XFCanvas.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"
#include "framework/drawing/XFDirection.h"
#include "framework/drawing/XFPen.h"
#include "framework/reset/GameReset.h"

using engine::Image;
using engine::Node;
using engine::RefPtr;
using engine::RenderTexture;
using engine::Touch;
using engine::Vec2;

namespace {

using xfdrawing::directionDegrees;

// The difference of two directions folded into [0, 180].
double directionDifference(double a, double b) {
    double d = std::fabs(a - b);
    // Takes the short way round: 350 and 10 differ by 340, which folds to 20. Holds for inputs no
    // more than 360 apart.
    if (d > 180.0) d = 360.0 - d;
    return d;
}

}  // namespace

bool XFCanvas::s_useRenderQueueMode = true;

namespace {
// The constant exists for its initialiser, which hands game_reset a function that puts queue mode
// back to true.
const bool s_reset = game_reset::add(game_reset::kFramework, "XFCanvas", [] { XFCanvas::s_useRenderQueueMode = true; });
}  // namespace

XFCanvas* XFCanvas::create() { return engine::createAutoreleased<XFCanvas>(); }

XFCanvas* XFCanvas::create(int width, int height) {
    XFCanvas* canvas = create();
    // A size of 0 x 0 equals the initial members, so setCanvasSize returns at once and the canvas
    // stays without a texture.
    if (canvas) canvas->setCanvasSize(width, height);
    return canvas;
}

XFCanvas::XFCanvas() = default;

XFCanvas::~XFCanvas() = default;

bool XFCanvas::init() {
    if (!XFLayer::init()) return false;
    XFUtils::randomize();
    return true;
}

// ------------------------------------------------------------------------------- textures

engine::Sprite* XFCanvas::getCanvasSprite() const { return m_render ? m_render->sprite() : nullptr; }

// Returns null when the texture cannot be made, so the members filled from here may be null and
// are tested before use. The sprite becomes a child, which is why removeRender has to detach it as
// well as drop the reference.
RefPtr<RenderTexture> XFCanvas::makeRender(int localZ, bool visible) {
    RefPtr<RenderTexture> render = RenderTexture::create(m_width, m_height);
    if (!render) return render;
    render->texture()->setSmooth(true);
    engine::Sprite* sprite = render->sprite();
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setIgnoreAnchorPointForPosition(false);
    sprite->setPosition(float(m_width / 2), float(m_height / 2));
    sprite->setVisible(visible);
    addChild(sprite, localZ);
    return render;
}

// Takes the member itself by reference so that it can null it. The parent test leaves a sprite
// alone that has been moved to another node.
void XFCanvas::removeRender(RefPtr<RenderTexture>& render) {
    if (!render) return;
    if (engine::Sprite* sprite = render->sprite()) {
        if (sprite->getParent() == this) removeChild(sprite, true);
    }
    render = nullptr;
}

void XFCanvas::recreateTempRender() {
    removeRender(m_tempRender);
    // Local z 10 puts strokes in progress above the picture (0) and below the pen textures (98,
    // 99) and the pen (100).
    m_tempRender = makeRender(10, false);
}

void XFCanvas::recreatePenRender() {
    removeRender(m_penRenderA);
    removeRender(m_penRenderB);
    m_penRenderA = makeRender(98, false);
    m_penRenderB = makeRender(99, false);
}

// The visibility of the temporary sprite doubles as the stroke state: beginContinuousLine turns it
// on, and endContinuousLine reads it to decide whether there is something to merge.
bool XFCanvas::tempShown() const { return m_tempRender && m_tempRender->sprite()->isVisible(); }

void XFCanvas::setCanvasSize(int width, int height) {
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    m_touchRect = engine::Rect(0, 0, float(width), float(height));
    setContentSize(engine::Size(float(width), float(height)));
    // Images of the old size cannot be written back into the new texture.
    if (m_undoOn && !m_undoImages.empty()) clearUndo(true);

    // This reference keeps the old pixels alive while removeRender drops the texture's owner;
    // without it there would be nothing left to copy from.
    RefPtr<engine::Texture> old = m_render ? m_render->texture() : nullptr;
    removeRender(m_render);
    m_render = makeRender(0, true);
    if (m_render && old) {
        engine::Sprite* copy = engine::Sprite::createWithTexture(old.get());
        if (copy) {
            // The old texture is in GL row order: mirrored it shows upright.
            copy->setFlippedY(true);
            // Centre on centre, with no scaling. Going from 100 to 200 wide, the copy stands at
            // 100 and covers 50 to 150; going from 200 to 100, it covers -50 to 150 and loses 50
            // on each side.
            copy->setPosition(float(width) / 2, float(height) / 2);
            drawNodesInto(m_render.get(), {copy});
        }
    }
    if (m_tempRender) recreateTempRender();
}

void XFCanvas::openRender(RenderTexture* render) {
    render->setQueueRenderMode(s_useRenderQueueMode);
    render->begin();
}

void XFCanvas::closeRender(RenderTexture* render) {
    render->end();
    // Queue mode is the resting state of a render texture; the static flag applies only between
    // openRender and closeRender, or during a clear.
    render->setQueueRenderMode(true);
}

void XFCanvas::clearRender(RenderTexture* render, float r, float g, float b, float a) {
    // Callers pass textures that may not exist, so null is simply ignored.
    if (!render) return;
    // At once in immediate mode, after what is queued; queued otherwise.
    if (!s_useRenderQueueMode) executeQueue();
    render->setQueueRenderMode(s_useRenderQueueMode);
    render->clear(r, g, b, a);
    render->setQueueRenderMode(true);
}

void XFCanvas::executeQueue() {
    if (engine::Director* director = engine::Director::peekInstance()) {
        if (engine::Renderer* renderer = director->getRenderer()) renderer->render();
    }
}

void XFCanvas::drawNodesInto(RenderTexture* render, std::initializer_list<Node*> nodes) {
    if (!render) return;
    // Sprite copies are queued drawing in either mode.
    render->setQueueRenderMode(true);
    render->begin();
    for (Node* node : nodes) {
        // endDraw passes null for a pen texture that does not exist.
        if (node) node->visit();
    }
    render->end();
    // The queue has to run before the return because callers change the nodes straight afterwards:
    // endContinuousLine hides the temporary sprite, and endDraw hides both pen sprites.
    executeQueue();
}

// ------------------------------------------------------------------------------- pen

void XFCanvas::setPen(XFPen* pen) {
    // Without this test, setting the current pen again would remove it first, which could release
    // its last reference before it is added back.
    if (pen == m_pen) return;
    if (m_pen) removeChild(m_pen, true);
    m_pen = pen;
    if (pen) addChild(pen, 100);
}

// ------------------------------------------------------------------------------- drawing

void XFCanvas::beginDraw() {
    if (!m_pen) return;
    if (m_pen->isDoublePen() && m_pen->isDrawContinuousLine()) {
        // The pens open their own textures.
        if (m_penRenderA) m_penRenderA->sprite()->setVisible(true);
        if (m_penRenderB) m_penRenderB->sprite()->setVisible(true);
        // The null entry tells endDraw that no texture was opened here and that the two pen
        // textures must be composed.
        m_openTargets.push_back(nullptr);
        return;
    }
    // The temporary texture is chosen only while the pen is inside a continuous line; single
    // points and lines drawn from code go straight to the main texture, whatever the flags.
    RenderTexture* target =
        ((m_tempOnly || m_smooth) && m_pen->isDrawContinuousLine() && m_tempRender) ? m_tempRender.get() : m_render.get();
    if (target) openRender(target);
    m_openTargets.push_back(target);
}

void XFCanvas::endDraw() {
    if (!m_pen) return;
    RenderTexture* target = nullptr;
    bool composed = false;
    if (!m_openTargets.empty()) {
        target = m_openTargets.back();
        m_openTargets.pop_back();
        composed = target == nullptr;
    }
    if (composed) {
        if (m_tempRender) {
            // The pen textures gather the whole stroke, while the temporary one is rebuilt from
            // them after each batch. Without the clear, translucent strokes would be laid over
            // themselves again and grow denser with every move.
            clearRender(m_tempRender.get(), 0, 0, 0, 0);
            engine::Sprite* a = m_penRenderA ? m_penRenderA->sprite() : nullptr;
            engine::Sprite* b = m_penRenderB ? m_penRenderB->sprite() : nullptr;
            drawNodesInto(m_tempRender.get(), {a, b});
        }
        // They were made visible in beginDraw so that visiting them draws; hidden again, only
        // their composition shows on screen.
        if (m_penRenderA) m_penRenderA->sprite()->setVisible(false);
        if (m_penRenderB) m_penRenderB->sprite()->setVisible(false);
    } else if (target) {
        closeRender(target);
    }
    if (s_useRenderQueueMode) {
        executeQueue();
        // The indexes start over only after the queue has run. The second pen of a double pen
        // counts for itself, so it needs its own reset.
        m_pen->resetBatchIndex();
        if (auto* twin = dynamic_cast<XFPenDouble*>(m_pen)) twin->getSecondPen()->resetBatchIndex();
    }
}

void XFCanvas::beginDrawWithClear(float r, float g, float b, float a) {
    // The clear goes to the main texture even when the batch then opens the temporary one, and it
    // comes before any texture is opened.
    clear(r, g, b, a);
    beginDraw();
}

void XFCanvas::drawPoint(const Vec2& p) {
    if (m_pen) m_pen->drawLine(p, p);
}

void XFCanvas::drawLine(const Vec2& from, const Vec2& to) {
    if (m_pen) m_pen->drawLine(from, to);
}

void XFCanvas::drawBezier(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3) {
    if (m_pen) m_pen->drawBezier(p0, p1, p2, p3);
}

void XFCanvas::drawSmoothLine(const std::vector<Vec2>& points, float tension) {
    if (m_pen) m_pen->drawSmoothLine(points, tension);
}

void XFCanvas::beginContinuousLine(bool normal) {
    if (!m_pen) return;
    const bool twin = m_pen->isDoublePen();
    if (twin) {
        if (!m_penRenderA || !m_penRenderB) recreatePenRender();
        clearRender(m_penRenderA.get(), 0, 0, 0, 0);
        clearRender(m_penRenderB.get(), 0, 0, 0, 0);
        // The cast relies on isDoublePen being true only for an XFPenDouble.
        static_cast<XFPenDouble*>(m_pen)->setPenRender(m_penRenderA.get(), m_penRenderB.get());
    }
    // A double pen needs the temporary texture whatever the flags, because endDraw composes its
    // two halves there.
    if (twin || !normal || m_tempOnly || m_smooth) {
        if (!m_tempRender) m_tempRender = makeRender(10, false);
        clearRender(m_tempRender.get(), 0, 0, 0, 0);
        if (m_tempRender) m_tempRender->sprite()->setVisible(true);
    }
    // Has to come before the first beginDraw of the stroke, which asks the pen whether a
    // continuous line is running.
    m_pen->beginDrawContinuousLine();
}

void XFCanvas::endContinuousLine(bool normal) {
    if (!m_pen) return;
    const bool twin = m_pen->isDoublePen();
    if (tempShown()) {
        // The smoothed redraw replaces the raw stroke. It relies on doTouchBegan having backed up
        // the pen colour and on the doTouch steps having filled m_touchPoints, since nothing else
        // does either.
        if (normal && m_smooth && !m_tempOnly) {
            m_pen->restorePenColor();
            computeBezierCurveKeyPoint(m_touchPoints, m_smoothPoints);
            // Ending and restarting the line lets the redraw begin as a new stroke instead of
            // continuing from the last raw point.
            m_pen->endDrawContinuousLine();
            m_pen->beginDrawContinuousLine();
            if (twin) {
                clearRender(m_penRenderA.get(), 0, 0, 0, 0);
                clearRender(m_penRenderB.get(), 0, 0, 0, 0);
            }
            clearRender(m_tempRender.get(), 0, 0, 0, 0);
            beginDraw();
            m_pen->drawSmoothLine(m_smoothPoints, 0);
            endDraw();
        }
        // A temp-only stroke ended normally is never merged: it vanishes with the temporary sprite
        // and the main picture stays as it was.
        if (!(normal && m_tempOnly)) drawNodesInto(m_render.get(), {m_tempRender->sprite()});
        m_tempRender->sprite()->setVisible(false);
    }
    const bool autoRotate = m_pen->isPenAutoRotate();
    // An auto-rotating pen gets an open batch around its end call, so that whatever it stamps
    // there has a target. The flag is read once so that both calls agree.
    if (autoRotate) beginDraw();
    m_pen->endDrawContinuousLine();
    if (autoRotate) endDraw();
    if (twin) static_cast<XFPenDouble*>(m_pen)->setPenRender(nullptr, nullptr);
}

void XFCanvas::drawSprite(Node* sprite, const Vec2& position) {
    if (!sprite || !m_render) return;
    // The node keeps this position after the call.
    sprite->setPosition(position);
    drawNodesInto(m_render.get(), {sprite});
}

void XFCanvas::beginRenderVisit() {
    if (m_render) openRender(m_render.get());
}

void XFCanvas::endRenderVisit(bool unused) {
    (void)unused;
    if (!m_render) return;
    closeRender(m_render.get());
    if (s_useRenderQueueMode) executeQueue();
}

// ------------------------------------------------------------------------------- clearing

void XFCanvas::clear(float r, float g, float b, float a) { clearRender(m_render.get(), r, g, b, a); }

void XFCanvas::clearWithRandomColor() {
    if (!m_randomColors.empty()) {
        const engine::Color3B& c = m_randomColors[XFUtils::randomInt(static_cast<int>(m_randomColors.size()))];
        clear(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1);
        return;
    }
    // lrand48 yields 0 to 2^31 - 1, so the product lies in 0 to 1. The top value 2147483647 rounds
    // up to 2^31 as a float and gives exactly 1.
    const float scale = 1.0f / 2147483648.0f;
    // Three separate statements fix the order of the random draws; as arguments of one call their
    // order would be unspecified.
    const float r = float(engine::lrand48()) * scale;
    const float g = float(engine::lrand48()) * scale;
    const float b = float(engine::lrand48()) * scale;
    clear(r, g, b, 1);
}

// ------------------------------------------------------------------------------- touch drawing

void XFCanvas::setTouchDrawEnabled(bool enabled, bool tempOnly, bool smooth, bool noMoveDraw) {
    m_touchDrawEnabled = enabled;
    // When both flags are set, temp-only wins at the end of the stroke: endContinuousLine skips
    // the smoothing.
    m_tempOnly = tempOnly;
    m_smooth = smooth;
    m_noMoveDraw = noMoveDraw;
}

void XFCanvas::setTouchDrawOffset(const Vec2& offset, bool inNodeSpace) {
    m_touchOffset = offset;
    m_offsetInNodeSpace = inNodeSpace;
}

Vec2 XFCanvas::getTouchDrawPoint(Touch* touch) const {
    if (!touch) return Vec2();
    // A node-space offset is added after the conversion and so scales with the canvas; otherwise
    // it is added in world units before it. On a canvas shown at scale 2, an offset of 40 moves
    // the point by 40 canvas units in the first case and by 20 in the second.
    Vec2 p = m_offsetInNodeSpace ? convertTouchToNodeSpace(touch) + m_touchOffset
                                 : convertToNodeSpace(touch->getLocation() + m_touchOffset);
    // Mirrors after the offset, so the offset is mirrored too: with height 480, a y of 100 becomes
    // 380.
    if (m_flipY) p.y = float(m_height) - p.y;
    return p;
}

void XFCanvas::doTouchBegan(Touch* touch) {
    if (!m_pen) return;
    // The callbacks may drop the last outside reference to the canvas; this one keeps it alive
    // until the method returns.
    RefPtr<XFCanvas> hold(this);
    m_touchDrawing = true;
    const Vec2 p = getTouchDrawPoint(touch);
    if (m_onBegan) m_onBegan(this, touch);
    // The snapshot must precede any drawing of the stroke, so that undo removes it whole. Whatever
    // m_onBegan drew is already part of the saved picture.
    if (m_undoOn) pushUndo();
    m_lastPoint = p;
    if (m_smooth) {
        m_touchPoints.clear();
        m_smoothPoints.clear();
        m_touchPoints.push_back(p);
        m_pen->backupPenColor();
    }
    beginContinuousLine(true);
    beginDraw();
    // A tap without movement still leaves a mark, and with m_noMoveDraw this is the only raw
    // drawing of the stroke.
    drawPoint(m_lastPoint);
    endDraw();
    if (m_onBeganAfter) m_onBeganAfter(this, touch);
}

void XFCanvas::doTouchMoved(Touch* touch) {
    if (!m_pen || m_noMoveDraw) return;
    RefPtr<XFCanvas> hold(this);
    const Vec2 p = getTouchDrawPoint(touch);
    if (m_smooth) {
        // m_lastPoint stays put when a move is skipped, so slow movement adds up: 3 units away is
        // ignored, and 6 units from the same point draws the full 6.
        if (m_lastPoint.distance(p) < 5) return;
        m_touchPoints.push_back(p);
    }
    beginDraw();
    drawLine(m_lastPoint, p);
    endDraw();
    m_lastPoint = p;
    if (m_onDrawing) m_onDrawing(this, touch);
}

void XFCanvas::doTouchEnded(Touch* touch) {
    if (!m_pen) return;
    RefPtr<XFCanvas> hold(this);
    endContinuousLine(true);
    if (m_onEnded) m_onEnded(this, touch);
    // Cleared after the callback, so touchBegan refuses a new stroke while m_onEnded is still
    // running.
    m_touchDrawing = false;
}

bool XFCanvas::touchBegan(Touch* touch, engine::Event* event) {
    // While one stroke is running, a second finger is refused.
    if (!m_touchDrawEnabled || !isEnabled() || m_touchDrawing) return false;
    const Vec2 p = getTouchDrawPoint(touch);
    // The tested point has offset and flip applied: the place where drawing would happen must lie
    // in the rectangle, not the finger.
    if (!m_touchOutside && !m_touchRect.containsPoint(p)) return false;
    RefPtr<XFCanvas> hold(this);
    XFBase::touchBegan(touch, event);
    doTouchBegan(touch);
    return true;
}

void XFCanvas::touchMoved(Touch* touch, engine::Event* event) {
    if (!m_touchDrawEnabled) return;
    RefPtr<XFCanvas> hold(this);
    XFBase::touchMoved(touch, event);
    doTouchMoved(touch);
}

void XFCanvas::touchEnded(Touch* touch, engine::Event* event) {
    if (!m_touchDrawEnabled) return;
    RefPtr<XFCanvas> hold(this);
    XFBase::touchEnded(touch, event);
    doTouchEnded(touch);
}

void XFCanvas::onEnter() {
    XFLayer::onEnter();
    // The listener exists only between enter and exit, so a canvas outside the running scene gets
    // no touches of its own.
    addTouchEventListener(true, false);
}

void XFCanvas::onExit() {
    removeTouchEventListener();
    XFLayer::onExit();
}

// ------------------------------------------------------------------------------- undo

void XFCanvas::setEnableUndo(bool on, int maximum, const std::vector<RefPtr<Image>>* images) {
    if (!on) {
        releaseUndoTextures();
        return;
    }
    if (images) {
        releaseUndoTextures();
        // The list is taken as it is, even when longer than maximum, and no event is raised. The
        // images themselves are shared with the caller's list, not duplicated.
        m_undoImages = *images;
    } else if (m_undoOn) {
        m_undoImages.clear();
    } else {
        m_undoImages.clear();
        // A negative maximum cast to size_t would ask for an enormous reservation.
        if (maximum > 0) m_undoImages.reserve(static_cast<size_t>(maximum));
    }
    m_undoOn = true;
    m_undoMaximum = maximum;
}

void XFCanvas::pushUndo() {
    bool dropped = false;
    // With a maximum of 3 and 3 images stored, the oldest goes and the new one makes 3 again. A
    // maximum of 0 still keeps one, because an empty stack skips this test.
    if (!m_undoImages.empty() && static_cast<int>(m_undoImages.size()) >= m_undoMaximum) {
        m_undoImages.erase(m_undoImages.begin());
        xflog::logLine("pushUndo", "pop first:", static_cast<int>(m_undoImages.size()));
        dropped = true;
    }
    // GL row order, so that it can be written back into the texture unchanged.
    RefPtr<Image> image = m_render ? m_render->newImage(false) : nullptr;
    if (!image) {
        xflog::logLine("pushUndo", "get render image failed.");
        return;
    }
    m_undoImages.push_back(image);
    doEventUndoChanged(dropped ? kCanvasUndoPushedDroppedOldest : kCanvasUndoPushed);
    xflog::logLine("pushUndo", "push undo:", static_cast<int>(m_undoImages.size()));
}

bool XFCanvas::undo() {
    if (!m_undoOn || m_undoImages.empty() || !m_render) return false;
    xflog::logLine("undo", "undo:", static_cast<int>(m_undoImages.size()));
    engine::Texture* texture = getCanvasSprite()->getTexture();
    // Overwrites the pixels of the existing texture, so the canvas sprite and the render texture
    // go on using the same object. The image is popped only afterwards, since a raw pointer to it
    // is in use here.
    texture->xf_replaceTextureFromImage(m_undoImages.back().get());
    texture->setSmooth(true);
    m_render->xf_renderTextureChanged();
    m_undoImages.pop_back();
    // Raised after the pop, so a listener that asks for getUndoSize gets the new count.
    doEventUndoChanged(kCanvasUndoUndone);
    return true;
}

// Empties the stack but leaves undo on, whereas releaseUndoTextures also switches it off, gives
// back the vector's storage and raises no event.
void XFCanvas::clearUndo(bool notify) {
    if (!m_undoOn) return;
    m_undoImages.clear();
    if (notify) doEventUndoChanged(kCanvasUndoCleared);
}

void XFCanvas::releaseUndoTextures() {
    if (!m_undoOn) return;
    m_undoImages.clear();
    m_undoImages.shrink_to_fit();
    m_undoOn = false;
}

void XFCanvas::doEventUndoChanged(CanvasUndoType type) {
    if (m_onUndoChanged) m_onUndoChanged(this, type);
}

// ------------------------------------------------------------------------------- images, copies

Image* XFCanvas::getCanvasImageNew() { return m_render ? m_render->newImage(true) : nullptr; }

bool XFCanvas::readCanvasImage(Image* image) { return m_render && m_render->readImage(image); }

void XFCanvas::cloneTo(XFCanvas* other) {
    // Copying onto itself would clear the picture before it is read.
    if (!other || other == this) return;
    if (m_render && other->m_render) {
        engine::Sprite* copy = engine::Sprite::createWithTexture(m_render->texture());
        if (copy) {
            copy->setFlippedY(true);
            copy->setPosition(float(other->m_width) / 2, float(other->m_height) / 2);
            // Clear and copy are both queued here, even in immediate mode, so they run in this
            // order when drawNodesInto executes the queue.
            other->m_render->setQueueRenderMode(true);
            other->m_render->clear(0, 0, 0, 0);
            other->drawNodesInto(other->m_render.get(), {copy});
        }
    }
    other->setPen(m_pen ? m_pen->clone() : nullptr);
}

XFBase* XFCanvas::clone(bool withCallbacks, bool clonePlainNodes) {
    XFCanvas* copy = XFCanvas::create(m_width, m_height);
    if (!copy) return nullptr;
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    XFBase::copyProperties(this, copy, withCallbacks);
    cloneTo(copy);
    copy->setTouchDrawEnabled(m_touchDrawEnabled, m_tempOnly, m_smooth, m_noMoveDraw);
    copy->setTouchDrawOffset(m_touchOffset, true);
    copy->m_flipY = m_flipY;
    copy->m_touchOutside = m_touchOutside;
    if (m_undoOn) {
        // The clone starts with an empty undo stack; the saved images are not copied.
        copy->setEnableUndo(true, m_undoMaximum);
    } else {
        copy->setEnableUndo(false, m_undoMaximum);
        // Switching undo off leaves the maximum untouched, so it has to be copied separately.
        copy->m_undoMaximum = m_undoMaximum;
    }
    // create set the rectangle to the full canvas; this replaces it with the source's own,
    // possibly customised one.
    copy->m_touchRect = m_touchRect;
    if (withCallbacks) {
        copy->m_onBegan = m_onBegan;
        copy->m_onBeganAfter = m_onBeganAfter;
        copy->m_onDrawing = m_onDrawing;
        copy->m_onEnded = m_onEnded;
        copy->m_onUndoChanged = m_onUndoChanged;
    }
    XFBase::cloneSubNodes(this, copy, withCallbacks, clonePlainNodes);
    return copy;
}

// ------------------------------------------------------------------------------- smoothing

void XFCanvas::computeBezierCurveKeyPoint(const std::vector<Vec2>& points, std::vector<Vec2>& keyPoints) {
    // The two vectors must be different objects, because the output is emptied before the input is
    // read. For (0,0), (10,0), (20,0), (20,10), (20,20) the result is (0,0), (20,0), (20,20): at
    // (20,10) the direction from the start has turned by about 27 degrees after 30 units, and the
    // right angle at (20,0) is the sharpest corner.
    keyPoints.clear();
    if (points.size() < 3) {
        keyPoints = points;
        return;
    }
    keyPoints.push_back(points.front());
    const size_t last = points.size() - 1;
    Vec2 anchor = points.front();
    bool hasReference = false;
    double reference = 0;
    double pathLength = 0;
    size_t segmentStart = 0;
    for (size_t i = 1; i <= last; ++i) {
        if (i == last) {
            keyPoints.push_back(points[last]);
            break;
        }
        pathLength += points[i - 1].distance(points[i]);
        const double d = directionDegrees(anchor, points[i]);
        if (!hasReference) {
            // The first step away from the anchor sets the direction of the run; later points are
            // measured from the anchor against it, not from their neighbour.
            reference = d;
            hasReference = true;
            segmentStart = i;
            continue;
        }
        // Both limits must be passed: a turn of exactly 5 degrees or a path of exactly 10 units
        // still extends the run, which keeps jitter from producing key points.
        if (directionDifference(d, reference) <= 5 || pathLength <= 10) continue;
        // The sharpest corner of the run; the first of equal ones wins.
        double best = 999;
        size_t chosen = i;
        // The angle is the one between the two arms at a point: 180 is straight on, and smaller is
        // sharper. When the turn shows right after the reference point, the loop has nothing to
        // examine and points[i] itself is taken.
        for (size_t m = segmentStart + 1; m < i; ++m) {
            const double a = directionDifference(directionDegrees(points[m], points[m - 1]),
                                                 directionDegrees(points[m], points[m + 1]));
            if (a < best) {
                best = a;
                chosen = m;
            }
        }
        keyPoints.push_back(points[chosen]);
        hasReference = false;
        pathLength = 0;
        // The next run starts at the point where the turn was noticed, not at the chosen corner,
        // so the chosen indexes keep rising and no point is taken twice.
        anchor = points[i];
    }
}
