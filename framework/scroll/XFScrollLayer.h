// XFScrollLayer: the framework's scrolling list: a framework layer holding a row (XFHScrollLayer)
// or a column (XFVScrollLayer) of entries that scrolls by dragging the layer itself along one
// axis, freely with a flick and a bounce at the ends, or page by page. It clips to its visible
// rectangle and can show only the entries near the current page. XFScrollItem is one entry: a
// framework node with the extent it takes in the list.
// Scroll position: the layer's x (horizontal; scrolling on moves it left) or y (vertical;
// scrolling on moves it up) in its parent. Scroll animations run as actions tagged
// kScrollActionTag and end by raising the scroll-stopped event.
// Relies on XFLayer and XFBase (the drag), engine/actions (moves with sine easing) and
// engine/scene. GL thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "framework/nodes/XFLayer.h"

namespace engine {
class FiniteTimeAction;
class Touch;
}  // namespace engine

// One entry: the node it shows (held weakly: an entry whose node is gone is skipped) and the
// width and height it occupies in the list, before the layer's scale.
class XFScrollItem : public engine::Ref {
public:
    // Autoreleased; null for a null base.
    static XFScrollItem* create(XFBase* base, float width, float height);
    // One item per file that loads: an XFSprite of the file with tag = its index in the list,
    // at (x, y) and the scale, whose extent is its scaled content size (autoreleased).
    static std::vector<engine::RefPtr<XFScrollItem>> create(const std::vector<std::string>& files, float x, float y,
                                                           float scale);

    XFBase* getContentBase() const { return XFBase::convertToXFBase(m_node.get()); }
    engine::Node* getContentNode() const { return m_node.get(); }
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    void setWidth(float width) { m_width = width; }
    void setHeight(float height) { m_height = height; }

private:
    engine::WeakPtr<engine::Node> m_node;
    float m_width = 0;
    float m_height = 0;
};

class XFTrackBar;

class XFScrollLayer : public XFLayer {
public:
    static constexpr int kScrollActionTag = 3101;
    // Children of the protected node with this tag are kept centred on the visible area.
    static constexpr int kLayerJsonBackgroundTag = 32020;

    using PageChangeCallback = std::function<void(engine::Node*, int currentPage, int previousPage)>;
    using ScrollStopedCallback = std::function<void(XFScrollLayer*)>;
    using ItemClickCallback = std::function<void(engine::Node*, XFTouchEvent*)>;
    // Run when an insertion or removal has finished.
    using EditDoneCallback = std::function<void(XFScrollLayer*)>;

    // Shared by the list editing of insertions and removals.
    static int s_scheduleNo;

    XFScrollLayer();
    ~XFScrollLayer() override;

    // ---- layout ----
    // Turns the framework children into entries where they stand (sorted along the axis; other
    // children are skipped), sets the scroll and touch rectangles to the layer's bounding box
    // (and the clip area when `clip`), the content extent and the page count.
    virtual void initWithSubNodes(bool clip);
    // Content extent along the axis from the entries; settles the position unless paused.
    void refreshScrollContent();
    // Sets the content extent along the axis (the page count is not recounted).
    void setScrollContentLength(float length);
    void setLazyLoad(bool lazy) { m_lazyLoad = lazy; }
    bool isLazyLoad() const { return m_lazyLoad; }
    // On: a release snaps to whole pages.
    void setPageMode(bool on) { m_pageMode = on; }
    bool isPageMode() const { return m_pageMode; }

    // ---- geometry (parent space) ----
    void setScrollRect(const engine::Rect& rect);
    const engine::Rect& getScrollRect() const { return m_scrollRect; }
    const engine::Rect& getTouchRect() const { return m_touchRect; }
    void resetScrollRectWithBoundingBox();
    void setScrollFirstLastSpace(float first, float last);
    float getMinPosition() const;
    float getMaxPosition() const;
    const engine::Vec2& getFirstPagePosition() const { return m_firstPagePosition; }
    engine::Vec2 getLastPagePosition() const;
    // On: dragging is bounded to [min - belowMin, max + aboveMax] (taken now) instead of damped.
    void setLimitScroll(bool on, float aboveMax = 0, float belowMin = 0);
    float getContentWidth() const { return m_contentWidth; }
    float getContentHeight() const { return m_contentHeight; }

    // ---- pages ----
    float getPageCount() const { return m_pageCount; }
    // Page mode: the current page; otherwise the fractional page of the position.
    float getCurrentPage() const;
    float getPageFromPosition(float position) const;
    // The first and last entry of the page and the position that shows it (see the layers).
    virtual void getPageItems(float page, int* first, int* last, float* position) const = 0;
    // The first entry of the current page, or null.
    XFScrollItem* getCurrentPageFirstItem() const;
    void showPage(float page, bool lazyFlag, bool animated);
    void showCurrPage(bool animated) { showPage(m_currentPage, true, animated); }
    void showNextPage() { showPage(m_currentPage + 1, true, true); }
    void showPrevPage() { showPage(m_currentPage - 1, true, true); }
    void showLast(bool lazyFlag, bool animated);
    void loadFirstPageOnce(bool lazyFlag, bool animated);
    void setFirstPageLoaded(bool loaded) { m_firstPageLoaded = loaded; }
    bool isFirstPageLoaded() const { return m_firstPageLoaded; }
    void showPageAndHideOther(float page);
    // Shows and loads the entries of the page and its neighbours; hides the others.
    void lazyLoadPage(float page, bool flag);
    // Off: no release handling and no dragging, and showPage wraps around.
    void setIsPageScrollAni(bool on);
    bool getIsPageScrollAni() const { return m_pageScrollAni; }

    // ---- scrolling ----
    // The release: `distance` is the drag along the axis (world), `ms` its duration.
    void updateScrollPosition(float distance, int64_t ms);
    void pauseScroll();
    // Resumes 0.1 s later.
    void resumeScroll();
    bool isScrollPaused() const { return m_scrollPaused; }
    void onScrollActionEndCallback();

    // ---- entries ----
    const std::vector<engine::RefPtr<XFScrollItem>>& getItems() const { return m_items; }
    // Null for an index outside the list.
    XFScrollItem* getItem(int index) const;
    // By the node's tag (its entry index).
    XFScrollItem* getItem(engine::Node* node) const;
    int getItemIndex(engine::Node* node) const { return node ? node->getTag() : -1; }
    int getItemCount() const { return int(m_items.size()); }
    // Replaces the background (a child at local z -1000); null removes it.
    void setBackground(XFBase* base, float x, float y);
    // Keeps the layout background (protected children tagged kLayerJsonBackgroundTag) centred
    // on the visible area while the entries scroll.
    void lockLayerJsonBackground();

    // ---- building and editing the list from code ----
    // Lays the items out from the scroll rectangle's start (plus `offset`) along the axis, each
    // `spacing` (at least 0) after the previous one; the touch rectangle is `touchRect` or, when
    // null, the scroll rectangle. Every entry stops swallowing touches, becomes click-able as
    // asked (a click inside the touch rectangle raises the item click callback) and shows the
    // pressed effect unless it is plain (opacity 255, white). An empty list removes the children
    // and keeps the previous content size and pages.
    void initWithItems(const std::vector<engine::RefPtr<XFScrollItem>>& items, const engine::Rect& scrollRect,
                       const engine::Rect* touchRect, bool lazyLoad, uint8_t effectOpacity,
                       const engine::Color3B& effectColor, bool clickAble, bool itemTouchRect, bool clip,
                       float spacing, float offset);
    // Inserts at `index` (clamped to 0..count); the following entries slide over by the item's
    // extent after `delay` during `duration`, and then the item's node is placed (into the layer
    // when it is elsewhere), the content is refreshed and onDone runs. Answers the position the
    // node is placed at. Null items are refused (answer (0, 0)).
    engine::Vec2 insertItem(int index, XFScrollItem* item, float duration, EditDoneCallback onDone = nullptr,
                            float delay = 0);
    engine::Vec2 addItem(XFScrollItem* item, float duration, EditDoneCallback onDone = nullptr, float delay = 0);
    // Removes the entry; the following ones slide back during `duration`, then the content is
    // refreshed and onDone runs. With removeNow its node leaves its parent at once. An index
    // outside the list, an item not in it or a node that is not an entry does nothing.
    void removeItem(int index, float duration, bool removeNow, EditDoneCallback onDone = nullptr);
    void removeItem(XFScrollItem* item, float duration, bool removeNow, EditDoneCallback onDone = nullptr);
    void removeItem(engine::Node* node, float duration, bool removeNow, EditDoneCallback onDone = nullptr);

    // ---- selection and clicks ----
    void setSelectedItem(int index);
    int getSelectedItem() const { return m_selectedItem; }
    int getPreSelectedItem() const { return m_previousSelectedItem; }
    // Given to the entries made by initWithItems as their selected-image suffix.
    void setSpriteItemSelectedSuffix(const std::string& separator, const std::string& suffix);
    void setOnItemClick(ItemClickCallback callback) { m_onItemClick = std::move(callback); }
    // An entry's click: raises the item click callback when the touch lies in the touch rectangle.
    void onItemClick(engine::Node* node, XFTouchEvent* event);

    // ---- page indicator (not owned; held weakly) ----
    // Sets its count and selection to the pages; it is visible only with more than one page.
    void setPageChangedTrackbar(XFTrackBar* bar);
    XFTrackBar* getPageChangedTrackbar() const;

    // ---- callbacks (each replaces the previous one) ----
    void setOnPageChange(PageChangeCallback callback) { m_onPageChange = std::move(callback); }
    void setOnScrollStoped(ScrollStopedCallback callback) { m_onScrollStoped = std::move(callback); }

    // ---- hooks ----
    bool doEventTouchAble(engine::Node* node, XFTouchEvent* event) override;
    bool doEventWillMoveTo(engine::Node* node, XFTouchEvent* event) override;
    // Applies the position will-move-to settled on (damped past the ends).
    void doEventMoving(engine::Node* node, XFTouchEvent* event) override;
    void doEventMoveEnded(engine::Node* node, XFTouchEvent* event) override;
    virtual void doEventScrollStoped(engine::Node* node);
    virtual bool isHScrollbox() const = 0;
    // The position that shows entry i at the start, within the bounds.
    virtual float getItemScrollPosition(int index) const = 0;
    // The custom rectangle (parent space with the in-node flag, world without), else the content.
    bool containsTouchLocation(engine::Touch* touch) override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    // The drag setup shared by both layers, with the one axis that moves.
    void setUpDrag();
    float scrollPosition() const { return isHScrollbox() ? getPositionX() : getPositionY(); }
    void setScrollPosition(float value);
    engine::Vec2 pointOnAxis(float value) const;
    // Extent along the axis of an entry, before scale.
    float itemExtent(const XFScrollItem* item) const;
    float axisScale() const { return isHScrollbox() ? getScaleX() : getScaleY(); }
    float viewExtent() const { return isHScrollbox() ? m_scrollRect.size.width : m_scrollRect.size.height; }
    void countPages(float contentExtent);
    void runScroll(engine::FiniteTimeAction* movement);

    bool m_lazyLoad = false;
    std::vector<engine::RefPtr<XFScrollItem>> m_items;
    bool m_fromSubNodes = false;
    float m_contentWidth = 0, m_contentHeight = 0;
    float m_pageCount = 0;
    float m_currentPage = 0, m_previousPage = 0;
    engine::Rect m_scrollRect;
    engine::Rect m_touchRect;
    int m_selectedItem = -1, m_previousSelectedItem = -1;
    float m_spacing = 0;
    engine::WeakPtr<engine::Node> m_background;
    PageChangeCallback m_onPageChange;
    ScrollStopedCallback m_onScrollStoped;
    ItemClickCallback m_onItemClick;
    engine::WeakPtr<XFTrackBar> m_trackBar;
    std::string m_selectedSeparator, m_selectedSuffix;
    bool m_pageScrollAni = true;
    bool m_firstPageLoaded = false;
    bool m_scrollPaused = false;
    bool m_limitScroll = false;
    engine::Vec2 m_firstPagePosition;
    engine::Vec2 m_lastTouchPoint;
    float m_firstSpace = 0, m_lastSpace = 0;
    bool m_pageMode = false;
};

class XFHScrollLayer : public XFScrollLayer {
public:
    static XFHScrollLayer* create();
    bool init() override;
    bool isHScrollbox() const override { return true; }
    void getPageItems(float page, int* first, int* last, float* position) const override;
    float getItemScrollPosition(int index) const override;
};

class XFVScrollLayer : public XFScrollLayer {
public:
    static XFVScrollLayer* create();
    bool init() override;
    bool isHScrollbox() const override { return false; }
    void getPageItems(float page, int* first, int* last, float* position) const override;
    float getItemScrollPosition(int index) const override;
};
