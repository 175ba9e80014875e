/*
 * Scrolls a list by moving the layer itself against a fixed rectangle in its parent, so bounds and
 * pages are worked out in parent space from m_firstPagePosition, m_scrollRect and the content
 * extent. initWithSubNodes fills these along with the entries, and onEnter then shows the first
 * page. A touch stops the running scroll, drag steps past an end are damped, and the release goes
 * to updateScrollPosition, which flips a page, flings the list or settles it back. Animated moves
 * go through runScroll, whose tagged action finishes with the scroll-stopped callback. The two
 * axes share this code but differ in sign: scrolling on lowers x and raises y.
 */
#include "framework/scroll/XFScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"
#include "framework/scroll/XFTrackBar.h"
#include "framework/reset/GameReset.h"

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Vec2;

int XFScrollLayer::s_scheduleNo = 0;

namespace {
// Initialising this constant is what runs game_reset::add; the lambda it hands over puts
// s_scheduleNo back to 0.
const bool s_reset = game_reset::add(game_reset::kFramework, "XFScrollLayer", [] { XFScrollLayer::s_scheduleNo = 0; });
}  // namespace

namespace {

// Past an end, a drag step moves the layer by step x kDamping / (distance past + kDamping).
constexpr float kDamping = 50;
// A flick past an end overshoots by this much before settling.
constexpr float kOvershoot = 50;
// Release distances beyond this flip a page.
constexpr float kPageFlipDistance = 100;
constexpr const char* kResumeKey = "XFScrollLayerResume";

}  // namespace

// ------------------------------------------------------------------------------- entries

XFScrollItem* XFScrollItem::create(XFBase* base, float width, float height) {
    if (!base) return nullptr;
    auto* item = new XFScrollItem();
    item->m_node = engine::WeakPtr<Node>(base->nodeInstance());
    item->m_width = width;
    item->m_height = height;
    // The caller must keep the item in a RefPtr, as m_items does, or it goes with the autorelease
    // pool. The item in turn does not keep its node alive.
    item->autorelease();
    return item;
}

XFScrollLayer::XFScrollLayer() = default;
XFScrollLayer::~XFScrollLayer() = default;

// Called from the init of the concrete classes and not from the base constructor, because
// isHScrollbox is pure virtual and has no override to reach while the base is being constructed.
void XFScrollLayer::setUpDrag() {
    setMoveAble(true);
    setClickAble(false);
    setRelativeMove(false);
    setMoveEffect(false);
    setTouchSwallowsTouches(true);
    setHorizontalMove(isHScrollbox());
    setVerticalMove(!isHScrollbox());
}

XFHScrollLayer* XFHScrollLayer::create() { return engine::createAutoreleased<XFHScrollLayer>(); }
XFVScrollLayer* XFVScrollLayer::create() { return engine::createAutoreleased<XFVScrollLayer>(); }

bool XFHScrollLayer::init() {
    if (!XFScrollLayer::init()) return false;
    setUpDrag();
    return true;
}

bool XFVScrollLayer::init() {
    if (!XFScrollLayer::init()) return false;
    setUpDrag();
    return true;
}

XFScrollItem* XFScrollLayer::getItem(int index) const {
    // Out of range answers null rather than reading past the list.
    if (index < 0 || index >= int(m_items.size())) return nullptr;
    return m_items[size_t(index)].get();
}

// Trusts the tag to be the entry index, as initWithSubNodes sets it. A node whose tag was changed,
// or a foreign node with a small tag, finds some other entry.
XFScrollItem* XFScrollLayer::getItem(Node* node) const { return node ? getItem(node->getTag()) : nullptr; }

float XFScrollLayer::itemExtent(const XFScrollItem* item) const {
    return isHScrollbox() ? item->getWidth() : item->getHeight();
}

// ------------------------------------------------------------------------------- layout

void XFScrollLayer::countPages(float contentExtent) {
    // The scroll rectangle must be set first, since the view extent comes from it. A remainder of
    // up to 5% of a view adds no page: with a view of 400, content of 1000 gives 2.5 and so 3
    // pages, while 1210 gives 3.025 and stays at 3.
    const float view = viewExtent();
    if (view <= 0) {
        m_pageCount = 0;  // nothing visible: no pages
        return;
    }
    const float c = contentExtent / view;
    const float whole = std::floor(c);
    m_pageCount = whole + (c - whole > 0.05f ? 1 : 0);
}

void XFScrollLayer::initWithSubNodes(bool clip) {
    m_fromSubNodes = true;
    m_scrollRect = getBoundingBox();
    if (clip) setClipArea(m_scrollRect, true);
    m_touchRect = m_scrollRect;
    setCustomizeTouchRect(m_touchRect, true);
    m_selectedItem = -1;
    m_previousSelectedItem = -2;
    m_items.clear();

    // Sorting works on a local copy of the list, so the layer's own child order is left alone.
    std::vector<Node*> children = getChildren();
    const bool horizontal = isHScrollbox();
    if (horizontal) {
        std::stable_sort(children.begin(), children.end(),
                         [](Node* a, Node* b) { return a->getPositionX() < b->getPositionX(); });
    } else {
        std::stable_sort(children.begin(), children.end(),
                         [](Node* a, Node* b) { return a->getPositionY() < b->getPositionY(); });
        // The sort runs by rising y and the reversal puts the topmost child first, because a
        // column reads from the top down.
        std::reverse(children.begin(), children.end());
    }
    const engine::Size size = getContentSize();
    Node* previous = nullptr;
    float maxX = 0, minY = 0;
    bool anyEntry = false;
    for (size_t i = 0; i < children.size(); ++i) {
        Node* child = children[i];
        XFBase* base = convertToXFBase(child);
        if (!base) continue;
        // Entries let touches through so that a drag starting on one of them can also reach the
        // layer.
        base->setTouchSwallowsTouches(false);
        // With a priority set on the layer, entries get one less (a layer at 5 gives entries at
        // 4). At 0 they keep their own.
        if (getTouchPriority() != 0) base->setTouchPriority(getTouchPriority() - 1);
        const Rect bb = child->getBoundingBox();
        Node* next = i + 1 < children.size() ? children[i + 1] : nullptr;
        float width = 0, height = 0;
        if (horizontal) {
            // Entries meet halfway across the gap between neighbours, so the widths add up without
            // holes. Children at 0..100 and 120..220 meet at 110, and each gets a width of 110.
            // The first entry starts at 0 and so takes in any margin before it; the last one ends
            // at its own edge.
            const float start = previous ? previous->getBoundingBox().getMaxX() +
                                               (bb.getMinX() - previous->getBoundingBox().getMaxX()) / 2
                                         : 0;
            const float end = next ? bb.getMaxX() + (next->getBoundingBox().getMinX() - bb.getMaxX()) / 2 : bb.getMaxX();
            width = end - start;
            height = size.height;
        } else {
            // The same split measured downwards from the layer's top. In a layer 300 high,
            // children at 200..300 and 80..180 meet at 190, so both heights are 110.
            const float start = previous ? previous->getBoundingBox().getMinY() -
                                               (previous->getBoundingBox().getMinY() - bb.getMaxY()) / 2
                                         : size.height;
            const float end = next ? bb.getMinY() - (bb.getMinY() - next->getBoundingBox().getMaxY()) / 2 : bb.getMinY();
            height = start - end;
            width = size.width;
        }
        // The tag is the position in m_items and not in children, since skipped children take no
        // index. It has to be set before the push, while size() is still the index of the new
        // entry.
        child->setTag(int(m_items.size()));
        m_items.push_back(RefPtr<XFScrollItem>(XFScrollItem::create(base, width, height)));
        maxX = anyEntry ? std::max(maxX, bb.getMaxX()) : std::max(0.0f, bb.getMaxX());
        minY = anyEntry ? std::min(minY, bb.getMinY()) : bb.getMinY();
        anyEntry = true;
        previous = child;
    }
    if (horizontal) {
        // Child boxes are in the layer's own space while the scroll rectangle is in the parent's,
        // hence the scale.
        m_contentWidth = maxX * getScaleX();
        m_contentHeight = m_scrollRect.size.height;
    } else {
        m_contentWidth = m_scrollRect.size.width;
        // Entries below the layer's bottom edge have a negative minY and lengthen the content: a
        // view of 300 with minY -500 at scale 1 gives 800.
        m_contentHeight = m_scrollRect.size.height - minY * getScaleY();
    }
    m_firstPagePosition = getPosition();
    countPages(horizontal ? m_contentWidth : m_contentHeight);
    m_currentPage = m_previousPage = 0;
    // Clearing the flag lets the next onEnter or loadFirstPageOnce show the rebuilt list. A list
    // built after the layer has entered needs such a call of its own.
    m_firstPageLoaded = false;
}

void XFScrollLayer::refreshScrollContent() {
    float sum = 0;
    // Each entry counts one spacing, the last one included: three entries of 100 with spacing 10
    // at scale 2 give 660.
    for (const auto& item : m_items) sum += (itemExtent(item.get()) + m_spacing) * axisScale();
    setScrollContentLength(sum);
    // A distance and time of 0 mean no flick, so outside page mode this just pulls a position that
    // now lies past an end back to the bound.
    if (!m_scrollPaused) updateScrollPosition(0, 0);
}

void XFScrollLayer::setScrollContentLength(float length) {
    if (isHScrollbox()) {
        m_contentWidth = length;
    } else {
        m_contentHeight = length;
    }
}

// ------------------------------------------------------------------------------- geometry

void XFScrollLayer::setScrollRect(const Rect& rect) {
    m_scrollRect = rect;
    // The clip flag is read before setClipArea and put back after it, so that a new rectangle
    // leaves clipping on or off as it was.
    const bool clipping = isClipAreaEnabled();
    setClipArea(rect, true);
    setClipEnabled(clipping);
    m_touchRect = rect;
    setCustomizeTouchRect(rect, true);
    updateScrollPosition(0, 0);
}

void XFScrollLayer::resetScrollRectWithBoundingBox() {
    // Must come before setScrollRect, which settles the list against bounds measured from this
    // position.
    m_firstPagePosition = getPosition();
    setScrollRect(getBoundingBox());
}

void XFScrollLayer::setScrollFirstLastSpace(float first, float last) {
    m_firstSpace = first;
    m_lastSpace = last;
    updateScrollPosition(0, 0);
}

// For a row this is the far end, for a column the start. With a first position of 0, content of
// 1000 and a view of 400, a row runs from -600 to 0 and a column from 0 to 600. The min here and
// the max in getMaxPosition keep content shorter than the view at the first position instead of
// giving an inverted range.
float XFScrollLayer::getMinPosition() const {
    const Vec2& f = m_firstPagePosition;
    if (isHScrollbox()) return std::min(f.x, f.x - (m_contentWidth - m_scrollRect.size.width)) - m_lastSpace;
    return f.y - m_firstSpace;
}

float XFScrollLayer::getMaxPosition() const {
    const Vec2& f = m_firstPagePosition;
    if (isHScrollbox()) return f.x + m_firstSpace;
    return std::max(f.y, f.y + (m_contentHeight - m_scrollRect.size.height)) + m_lastSpace;
}

Vec2 XFScrollLayer::getLastPagePosition() const {
    if (isHScrollbox()) return Vec2(getMinPosition(), getPositionY());
    return Vec2(getPositionX(), getMaxPosition());
}

void XFScrollLayer::setLimitScroll(bool on, float aboveMax, float belowMin) {
    m_limitScroll = on;
    if (!on) {
        setMoveAbleRect(Rect());
        return;
    }
    // The bounds are read once, so call this again after the content or the rectangle changes. For
    // bounds -600..0 with belowMin 10 and aboveMax 20 the range starts at -610 and spans 630, up
    // to 20. The cross axis gets a wide range so that it does not restrict the move.
    const float lo = getMinPosition() - belowMin;
    const float span = getMaxPosition() - getMinPosition() + belowMin + aboveMax;
    setMoveAbleRect(isHScrollbox() ? Rect(lo, -10000, span, 20000) : Rect(-10000, lo, 20000, span));
}

void XFScrollLayer::setScrollPosition(float value) { setPosition(pointOnAxis(value)); }

Vec2 XFScrollLayer::pointOnAxis(float value) const {
    return isHScrollbox() ? Vec2(value, getPositionY()) : Vec2(getPositionX(), value);
}

// ------------------------------------------------------------------------------- pages

float XFScrollLayer::getCurrentPage() const { return m_pageMode ? m_currentPage : getPageFromPosition(scrollPosition()); }

float XFScrollLayer::getPageFromPosition(float p) const {
    const float view = viewExtent();
    if (view <= 0) return 0;
    // Gives a fraction between pages: a row with first position 0 and a view of 400 is on page 1.5
    // at -600. The upper end is limited to the last page, but a list pulled past its start gives a
    // negative page.
    const float page = isHScrollbox() ? (m_firstPagePosition.x - p) / view : (p - m_firstPagePosition.y) / view;
    return page >= m_pageCount ? m_pageCount - 1 : page;
}

namespace {

// The entries of `page` along one axis: the first whose own length lies more than half inside
// the page and the last that reaches its end (the last entry when none does), and the position
// of the first (`origin` plus the scaled lengths before it; `origin` alone without one).
template <class Length>
void pageItemsAlong(const std::vector<engine::RefPtr<XFScrollItem>>& items, Length length, float extent, float scale,
                    float spacing, float origin, float page, int* first, int* last, float* position) {
    // The page covers a..b, with b one unit short so that a small rounding loss in the sums does
    // not pull in one more entry. For extent 400, page 1 and entries of 150 without spacing, a is
    // 400 and b 799. Entry 2 (300..450) has just 50 inside, so entry 3 is first with position 450,
    // and entry 5, ending at 900, is last.
    const float a = extent * page, b = extent * (page + 1) - 1;
    int firstIndex = -1, lastIndex = -1;
    float pos = origin;
    float s = 0, sNoSpace = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const float size = length(*items[i]);
        const float before = s;
        s += (size + spacing) * scale;
        sNoSpace += size * scale;
        // One entry much longer than the page can end the loop before this test passes. The first
        // index then stays -1 and the position stays at the origin, so callers have to check for
        // -1.
        if (firstIndex == -1 && sNoSpace - a > size * scale * 0.5f) {
            firstIndex = int(i);
            pos = before + origin;
        }
        if (s >= b) {
            lastIndex = int(i);
            break;
        }
    }
    // On an empty list this leaves -1.
    if (lastIndex == -1) lastIndex = int(items.size()) - 1;
    if (first) *first = firstIndex;
    if (last) *last = lastIndex;
    if (position) *position = pos;
}

}  // namespace

// The row's position is returned negated: with a first position of 20 and 400 of entries before
// the page it is 380, and showPage negates it to -380, which is 20 - 400. The column needs no such
// flip.
void XFHScrollLayer::getPageItems(float page, int* first, int* last, float* position) const {
    pageItemsAlong(
        m_items, [](const XFScrollItem& item) { return item.getWidth(); }, m_scrollRect.size.width, getScaleX(),
        m_spacing, -m_firstPagePosition.x, page, first, last, position);
}

void XFVScrollLayer::getPageItems(float page, int* first, int* last, float* position) const {
    pageItemsAlong(
        m_items, [](const XFScrollItem& item) { return item.getHeight(); }, m_scrollRect.size.height, getScaleY(),
        m_spacing, m_firstPagePosition.y, page, first, last, position);
}

XFScrollItem* XFScrollLayer::getCurrentPageFirstItem() const {
    int first = -1;
    getPageItems(m_currentPage, &first, nullptr, nullptr);
    return getItem(first);
}

void XFScrollLayer::showPage(float page, bool lazyFlag, bool animated) {
    // With page animation on, a page outside the range stops at the nearest end; with it off, it
    // wraps to the other end. Callers such as showNextPage therefore pass current + 1 unchecked.
    if (page < 0) page = m_pageScrollAni ? 0 : m_pageCount - 1;
    if (page >= m_pageCount) page = m_pageScrollAni ? m_pageCount - 1 : 0;
    m_currentPage = page;
    float position = 0;
    getPageItems(page, nullptr, nullptr, &position);
    // Loading comes before the move so that the entries of the new page are already visible while
    // it slides in.
    if (m_lazyLoad) lazyLoadPage(page, lazyFlag);

    const float target = isHScrollbox() ? -position : position;
    if (m_pageScrollAni && animated) {
        runScroll(engine::EaseSineOut::create(engine::MoveTo::create(0.3f, pointOnAxis(target))));
    } else {
        setScrollPosition(target);
        // No action runs in this branch, so the event that runScroll would raise at its end is
        // raised here.
        doEventScrollStoped(this);
    }
    if (m_currentPage != m_previousPage) {
        if (XFTrackBar* bar = getPageChangedTrackbar()) bar->setSelectIndex(int(m_currentPage));
        if (m_onPageChange) {
            // Running a copy lets the callback replace m_onPageChange without destroying the
            // function being executed. m_previousPage is updated after the call, so during it both
            // page getters and the arguments still describe the change.
            PageChangeCallback callback = m_onPageChange;
            callback(this, int(m_currentPage), int(m_previousPage));
        }
    }
    m_previousPage = m_currentPage;
    m_firstPageLoaded = true;
}

void XFScrollLayer::showLast(bool lazyFlag, bool animated) {
    if (m_pageMode) {
        showPage(m_pageCount - 1, lazyFlag, animated);
        return;
    }
    setScrollPosition(isHScrollbox() ? getMinPosition() : getMaxPosition());
    // The position is already on the bound, so no movement starts: this lazy-loads around it and
    // raises the scroll-stopped event.
    updateScrollPosition(0, 0);
}

void XFScrollLayer::loadFirstPageOnce(bool lazyFlag, bool animated) {
    if (!m_firstPageLoaded) showPage(m_currentPage, lazyFlag, animated);
}

// The visible range runs from the first entry of the page before to the last entry of the page
// after, with the page itself standing in at either end of the list. The page may be fractional,
// as free scrolling passes getPageFromPosition.
void XFScrollLayer::lazyLoadPage(float page, bool flag) {
    int from = -1, to = -1, unused = -1;
    if (page <= 0) {
        getPageItems(page, &from, &unused, nullptr);
    } else {
        getPageItems(page - 1, &from, &unused, nullptr);
    }
    if (page >= m_pageCount - 1) {
        getPageItems(page, &unused, &to, nullptr);
    } else {
        getPageItems(page + 1, &unused, &to, nullptr);
    }
    for (int i = 0; i < int(m_items.size()); ++i) {
        XFBase* base = m_items[size_t(i)]->getContentBase();
        if (!base) continue;
        // Without the test for -1, a range with no first entry would show everything up to `to`,
        // since i >= -1 holds for each index.
        if (i >= from && i <= to && from != -1) {
            base->loadSpriteTexture(flag);
            base->nodeInstance()->setVisible(true);
        } else {
            base->nodeInstance()->setVisible(false);
        }
    }
}

void XFScrollLayer::showPageAndHideOther(float page) {
    showPage(page, m_lazyLoad, false);
    int first = -1, last = -1;
    // Uses m_currentPage because showPage may have limited or wrapped the requested page. In lazy
    // mode showPage has also just shown the neighbouring pages, which this loop hides again.
    getPageItems(m_currentPage, &first, &last, nullptr);
    for (int i = 0; i < int(m_items.size()); ++i) {
        if (i >= first && i <= last && first != -1) continue;
        if (Node* node = m_items[size_t(i)]->getContentNode()) node->setVisible(false);
    }
}

void XFScrollLayer::setIsPageScrollAni(bool on) {
    m_pageScrollAni = on;
    setMoveAble(on);
}

float XFHScrollLayer::getItemScrollPosition(int index) const {
    float s = 0;
    for (int i = 0; i <= index && i < int(m_items.size()); ++i) s += (m_items[size_t(i)]->getWidth() + m_spacing) * getScaleX();
    return std::max(-s, getMinPosition());
}

float XFVScrollLayer::getItemScrollPosition(int index) const {
    float s = 0;
    for (int i = 0; i <= index && i < int(m_items.size()); ++i) s += (m_items[size_t(i)]->getHeight() + m_spacing) * getScaleY();
    return std::min(s, getMaxPosition());
}

// ------------------------------------------------------------------------------- scrolling

void XFScrollLayer::runScroll(engine::FiniteTimeAction* movement) {
    // Two scroll actions must not move the layer at once. The stopped sequence does not reach its
    // final callback, so an interrupted scroll raises no scroll-stopped event.
    stopActionByTag(kScrollActionTag);
    engine::Action* sequence = engine::Sequence::create(
        {movement, engine::CallFunction::create([this] { onScrollActionEndCallback(); })});
    sequence->setTag(kScrollActionTag);
    runAction(sequence);
}

void XFScrollLayer::updateScrollPosition(float d, int64_t ms) {
    if (!m_pageScrollAni) return;
    const bool horizontal = isHScrollbox();
    if (m_pageMode) {
        // Dragging a row left or a column up moves on to the next page, hence the swapped calls. A
        // drag of exactly 100 either way does not flip and slides back to the current page.
        if (d < -kPageFlipDistance) {
            horizontal ? showNextPage() : showPrevPage();
        } else if (d > kPageFlipDistance) {
            horizontal ? showPrevPage() : showNextPage();
        } else {
            showCurrPage(true);
        }
        return;
    }
    const float pos = scrollPosition();
    const float lo = getMinPosition(), hi = getMaxPosition();
    float final = pos;
    engine::FiniteTimeAction* movement = nullptr;
    auto bounce = [&](float end, float overshoot) {
        // With limited scrolling the overshoot is replaced by a zero delay, as it would carry the
        // layer beyond the end. `final` is the resting place and not the overshoot, because lazy
        // loading is based on it.
        engine::FiniteTimeAction* out =
            m_limitScroll ? static_cast<engine::FiniteTimeAction*>(engine::Delay::create(0))
                          : engine::EaseSineIn::create(engine::MoveTo::create(0.1f, pointOnAxis(overshoot)));
        movement = engine::Sequence::create(
            {out, engine::EaseSineOut::create(engine::MoveTo::create(0.3f, pointOnAxis(end)))});
        final = end;
    };
    if (ms >= 1 && ms <= 299 && std::fabs(d) > 30) {
        // Integer division gives short flicks more reach: d = -80 in 90 ms gives k = 2 and a
        // target 160 further on, 150 ms gives k = 1, and above 200 ms k is 0, so the target is the
        // current position. The lower limit on ms also rules out dividing by zero.
        const int64_t k = 200 / ms;
        const float target = pos + float(k) * d;
        if (target < lo) {
            bounce(lo, lo - kOvershoot);
        } else if (target > hi) {
            bounce(hi, hi + kOvershoot);
        } else {
            movement = engine::EaseSineOut::create(engine::MoveTo::create(0.3f, pointOnAxis(target)));
            final = target;
        }
    } else if (pos < lo) {
        movement = engine::EaseSineOut::create(engine::MoveTo::create(0.2f, pointOnAxis(lo)));
        final = lo;
    } else if (pos > hi) {
        movement = engine::EaseSineOut::create(engine::MoveTo::create(0.2f, pointOnAxis(hi)));
        final = hi;
    }
    // Loads for the place where the list will come to rest, before the movement starts, so that
    // entries are there when they scroll into view.
    if (m_lazyLoad) lazyLoadPage(getPageFromPosition(final), true);
    if (movement) {
        runScroll(movement);
    } else {
        doEventScrollStoped(this);
    }
}

void XFScrollLayer::pauseScroll() {
    m_scrollPaused = true;
    setHorizontalMove(false);
    setVerticalMove(false);
    setEnabled(false, false);
}

void XFScrollLayer::resumeScroll() {
    // The paused flag stays set until the delay has passed, so drag and release events arriving in
    // between are still ignored by doEventMoving and doEventMoveEnded.
    scheduleOnce(
        [this](float) {
            m_scrollPaused = false;
            setHorizontalMove(isHScrollbox());
            setVerticalMove(!isHScrollbox());
            setEnabled(true, false);
        },
        0.1f, kResumeKey);
}

void XFScrollLayer::onScrollActionEndCallback() { doEventScrollStoped(this); }

void XFScrollLayer::doEventScrollStoped(Node*) {
    if (m_onScrollStoped) {
        // The copy keeps the function alive if the callback sets a new one through
        // setOnScrollStoped.
        ScrollStopedCallback callback = m_onScrollStoped;
        callback(this);
    }
}

// ------------------------------------------------------------------------------- dragging

bool XFScrollLayer::doEventTouchAble(Node* node, XFTouchEvent* event) {
    // Stops a fling or bounce under the finger; otherwise the action and the drag would both set
    // the position.
    stopActionByTag(kScrollActionTag);
    // The first delta in doEventWillMoveTo is taken from this point, which is compared there with
    // a point in parent space.
    if (event) m_lastTouchPoint = event->position;
    return XFBase::doEventTouchAble(node, event);
}

bool XFScrollLayer::doEventWillMoveTo(Node* node, XFTouchEvent* event) {
    // With limited scrolling the rectangle from setLimitScroll bounds the drag, so no damping is
    // applied.
    if (m_limitScroll || !event || !event->touch) return XFBase::doEventWillMoveTo(node, event);
    const Vec2 world = event->touch->getLocation();
    const Vec2 point = getParent() ? getParent()->convertToNodeSpace(world) : world;
    const bool horizontal = isHScrollbox();
    const float delta = horizontal ? point.x - m_lastTouchPoint.x : point.y - m_lastTouchPoint.y;
    // Updated on steps inside the bounds too, so that delta covers one step and not the whole drag
    // once the list passes an end.
    m_lastTouchPoint = point;
    const float cur = scrollPosition();
    const float lo = getMinPosition(), hi = getMaxPosition();
    if (cur < lo || cur > hi) {
        const float bound = cur < lo ? lo : hi;
        // At 50 past the end a step of 20 moves the layer by 20 x 50 / (50 + 50) = 10. The test
        // looks at the position before the step, so the step that crosses the end is not damped,
        // while steps back towards the bound are.
        const float damped = cur + delta * kDamping / (std::fabs(cur - bound) + kDamping);
        (horizontal ? event->position.x : event->position.y) = damped;
    }
    return XFBase::doEventWillMoveTo(node, event);
}

void XFScrollLayer::doEventMoving(Node* node, XFTouchEvent* event) {
    // The drag itself places the node at its own proposal; the damped one replaces it here. A
    // list paused during the drag has no proposal (the event carries the finger's point): it stays.
    if (event && !m_scrollPaused && getPosition() != event->position) setPosition(event->position);
    XFBase::doEventMoving(node, event);
}

void XFScrollLayer::doEventMoveEnded(Node* node, XFTouchEvent* event) {
    XFBase::doEventMoveEnded(node, event);
    // Checked after the base call, so a list that is disabled or paused by then is left where it
    // is.
    if (!event || !isEnabled() || m_scrollPaused) return;
    updateScrollPosition(isHScrollbox() ? event->startDeltaWorld.x : event->startDeltaWorld.y, event->elapsedMs);
}

bool XFScrollLayer::containsTouchLocation(engine::Touch* touch) {
    if (!touch) return false;
    const Vec2 world = touch->getLocation();
    if (hasCustomizeTouchRect()) {
        // The layer sets its touch rectangle in its parent's space (the in-node flag).
        const Vec2 p = getParent() ? getParent()->convertToNodeSpace(world) : world;
        return getCustomizeTouchRect().containsPoint(p);
    }
    return getContentRectInNode().containsPoint(convertToNodeSpace(world));
}

// ------------------------------------------------------------------------------- background and hooks

void XFScrollLayer::setBackground(XFBase* base, float x, float y) {
    // A null base ends after this removal. The layer holds its background weakly, and addChild is
    // what keeps it alive. Set it after initWithSubNodes, which turns framework children into
    // entries.
    if (Node* old = m_background.get()) old->removeFromParentAndCleanup(true);
    m_background = engine::WeakPtr<Node>();
    if (!base) return;
    Node* node = base->nodeInstance();
    node->setPosition(x, y);
    addChild(node, -1000);
    m_background = engine::WeakPtr<Node>(node);
}

void XFScrollLayer::lockLayerJsonBackground() {
    // update does the centring on each frame; without a protected node there is nothing to centre
    // and it is not scheduled.
    if (hasProtectedNode()) scheduleUpdate();
}

void XFScrollLayer::onEnter() {
    XFLayer::onEnter();
    // Shows the first page without animation. Entering again later keeps the scroll position, as
    // the loaded flag is then set.
    loadFirstPageOnce(true, false);
}

void XFScrollLayer::onExit() { XFLayer::onExit(); }

void XFScrollLayer::update(float dt) {
    XFLayer::update(dt);
    if (!isRunning() || !hasProtectedNode()) return;
    const Vec2 centre(m_scrollRect.getMidX(), m_scrollRect.getMidY());
    const Vec2 world = getParent() ? getParent()->convertToWorldSpace(centre) : centre;
    // The visible centre is fixed in the parent while the layer moves, so its local point changes
    // as the list scrolls: at scale 1, a layer moved 300 to the left has it 300 further to the
    // right.
    const Vec2 local = convertToNodeSpace(world);
    for (Node* child : getProtectedNode()->getChildren()) {
        if (child->getTag() == kLayerJsonBackgroundTag) child->setPosition(local);
    }
}
