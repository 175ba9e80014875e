/*
 * Lets strokes on a hidden canvas change a picture shown in place of a target sprite, and measures
 * how far that change has gone. `setUp` builds the canvas and the render texture over the target
 * and hides the target; without it the stroke and drawing calls do nothing. `begin`, `move` and
 * `end` feed world points to the canvas, and `move` then calls `render`, which carries the canvas
 * into the texture. Progress compares the texture's count of non-transparent pixels with the count
 * taken from the target in `setUp`.
 */
#include "grooming/kit/MaskStep.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "framework/bridge/XFLog.h"
#include "framework/drawing/XFCanvas.h"
#include "framework/drawing/XFPen.h"
#include "framework/nodes/XFSprite.h"
#include "scene/mask/MaskRenderUtils.h"

using engine::Vec2;

// Everything that can fail is tried before the first member is written, so a false answer leaves
// the step as it was.
bool MaskStep::setUp(Kind kind, XFSprite* target, float penSize, int zRaise) {
    engine::Node* parent = target ? target->getParent() : nullptr;
    if (!parent) return false;
    const engine::Rect box = target->getBoundingBox();
    // The cast drops the fraction: a box 120.7 wide gives 120 pixels, and one under 1 in either
    // direction is refused.
    const int w = static_cast<int>(box.size.width);
    const int h = static_cast<int>(box.size.height);
    if (w < 1 || h < 1) return false;
    engine::RefPtr<engine::RenderTexture> texture(engine::RenderTexture::create(w, h));
    XFCanvas* canvas = XFCanvas::create();
    XFPen* pen = XFPen::create(kBrush);
    if (!texture || !canvas || !pen) return false;

    m_kind = kind;
    m_target = target;
    m_rect = box;
    m_texture = texture;
    m_loggedUnmeasurable = false;
    const Vec2 centre(box.getMidX(), box.getMidY());
    const int z = target->getLocalZOrder() + zRaise;

    engine::Sprite* shown = texture->sprite();
    shown->setIgnoreAnchorPointForPosition(false);
    shown->setAnchorPoint(Vec2(0.5f, 0.5f));
    shown->setPosition(centre);
    shown->setVisible(true);
    if (engine::Texture* t = texture->texture()) t->setSmooth(true);
    parent->addChild(shown, z);

    canvas->setCanvasSize(w, h);
    canvas->setIgnoreAnchorPointForPosition(false);
    canvas->setAnchorPoint(Vec2(0.5f, 0.5f));
    canvas->setPosition(centre);
    canvas->setVisible(false);
    if (penSize > 0) pen->setPenSize(penSize);
    canvas->setPen(pen);
    // With this blend a stroke adds no colour and keeps 1 − alpha of what lies beneath: alpha 1
    // leaves nothing, alpha 0.25 leaves three quarters.
    if (kind == Kind::Erase)
        canvas->getCanvasSprite()->setBlendFunc({engine::kGL_ZERO, engine::kGL_ONE_MINUS_SRC_ALPHA});
    parent->addChild(canvas, z);
    m_canvas = canvas;

    // An erase step starts from the full picture, a paint step from an empty texture. The target
    // is drawn before it is hidden below; `reset` has to show it again for the same drawing.
    if (kind == Kind::Erase) {
        MaskRenderUtils::RQrender(texture.get(), target);
    }
    m_initial = MaskRenderUtils::getNotAlphaPixelCount(target);
    target->setVisible(false);
    return true;
}

engine::Node* MaskStep::textureSprite() const { return m_texture ? m_texture->sprite() : nullptr; }

engine::Touch* MaskStep::touchAt(const Vec2& world) {
    if (!m_touch) {
        auto* touch = new engine::Touch();
        m_touch = touch;
        // `m_touch` holds its own reference, so the one from `new` is dropped here. The same touch
        // is refilled on every call.
        touch->release();
    }
    m_touch->setTouchInfo(0, world, world);
    return m_touch.get();
}

void MaskStep::render() {
    if (!m_canvas || !m_texture) return;
    if (m_kind == Kind::Erase) {
        MaskRenderUtils::RQrender(m_texture.get(), m_canvas, m_rect);
    } else {
        MaskRenderUtils::RQrender(m_texture.get(), m_canvas, m_source ? m_source : m_target, m_rect);
    }
}

void MaskStep::clear() {
    if (!m_canvas || !m_texture) return;
    m_canvas->setTouchDrawEnabled(false, false, false, false);
    m_canvas->clear(0, 0, 0, 0);
    m_texture->clear(0, 0, 0, 0);
    // Both clears are queued: run them now, so that the next count and stroke see them.
    if (engine::Director* director = engine::Director::peekInstance())
        if (engine::Renderer* renderer = director->getRenderer()) renderer->render();
}

// `clear` leaves the texture empty, which is already the starting state of a paint step; an erase
// step needs its picture drawn again.
void MaskStep::reset() {
    clear();
    if (m_kind != Kind::Erase || !m_texture || !m_target) return;
    const bool shown = m_target->isVisible();
    m_target->setVisible(true);
    MaskRenderUtils::RQrender(m_texture.get(), m_target);
    m_target->setVisible(shown);
}

void MaskStep::begin(const Vec2& world) {
    if (!m_canvas) return;
    m_canvas->setTouchDrawEnabled(true, false, false, false);
    m_canvas->doTouchBegan(touchAt(world));
    m_lastPoint = world;
}

void MaskStep::move(const Vec2& world) {
    if (!m_canvas) return;
    // A move that finds no stroke under way starts one at this point, and nothing is rendered
    // until a later move.
    if (!m_canvas->isTouchDrawing()) {
        begin(world);
        return;
    }
    // `m_lastPoint` changes only when a point is used, so slow movement adds up: with a travel of
    // 10, a point 6 away is skipped and the next, 12 away, is drawn. Zero or less uses every
    // point.
    if (m_travel > 0 && world.distance(m_lastPoint) < m_travel) return;
    m_canvas->doTouchMoved(touchAt(world));
    m_lastPoint = world;
    render();
}

void MaskStep::end(const Vec2& world, bool beginInstead) {
    if (!m_canvas) return;
    m_canvas->setTouchDrawEnabled(false, false, false, false);
    if (beginInstead) {
        m_canvas->doTouchBegan(touchAt(world));
    } else {
        m_canvas->doTouchEnded(touchAt(world));
    }
}

// A negative result means there is nothing to measure. It is logged once per `setUp`, since
// callers may ask repeatedly.
float MaskStep::progress() {
    const int count = m_texture ? MaskRenderUtils::getNotAlphaPixelCount(m_texture.get()) : -1;
    const float value = MaskRenderUtils::measureProgress(count, m_initial, m_kind == Kind::Erase);
    if (value < 0 && !m_loggedUnmeasurable) {
        m_loggedUnmeasurable = true;
        xflog::logLine("MaskStep::progress",
                       m_texture ? "the step cannot be measured (no pixels to count)" : "the step is not set up");
    }
    return value;
}

int MaskStep::count() const { return m_texture ? MaskRenderUtils::getNotAlphaPixelCount(m_texture.get()) : -1; }

// Pixels are summed before measuring, so large regions weigh more: counts 600 and 0 against
// initial 1000 and 100 are measured as 600 against 1100.
float MaskStep::progressOf(const std::vector<MaskStep*>& regions) {
    if (regions.empty()) return -1;
    int counted = 0;
    int initial = 0;
    for (MaskStep* region : regions) {
        const int n = region ? region->count() : -1;
        // One null region, or one without a texture, makes the whole group unmeasurable.
        if (n < 0) return MaskRenderUtils::measureProgress(-1, 0, false);
        counted += n;
        initial += region->m_initial;
    }
    // The first region's kind stands for all, so the regions passed together must be of one kind.
    return MaskRenderUtils::measureProgress(counted, initial, regions.front()->m_kind == Kind::Erase);
}
