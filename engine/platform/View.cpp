/*
 * Works out how a design area maps onto the frame and tracks the touches that are down. Every
 * accepted change of frame, design size or policy goes through updateDesignResolution, which
 * recomputes the scales, window size and viewport that the conversions read. Host input is
 * converted to design units, matched against the list of touches down, and passed to the
 * Director's dispatcher when there is one. Sizes are checked before they are stored, so the
 * divisions here never meet a zero size.
 */
#include "engine/platform/View.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

namespace {
// Also refuses NaN, because any comparison with it is false.
bool validSize(const Size& s) { return s.width > 0 && s.height > 0; }
}  // namespace

View* View::create(const Size& framePixels) {
    auto* view = new View();
    if (!view->init(framePixels)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

View::~View() = default;

bool View::init(const Size& framePixels) {
    if (!validSize(framePixels)) {
        logf(kLogWarn, "engine", "View: frame size %gx%g refused", framePixels.width, framePixels.height);
        return false;
    }
    m_frameSize = framePixels;
    // Matching design and frame sizes give a scale of 1 under the default policy until a design
    // size is set.
    m_designSize = framePixels;
    updateDesignResolution();
    return true;
}

// Sorts the sides first, so portrait and landscape get the same answer. For 1920x1080 both
// products are 17280, which is not greater, so the result is NoBorder; 2340x1080 gives 21060
// against 17280 and picks FixedHeight.
ResolutionPolicy View::policyForFrame(const Size& f) {
    const float longSide = std::max(f.width, f.height);
    const float shortSide = std::min(f.width, f.height);
    if (shortSide <= 0) return ResolutionPolicy::NoBorder;
    // long / short > 16 / 9, kept in integers-friendly form to avoid rounding at exactly 16:9.
    return longSide * 9.0f > shortSide * 16.0f ? ResolutionPolicy::FixedHeight : ResolutionPolicy::NoBorder;
}

void View::setFrameSize(const Size& framePixels) {
    if (!validSize(framePixels)) {
        logf(kLogWarn, "engine", "View: frame size %gx%g refused", framePixels.width, framePixels.height);
        return;
    }
    m_frameSize = framePixels;
    updateDesignResolution();
}

void View::setDesignResolutionSize(const Size& design, ResolutionPolicy policy) {
    if (!validSize(design)) {
        logf(kLogWarn, "engine", "View: design size %gx%g refused", design.width, design.height);
        return;
    }
    m_designSize = design;
    m_policy = policy;
    updateDesignResolution();
    if (Director* director = Director::peekInstance()) {
        // Only the view the Director is using may change its projection; another view just updates
        // its own numbers.
        if (director->getOpenGLView() == this) director->setProjection2D();
    }
}

void View::updateDesignResolution() {
    if (m_policy == ResolutionPolicy::FixedHeight) {
        // A 2340x1080 frame with a 1280x720 design gets scale 1.5 and a window of 1560x720, so the
        // extra width shows more of the scene.
        m_scaleX = m_scaleY = m_frameSize.height / m_designSize.height;
        m_windowSize = Size(m_frameSize.width / m_scaleX, m_designSize.height);
        m_viewport = Rect(0, 0, m_frameSize.width, m_frameSize.height);
    } else {
        // The larger ratio fills the frame and crops the other axis. A 960x720 frame with a
        // 1280x720 design has ratios 0.75 and 1, so the scale is 1 and the viewport starts at x =
        // -160, hiding 160 pixels on each side.
        m_scaleX = m_scaleY =
            std::max(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
        m_windowSize = m_designSize;
        const float w = m_designSize.width * m_scaleX;
        const float h = m_designSize.height * m_scaleY;
        m_viewport = Rect((m_frameSize.width - w) / 2, (m_frameSize.height - h) / 2, w, h);
    }
    // Discards the rectangle of any earlier setViewport, which was computed with the old scale.
    m_currentViewport = m_viewport;
}

Size View::getVisibleSize() const {
    if (m_policy == ResolutionPolicy::FixedHeight) return m_windowSize;
    return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
}

// Gives the design point at the frame's lower left corner. In the 960x720 example the visible
// width is 960 of 1280, so the origin is (160, 0).
Vec2 View::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::FixedHeight) return Vec2::ZERO;
    const Size visible = getVisibleSize();
    return Vec2((m_windowSize.width - visible.width) / 2, (m_windowSize.height - visible.height) / 2);
}

// Rounds both edges and subtracts, rather than rounding the width, so rectangles that share an
// edge still meet. An origin of 0.4 with width 10.4 ends at 10.8, giving x = 0 and width 11, where
// rounding the width alone would give 10.
void snapToPixels(const Rect& pixels, int out[4]) {
    const long x0 = std::lround(pixels.origin.x), y0 = std::lround(pixels.origin.y);
    const long x1 = std::lround(pixels.origin.x + pixels.size.width);
    const long y1 = std::lround(pixels.origin.y + pixels.size.height);
    out[0] = int(x0);
    out[1] = int(y0);
    out[2] = int(x1 - x0);
    out[3] = int(y1 - y0);
}

Rect View::setViewport(float x, float y, float width, float height) {
    // Stores the unrounded rectangle; a GL backend rounds its own copy in applyViewport.
    m_currentViewport = Rect(x * m_scaleX + m_viewport.origin.x, y * m_scaleY + m_viewport.origin.y, width * m_scaleX,
                             height * m_scaleY);
    applyViewport(m_currentViewport);
    return m_currentViewport;
}

// Flips y, since window pixels run down and design units run up. With the 960x720 frame above, the
// top-left pixel (0, 0) becomes (160, 720). convertToWindowPixels is the exact inverse, so the two
// must change together.
Vec2 View::convertToDesign(const Vec2& p) const {
    return Vec2((p.x - m_viewport.origin.x) / m_scaleX, (m_frameSize.height - p.y - m_viewport.origin.y) / m_scaleY);
}

Vec2 View::convertToWindowPixels(const Vec2& d) const {
    return Vec2(d.x * m_scaleX + m_viewport.origin.x, m_frameSize.height - (d.y * m_scaleY + m_viewport.origin.y));
}

// ---------------------------------------------------------------------------------------- input

std::vector<Touch*> View::touchesDown() const {
    std::vector<Touch*> out;
    out.reserve(m_touchesDown.size());
    for (const auto& t : m_touchesDown) out.push_back(t.get());
    return out;
}

void View::handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    handleTouches(TouchPhase::Began, ids, pixels);
}
void View::handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    handleTouches(TouchPhase::Moved, ids, pixels);
}
void View::handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    handleTouches(TouchPhase::Ended, ids, pixels);
}
void View::handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    handleTouches(TouchPhase::Cancelled, ids, pixels);
}

// Updates the list of touches down first and dispatches once at the end, so handlers see the state
// after the whole call. Tracking goes on even when there is no Director to dispatch to.
void View::handleTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& pixels) {
    const size_t n = std::min(ids.size(), pixels.size());
    // Holds references, not raw pointers, so an ended touch stays alive through the dispatch after
    // its removal from m_touchesDown.
    std::vector<RefPtr<Touch>> event;
    for (size_t i = 0; i < n; ++i) {
        const int id = ids[i];
        auto it = std::find_if(m_touchesDown.begin(), m_touchesDown.end(),
                               [id](const RefPtr<Touch>& t) { return t->getId() == id; });
        const Vec2 design = convertToDesign(pixels[i]);
        if (phase == TouchPhase::Began) {
            // Also catches an id repeated within one call, because the first entry has already
            // been added to the list.
            if (it != m_touchesDown.end()) {
                logf(kLogWarn, "engine", "View: touch %d is already down", id);
                continue;
            }
            RefPtr<Touch> touch = RefPtr<Touch>::adopt(new Touch());
            touch->setTouchInfo(id, design, pixels[i], true);
            m_touchesDown.push_back(touch);
            event.push_back(touch);
        } else {
            if (it == m_touchesDown.end()) continue;
            RefPtr<Touch> touch = *it;
            touch->setTouchInfo(id, design, pixels[i]);
            // Ended and cancelled touches leave the list before the dispatch, so touchesDown() no
            // longer shows them to a handler.
            if (phase != TouchPhase::Moved) m_touchesDown.erase(it);
            event.push_back(touch);
        }
    }
    // When every entry was skipped, no empty event is sent.
    if (event.empty()) return;
    std::vector<Touch*> touches;
    touches.reserve(event.size());
    for (const auto& t : event) touches.push_back(t.get());
    if (Director* director = Director::peekInstance()) {
        if (EventDispatcher* dispatcher = director->getEventDispatcher())
            dispatcher->dispatchTouchEvent(phase, touches);
    }
}

// Keeps no key state; without a Director or dispatcher the key is dropped.
void View::handleKey(KeyCode code, bool pressed) {
    if (Director* director = Director::peekInstance()) {
        if (EventDispatcher* dispatcher = director->getEventDispatcher()) dispatcher->dispatchKeyEvent(code, pressed);
    }
}

}  // namespace engine
