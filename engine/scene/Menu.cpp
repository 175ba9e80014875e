/*
 * Turns touches on a layer into item callbacks. At touch-down the topmost shown, enabled item
 * under the finger is stored with the touch id, and until that touch ends or is cancelled no other
 * is claimed. At touch-up the choice is cleared, the item is tested again, and only then does its
 * callback run. Hit tests use Node's transforms, and Node's destructor asks the dispatcher to drop
 * the listeners bound to the menu.
 */
#include "engine/scene/Menu.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

namespace engine {

// ------------------------------------------------------------------------------------------ item

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove this item from its menu and drop the last reference, so it is held
    // until the call returns.
    RefPtr<MenuItem> keep(this);
    const Callback callback = m_callback;  // the callback may replace itself
    callback(this);
}

bool MenuItem::containsWorldPoint(const Vec2& world) const {
    // Testing in the item's own space lets one plain rectangle serve for items that are moved,
    // scaled or rotated.
    const Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local);
}

MenuItemText* MenuItemText::create(const std::string& text, const Callback& callback) {
    return createAutoreleased<MenuItemText>(text, callback);
}

bool MenuItemText::init(const std::string& text, const Callback& callback) {
    if (!Node::init()) return false;
    m_label = Label::createWithSystemFont(text, "", kDefaultFontSize);
    if (!m_label) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    addChild(m_label);
    m_callback = callback;
    fitToLabel();
    return true;
}

void MenuItemText::setString(const std::string& text) {
    m_label->setString(text);
    fitToLabel();
}

void MenuItemText::fitToLabel() {
    const Size size = m_label->getContentSize();
    setContentSize(size);
    // The position is the middle of the label's size, so this must run again after each text
    // change.
    m_label->setPosition(size.width / 2, size.height / 2);
}

// ------------------------------------------------------------------------------------------ menu

Menu* Menu::create() { return createAutoreleased<Menu>(); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setPosition(0, 0);
    int z = 0;
    for (MenuItem* item : items) {
        // Null entries use up no z value: {a, null, b} gives a 0 and b 1.
        if (item) addChild(item, z++);
    }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Without a dispatcher the menu still shows its items but receives no touches.
    if (!dispatcher) return true;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool Menu::isShown() const {
    // A hidden ancestor hides the menu too, though its own flag stays true.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemAt(const Vec2& world) const {
    // Later children draw on top: look at them first.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!m_enabled || m_chosen || !isShown()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    m_chosen = item;
    m_touchId = touch->getId();
    item->selected();
    return true;
}

void Menu::onTouchEnded(Touch* touch) {
    if (!m_chosen || touch->getId() != m_touchId) return;
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = m_chosen;
    // Cleared before the callback, which may show another menu, remove this one or start a new
    // choice.
    m_chosen = nullptr;
    m_touchId = -1;
    item->unselected();
    // The item may have been moved, hidden or removed since touch-down; activate() itself checks
    // that it is still enabled.
    if (item->getParent() == this && item->isVisible() && item->containsWorldPoint(touch->getLocation())) {
        item->activate();
    }
}

void Menu::onTouchCancelled() {
    if (m_chosen) m_chosen->unselected();
    m_chosen = nullptr;
    m_touchId = -1;
}

}  // namespace engine
