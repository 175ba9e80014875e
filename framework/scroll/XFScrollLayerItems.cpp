// The scroll layer's list built and changed from code: layout from items, animated insertion
// and removal, selection, item clicks and the page indicator.
#include <algorithm>
#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/Touch.h"
#include "framework/scroll/XFScrollLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/touch/XFTouchEvent.h"
#include "framework/scroll/XFTrackBar.h"

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Vec2;

namespace {

// After an entry's slide: its saved position is where it now stands.
engine::Action* slideThenSave(Node* node, float delay, float duration, const Vec2& by) {
    // The callback holds the node weakly: if the node is gone when the slide ends, nothing is
    // saved. A node that is no XFBase slides too, but has no saved position to set. With delay 0.5
    // and duration 0.3 the position is saved 0.8 seconds after the start.
    engine::WeakPtr<Node> moved(node);
    return engine::Sequence::create(
        {engine::Delay::create(delay), engine::MoveBy::create(duration, by), engine::CallFunction::create([moved] {
             Node* n = moved.get();
             if (XFBase* base = n ? XFBase::convertToXFBase(n) : nullptr) base->setSavedPosition(n->getPosition());
         })});
}

}  // namespace

// Makes the items at one common x and y, since initWithItems later sets the coordinate along the
// scroll direction. A file that gives no sprite is skipped, so the result can be shorter than
// files.
std::vector<RefPtr<XFScrollItem>> XFScrollItem::create(const std::vector<std::string>& files, float x, float y,
                                                       float scale) {
    std::vector<RefPtr<XFScrollItem>> items;
    for (size_t i = 0; i < files.size(); ++i) {
        XFSprite* sprite = XFSprite::create(files[i]);
        if (!sprite) continue;
        // The tag is the index in files, gaps included: with the second of three files missing the
        // tags are 0 and 2. initWithItems numbers the nodes afresh.
        sprite->setTag(int(i));
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        // Read after setScale, so that the item gets the size of the scaled sprite.
        const engine::Size size = sprite->getContentScaleSize();
        items.emplace_back(XFScrollItem::create(sprite, size.width, size.height));
    }
    return items;
}

// Drops the current children and lays the items end to end, from the left edge rightwards or from
// the top edge down. The loop adds up the item lengths, and the sum gives the page count. The
// editing methods rely on the tags, rectangles and flags set here.
void XFScrollLayer::initWithItems(const std::vector<RefPtr<XFScrollItem>>& items, const Rect& scrollRect,
                                  const Rect* touchRect, bool lazyLoad, uint8_t effectOpacity,
                                  const engine::Color3B& effectColor, bool clickAble, bool itemTouchRect, bool clip,
                                  float spacing, float offset) {
    const bool horizontal = isHScrollbox();
    // While this is false, insertItem measures from m_scrollRect and not from the content size.
    m_fromSubNodes = false;
    m_scrollRect = scrollRect;
    m_touchRect = touchRect ? *touchRect : scrollRect;
    m_lazyLoad = lazyLoad;
    m_selectedItem = -1;
    m_previousSelectedItem = -2;
    setCustomizeTouchRect(m_touchRect, true);
    // A negative spacing counts as 0, and 0 also selects the layout that leaves the anchor points
    // alone.
    m_spacing = std::max(0.0f, spacing);
    const bool plainEffect = effectOpacity == 255 && effectColor == engine::Color3B(255, 255, 255);

    // Null entries are dropped. The copy also keeps the items referenced while the children are
    // removed and m_items is overwritten, so a caller may pass m_items itself.
    std::vector<RefPtr<XFScrollItem>> taken;
    for (const auto& item : items)
        if (item) taken.push_back(item);
    removeAllChildrenWithCleanup(true);
    m_items = taken;
    if (m_items.empty()) return;
    if (clip) setClipArea(m_scrollRect, true);

    // The leading edge of the next item. Vertical lists start at the top and count down: a
    // rectangle at y 100, 400 high, with offset 10 starts at 490.
    float cursor =
        horizontal ? offset + m_scrollRect.origin.x : m_scrollRect.origin.y + m_scrollRect.size.height - offset;
    float contentWidth = horizontal ? 0 : m_scrollRect.size.width;
    float contentHeight = horizontal ? m_scrollRect.size.height : 0;
    engine::WeakPtr<XFScrollLayer> self(this);
    for (size_t i = 0; i < m_items.size(); ++i) {
        XFScrollItem* item = m_items[i].get();
        Node* node = item->getContentNode();
        XFBase* base = item->getContentBase();
        // A skipped item keeps its place in m_items, so the tags of later nodes still equal their
        // index, as removeItem(Node*) needs.
        if (!node || !base) continue;
        node->setTag(int(i));
        const Vec2 anchor = node->getAnchorPoint();
        if (horizontal) {
            if (m_spacing > 0) {
                node->setAnchorPoint(Vec2(0, anchor.y));
                node->setPositionX(cursor);
            } else {
                // Without spacing the anchor stays and the position makes up for it: cursor 100,
                // width 80 and anchor 0.5 give 140, so the node covers 100 to 180.
                node->setPositionX(cursor + item->getWidth() * anchor.x);
            }
            // The spacing is added after the last item too: three items 100 wide with spacing 10
            // make 330. The offset is not counted.
            contentWidth += item->getWidth() + m_spacing;
            cursor += item->getWidth() + m_spacing;
        } else {
            if (m_spacing > 0) {
                node->setAnchorPoint(Vec2(anchor.x, 1));
                node->setPositionY(cursor);
            } else {
                // Cursor 490, height 40 and anchor 0.5 give 470, so the node covers 450 to 490.
                node->setPositionY(cursor - item->getHeight() * (1 - anchor.y));
            }
            contentHeight += item->getHeight() + m_spacing;
            cursor -= item->getHeight() + m_spacing;
        }
        // Saved after placing, so that the saved position is the one in the list.
        base->saveCurrentProperties();
        // A touch is not swallowed by the item, so a drag that begins on it can still reach the
        // scroll layer.
        base->setTouchSwallowsTouches(false);
        if (getTouchPriority() != 0) base->setTouchPriority(getTouchPriority() - 1);
        base->setClickAble(clickAble);
        if (plainEffect) {
            base->setClickEffect(false);
        } else {
            base->setClickEffect(true);
            base->setEffectOpacityEnabled(true);
            base->setEffectOpacity(effectOpacity);
            base->setEffectColorEnabled(true);
            base->setEffectColor(effectColor);
        }
        if (!m_selectedSuffix.empty()) base->setSelectedSpriteSuffix(m_selectedSeparator, m_selectedSuffix, false);
        if (itemTouchRect && base->getXFInstanceType() == XFBase::kXFTypeLayer) {
            // Along the scroll direction the rectangle has the item's length; across it, it takes
            // the extent of the touch rectangle, shifted by the node's position. A narrow item
            // then reacts over the full breadth of the list.
            const Vec2 at = node->getPosition();
            const float ax = m_spacing > 0 ? 0 : node->getAnchorPoint().x;
            const float ay = m_spacing > 0 ? 0 : 1 - node->getAnchorPoint().y;
            base->setCustomizeTouchRect(horizontal ? Rect(-(item->getWidth() * ax), m_touchRect.origin.y - at.y,
                                                          item->getWidth(), m_touchRect.size.height)
                                                   : Rect(m_touchRect.origin.x - at.x, -(item->getHeight() * ay),
                                                          m_touchRect.size.width, item->getHeight()),
                                        true);
        }
        if (clickAble) {
            // Held weakly, as an item can outlive the layer when someone else keeps a reference to
            // it.
            base->setOnClick([self](Node* clicked, XFTouchEvent* event) {
                if (XFScrollLayer* layer = self.get()) layer->onItemClick(clicked, event);
            });
        }
        addChild(node);
    }
    // The layer's own scale goes into the lengths before pages are counted: 300 at scale 0.5
    // counts as 150.
    m_contentWidth = contentWidth * getScaleX();
    m_contentHeight = contentHeight * getScaleY();
    countPages(horizontal ? m_contentWidth : m_contentHeight);
    m_currentPage = m_previousPage = 0;
    m_firstPageLoaded = false;
}

// ------------------------------------------------------------------------------- selection

void XFScrollLayer::setSelectedItem(int index) {
    // The old item is unmarked before the new one is marked, so choosing the same index again
    // leaves it selected. An index for which getItem finds nothing is still stored, with no item
    // marked; -1 therefore clears the selection.
    m_previousSelectedItem = m_selectedItem;
    if (m_previousSelectedItem >= 0) {
        if (XFScrollItem* old = getItem(m_previousSelectedItem))
            if (XFBase* base = old->getContentBase()) base->setIsSelected(false);
    }
    m_selectedItem = index;
    if (XFScrollItem* item = getItem(index))
        if (XFBase* base = item->getContentBase()) base->setIsSelected(true);
}

// Stores the names and touches no item. initWithItems hands them to the items it lays out, so call
// this before it.
void XFScrollLayer::setSpriteItemSelectedSuffix(const std::string& separator, const std::string& suffix) {
    m_selectedSeparator = separator;
    m_selectedSuffix = suffix;
}

void XFScrollLayer::onItemClick(Node* node, XFTouchEvent* event) {
    if (!event || !event->touch || !m_onItemClick) return;
    const Vec2 world = event->touch->getLocation();
    // m_touchRect is compared in the parent's coordinates, hence the conversion. The test drops
    // clicks on the part of an item that has scrolled out of the touch rectangle.
    const Vec2 point = getParent() ? getParent()->convertToNodeSpace(world) : world;
    if (!m_touchRect.containsPoint(point)) return;
    // Called through a copy, so the callback may replace m_onItemClick while it runs.
    ItemClickCallback callback = m_onItemClick;
    callback(node, event);
}

void XFScrollLayer::setPageChangedTrackbar(XFTrackBar* bar) {
    m_trackBar = bar;
    if (!bar) return;
    // The order matters: setCount itself selects dot 1, so the current page has to be set after
    // it. With one page or none the bar is hidden.
    bar->setCount(int(m_pageCount));
    bar->setSelectIndex(int(m_currentPage));
    bar->setVisible(m_pageCount > 1);
}

XFTrackBar* XFScrollLayer::getPageChangedTrackbar() const { return m_trackBar.get(); }

// ------------------------------------------------------------------------------- editing

engine::Vec2 XFScrollLayer::insertItem(int index, XFScrollItem* item, float duration, EditDoneCallback onDone,
                                       float delay) {
    // The list and the tags change at once, while the node is placed and made a child when delay +
    // duration have passed. The returned position is where it will then stand. Without a node
    // nothing changes and onDone is not called.
    Node* node = item ? item->getContentNode() : nullptr;
    if (!node) return Vec2();
    const bool horizontal = isHScrollbox();
    // Out-of-range indexes are pulled in: with five items, -3 becomes 0 and 99 becomes 5, which
    // appends.
    index = std::clamp(index, 0, getItemCount());
    m_items.insert(m_items.begin() + index, RefPtr<XFScrollItem>(item));

    const Vec2 corner = horizontal ? Vec2(m_fromSubNodes ? 0 : m_scrollRect.origin.x, 0)
                                   : Vec2(0, m_fromSubNodes ? getContentSize().height : m_scrollRect.getMaxY());
    float sw = 0, sh = 0;
    for (int i = 0; i < index; ++i) {
        sw += m_items[size_t(i)]->getWidth();
        sh += m_items[size_t(i)]->getHeight();
    }
    const float width = item->getWidth(), height = item->getHeight();
    XFBase* base = item->getContentBase();
    const engine::Size scaled = base ? base->getContentScaleSize() : engine::Size(width, height);
    Vec2 position;
    // The end items sit against the outer edge by their scaled content size, the others in the
    // middle of their own width. With corner 0 and 100 in front, an item 60 wide goes to 130 in
    // the middle; as the last one, with scaled width 40, it goes to 140.
    if (index == 0) {
        position = corner + Vec2(scaled.width / 2, -scaled.height / 2);
    } else if (index == getItemCount() - 1) {
        position = corner + Vec2(sw + width - scaled.width / 2, -sh - height + scaled.height / 2);
    } else {
        position = corner + Vec2(sw + width / 2, -sh - height / 2);
    }
    // The coordinate across the scroll direction stays the node's own.
    if (horizontal) {
        position.y = node->getPositionY();
    } else {
        position.x = node->getPositionX();
    }

    node->setTag(index);
    const Vec2 slide = horizontal ? Vec2(width, 0) : Vec2(0, -height);
    // The items behind make room, and their tags go up by one to stay equal to their index.
    for (size_t i = size_t(index) + 1; i < m_items.size(); ++i) {
        Node* following = m_items[i]->getContentNode();
        if (!following) continue;
        following->setTag(following->getTag() + 1);
        following->runAction(slideThenSave(following, delay, duration, slide));
    }

    // The running number makes the key unique, so edits that overlap in time do not share a timer.
    const std::string key = "scrollInsertItemKey" + std::to_string(s_scheduleNo + 1);
    ++s_scheduleNo;
    // Keeps the node alive until the timer fires, even if its owner lets go of it meanwhile.
    RefPtr<Node> held(node);
    scheduleOnce(
        [this, held, position, horizontal, onDone](float) mutable {
            Node* n = held.get();
            if (n->getParent() != this) {
                RefPtr<Node> keep(n);
                // No cleanup, since the node goes on living under its new parent.
                n->removeFromParentAndCleanup(false);
                addChild(n);
            }
            // Read again, because the node may have moved across the scroll direction during the
            // wait.
            Vec2 at = position;
            if (horizontal) {
                at.y = n->getPositionY();
            } else {
                at.x = n->getPositionX();
            }
            n->setPosition(at);
            if (XFBase* b = XFBase::convertToXFBase(n)) b->setSavedPosition(at);
            held.reset();
            // The content is refreshed before onDone, so the callback sees the finished list.
            refreshScrollContent();
            if (onDone) onDone(this);
        },
        delay + duration, key);
    return position;
}

engine::Vec2 XFScrollLayer::addItem(XFScrollItem* item, float duration, EditDoneCallback onDone, float delay) {
    return insertItem(getItemCount(), item, duration, std::move(onDone), delay);
}

void XFScrollLayer::removeItem(int index, float duration, bool removeNow, EditDoneCallback onDone) {
    // An invalid index is ignored, and onDone is then not called.
    if (index < 0 || index >= getItemCount()) return;
    const bool horizontal = isHScrollbox();
    XFScrollItem* item = m_items[size_t(index)].get();
    // The gap closes with its spacing: width 100 and spacing 10 move the followers by -110.
    const Vec2 slide = horizontal ? Vec2(-(item->getWidth() + m_spacing), 0) : Vec2(0, item->getHeight() + m_spacing);
    for (size_t i = size_t(index) + 1; i < m_items.size(); ++i) {
        Node* following = m_items[i]->getContentNode();
        if (!following) continue;
        following->setTag(following->getTag() - 1);
        following->runAction(slideThenSave(following, 0, duration, slide));
    }
    // Must come before the erase below, which may free the item. With removeNow false this method
    // leaves the node attached.
    if (removeNow) {
        if (Node* node = item->getContentNode()) node->removeFromParent();
    }
    m_items.erase(m_items.begin() + index);

    const std::string key = "scrollRemoveItemKey" + std::to_string(s_scheduleNo + 1);
    ++s_scheduleNo;
    scheduleOnce(
        [this, onDone](float) {
            refreshScrollContent();
            if (onDone) onDone(this);
        },
        duration, key);
}

void XFScrollLayer::removeItem(XFScrollItem* item, float duration, bool removeNow, EditDoneCallback onDone) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        // Matched by address. An item that is not in the list changes nothing and onDone is not
        // called.
        if (m_items[i].get() == item) {
            removeItem(int(i), duration, removeNow, std::move(onDone));
            return;
        }
    }
}

void XFScrollLayer::removeItem(Node* node, float duration, bool removeNow, EditDoneCallback onDone) {
    // Relies on the tag being the index in m_items, so the node must be one of this list's.
    if (node) removeItem(node->getTag(), duration, removeNow, std::move(onDone));
}
