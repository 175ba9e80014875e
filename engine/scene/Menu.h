// A menu of text items: a window-sized layer whose items are picked by touch. An item is chosen
// at touch-down inside it and fires at touch-up inside it (a touch that ends elsewhere or is
// cancelled fires nothing). The menu claims only touches that start on an enabled, visible item
// and swallows them (one-by-one touch listener at the menu's scene-graph priority).
// Relies on scene/Label (item text), scene/Scene (Layer), the director's event dispatcher.
// Threads: GL thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace engine {

class Touch;

// An item: a node of the size of its content with a callback (the sender is the item).
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    void setCallback(const Callback& callback) { m_callback = callback; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    // Runs the callback when enabled. The item and its menu may be removed by it.
    virtual void activate();
    // Whether a world point lies in the item's content rectangle.
    bool containsWorldPoint(const Vec2& world) const;

protected:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

// A text item: a system-font label (size 32 unless changed) centred in the item.
class MenuItemText : public MenuItem {
public:
    static constexpr float kDefaultFontSize = 32;

    // Null only when the label cannot be made.
    static MenuItemText* create(const std::string& text, const Callback& callback);
    bool init(const std::string& text, const Callback& callback);

    void setString(const std::string& text);
    Label* getLabel() const { return m_label; }

private:
    void fitToLabel();
    Label* m_label = nullptr;  // a child
};

class Menu : public Layer {
public:
    // A menu at (0, 0) holding the items in order (null entries are skipped). One touch at a
    // time: while an item is chosen, other touches are not claimed.
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

private:
    bool onTouchBegan(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    // The top-most enabled, visible item under the world point.
    MenuItem* itemAt(const Vec2& world) const;
    bool isShown() const;

    bool m_enabled = true;
    RefPtr<MenuItem> m_chosen;
    int m_touchId = -1;
};

}  // namespace engine
