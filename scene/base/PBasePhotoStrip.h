// PBasePhotoStrip: the album strip of the scene base. It holds the album layout and its strip
// layer ("layer_pos"), lays the photos on the strip's numbered slots ("photoPos1" …), knows which
// slots hold a photo (no node tag counts or numbers them), keeps the strip's drag limits, drags
// and swipes the strip, and carries the album's busy and closing states.
// Relies on framework/ (XFLayerJson, XFLayer, XFBase) and engine/actions.
// Owned by its PBase, GL thread only. Every node pointer is non-owning: the layout is a child of
// the scene, the photos are children of the strip and are found again by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}
class XFBase;
class XFLayer;
class XFLayerJson;

class PBasePhotoStrip {
public:
    // Distance between two slots of the strip.
    static constexpr float kSlotSpacing = 446;
    // How far a drag may pull the strip past either end before it snaps back.
    static constexpr float kOverdrag = 50;
    // The strip holds at most this many photos.
    static constexpr int kMaxItems = 4;
    // Tag of the strip's snap and swipe moves.
    static constexpr int kTagStripMove = 1;

    // Takes the album layout (null: an album without a strip) and its background ("bgLayer");
    // both limits back to 0.
    void setLayout(XFLayerJson* layout);
    XFLayerJson* getLayout() const { return m_layout; }
    // The layout's "bgLayer" and "layer_pos"; null without a layout or without that layer.
    XFLayer* getBackground() const;
    XFLayer* getStrip() const;

    // The photo on a slot (0-based), null when the slot holds none.
    engine::Node* getItem(int slot) const;
    int getItemCount() const { return static_cast<int>(m_slots.size()); }

    // Empties the strip for a ring of `ringSize` numbers: every photo removed, the right limit at
    // the last slot.
    void clear(size_t ringSize);
    // A ring number without a photo: the right limit moves one slot to the left.
    void skipSlot();
    // A copy of `itemTemplate` laid on `slot` (0-based; position, scale, rotation and z of the
    // slot node, saved as the copy's own) and holding `number` as its user text. Null when there
    // is no strip or the copy fails; the slot stays empty then.
    XFBase* addItem(XFLayer* itemTemplate, int slot, const std::string& number);
    // Takes `item` off the strip's count: the later photos slide one slot right (0.5 s), the right
    // limit moves one slot left and, while photos are left, the strip follows when it is past it.
    // The node itself stays for the caller to remove. False (nothing changes) when `item` is not
    // a photo of the strip.
    bool removeItem(engine::Node* item);

    float getMinX() const { return m_minX; }
    float getMaxX() const { return m_maxX; }
    void resetLimits() { m_minX = m_maxX = 0; }

    // Busy from a tap on the camera until its flash is gone, during a delete and while closing.
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }
    bool isClosing() const { return m_closing; }
    void setClosing(bool closing) { m_closing = closing; }

    // A drag of the strip in world points. It starts only while neither busy nor closing (false
    // otherwise); a move follows the finger within the limits widened by kOverdrag; the release
    // snaps back inside the limits, or carries a quick swipe on (`elapsedMs` since the touch).
    bool touchBegan(const engine::Vec2& location);
    void touchMoved(const engine::Vec2& location);
    void touchEnded(const engine::Vec2& location, int64_t elapsedMs);

private:
    // The slot of a photo of the strip, -1 for another node.
    int slotOf(const engine::Node* item) const;

    XFLayerJson* m_layout = nullptr;
    // The slots holding a photo, ascending.
    std::vector<int> m_slots;
    float m_minX = 0;
    float m_maxX = 0;
    engine::Vec2 m_lastTouch;
    float m_downX = 0;
    bool m_busy = false;
    bool m_closing = false;
};
