// TQPopupMenu: the main button, the two rows and their movements.
#include "framework/dialogs/TQPopupMenu.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "framework/nodes/XFButton.h"

using engine::Node;
using engine::Vec2;

// Lays out a horizontal and a vertical row of buttons that slide out of a main button and back.
// The buttons are children found by tag, and the tag lists decide which row they belong to and in
// what order. Opening and closing first set the opened flag, then move the rows by a step taken
// from the main button's size and place in the window, then refresh the main button's picture.
// Fixed buttons stand in a second list as well and stay visible beside the main button when the
// menu is closed.
TQPopupMenu* TQPopupMenu::create(const XFTouchCallback& clickCallback) {
    return engine::createAutoreleased<TQPopupMenu>(clickCallback);
}

TQPopupMenu::TQPopupMenu() { m_invisibleBackKey = true; }

bool TQPopupMenu::init(const XFTouchCallback& clickCallback) {
    if (!TQToolbar::init(clickCallback)) return false;
    // The menu layer sees every touch first (it spans the window) and never claims one: it only
    // closes an open menu on the way when auto-close is on.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(false);
    setCustomizeTouchRect(engine::Rect(0, 0, win.width, win.height), false);
    // Returning false leaves the touch to the buttons and to whatever lies below. closeMenu does
    // nothing on a closed menu, so ordinary touches pass without effect.
    setOnTouchAble([this](Node*, XFTouchEvent*) {
        if (m_autoClose) closeMenu(true, false);
        return false;
    });
    return true;
}

XFButton* TQPopupMenu::setMainButton(const std::string& picture, float x, float y, int tag, float scale,
                                     const std::string& separator, const std::string& suffix, int z,
                                     int touchPriority) {
    m_mainButtonTag = tag;
    XFButton* button = addButton(picture, x, y, tag, scale, separator, suffix, z, touchPriority);
    if (button) {
        const engine::Size size = button->getContentSize();
        // The size as scaled, which getRowSteps uses for the spacing: a picture 200 wide at scale
        // 0.5 counts as 100.
        m_mainSize = engine::Size(size.width * button->getScaleX(), size.height * button->getScaleY());
    }
    return button;
}

XFButton* TQPopupMenu::addHorizontalButton(const std::string& picture, int tag, float scale,
                                           const std::string& separator, const std::string& suffix,
                                           int touchPriority) {
    // The position 0, 0 is only provisional; openRow and closeRow place the button later. Its turn
    // in the tag list decides its place in the row, and a button that could not be made is not
    // listed.
    XFButton* button = addButton(picture, 0, 0, tag, scale, separator, suffix, 0, touchPriority);
    if (button) m_horizontalTags.push_back(tag);
    return button;
}

XFButton* TQPopupMenu::addVerticalButton(const std::string& picture, int tag, float scale,
                                         const std::string& separator, const std::string& suffix, int touchPriority) {
    XFButton* button = addButton(picture, 0, 0, tag, scale, separator, suffix, 0, touchPriority);
    if (button) m_verticalTags.push_back(tag);
    return button;
}

XFButton* TQPopupMenu::addFixedHorizontalButton(const std::string& picture, int tag, float scale,
                                                const std::string& separator, const std::string& suffix,
                                                int touchPriority) {
    XFButton* button = addHorizontalButton(picture, tag, scale, separator, suffix, touchPriority);
    // The tag is now in both lists: the row list gives its place in the open menu, the fixed list
    // its place in the closed one.
    if (button) m_fixedHorizontalTags.push_back(tag);
    return button;
}

XFButton* TQPopupMenu::addFixedVerticalButton(const std::string& picture, int tag, float scale,
                                              const std::string& separator, const std::string& suffix,
                                              int touchPriority) {
    XFButton* button = addVerticalButton(picture, tag, scale, separator, suffix, touchPriority);
    if (button) m_fixedVerticalTags.push_back(tag);
    return button;
}

XFButton* TQPopupMenu::setVerticalMoreGameButton(const std::string& picture, int tag, float scale,
                                                 const std::string& separator, const std::string& suffix, int ignored,
                                                 int touchPriority) {
    (void)ignored;
    return addFixedVerticalButton(picture, tag, scale, separator, suffix, touchPriority);
}

// The -1 for a missing tag is used in closeRow, where index + 1 then gives 0 steps, which is the
// main button's own position.
int TQPopupMenu::getTagIndex(const std::vector<int>& tags, int tag) {
    const auto it = std::find(tags.begin(), tags.end(), tag);
    return it == tags.end() ? -1 : static_cast<int>(it - tags.begin());
}

// The distance from one button to the next, signed so that the rows run towards the far side of
// the window. With a space of 10 and a main button 80 wide the x step is 90; if the button stands
// at world x 900 in a window 1000 wide, it becomes -90.
Vec2 TQPopupMenu::getRowSteps() const {
    Vec2 step(m_buttonSpace + m_mainSize.width, m_buttonSpace + m_mainSize.height);
    Node* main = getChildByTag(m_mainButtonTag);
    if (!main) return step;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const Vec2 world = convertToWorldSpace(main->getPosition());
    if (world.x > win.width / 2) step.x = -step.x;
    if (world.y > win.height / 2) step.y = -step.y;
    return step;
}

void TQPopupMenu::openRow(const std::vector<int>& tags, const Vec2& offset) {
    // The main button must exist here; openMenu checks that before it calls.
    Vec2 place = getChildByTag(m_mainButtonTag)->getPosition();
    for (int tag : tags) {
        Node* button = getChildByTag(tag);
        if (!button) continue;
        // Advances only for buttons that were found, so a missing one leaves no gap. With the main
        // button at x 100 and a step of 90 the places are 190, 280 and so on.
        place = place + offset;
        // Stops only the row movement, by its tag, and leaves other actions of the button running.
        button->stopActionByTag(kRowActionTag);
        engine::Action* move = engine::Sequence::create(
            {engine::Show::create(), engine::EaseBackOut::create(engine::MoveTo::create(kRowMoveSeconds, place))});
        move->setTag(kRowActionTag);
        button->runAction(move);
    }
}

void TQPopupMenu::closeRow(const std::vector<int>& tags, const std::vector<int>& fixedTags, const Vec2& step,
                           bool animated) {
    // Not checked for null: callers must make sure that the main button exists.
    Node* main = getChildByTag(m_mainButtonTag);
    const Vec2 home = main->getPosition();
    for (size_t i = 0; i < tags.size(); ++i) {
        Node* button = getChildByTag(tags[i]);
        if (!button) continue;
        const int k = getTagIndex(fixedTags, tags[i]);
        // Fixed buttons close up in the order of their own list. One that is third in the open row
        // but first among the fixed ones has k 0 and moves to one step from the main button; a
        // button that is not fixed goes home.
        const Vec2 place = home + step * static_cast<float>(k + 1);
        // Also for the instant close: a move still running from an earlier open would otherwise
        // carry the button back out of a closed menu.
        button->stopActionByTag(kRowActionTag);
        if (animated) {
            engine::Action* move = nullptr;
            if (k >= 0) {
                move = engine::MoveTo::create(kRowMoveSeconds, place);
            } else {
                // Hidden only after the move has ended, so the button is seen sliding back.
                // openRow begins with Show to undo this.
                move = engine::Sequence::create({engine::MoveTo::create(kRowMoveSeconds, home), engine::Hide::create()});
            }
            // Without the tag the next open or close could not find and stop this movement.
            move->setTag(kRowActionTag);
            button->runAction(move);
        } else {
            if (k >= 0) {
                button->setPosition(place);
            } else {
                button->setVisible(false);
                button->setPosition(home);
            }
            // Puts the whole row under the main button, earlier buttons above later ones: with the
            // main button at 0 they get -1, -2 and so on.
            button->setLocalZOrder(main->getLocalZOrder() - 1 - static_cast<int>(i));
        }
    }
}

void TQPopupMenu::closeRows(bool animated) {
    if (!getChildByTag(m_mainButtonTag)) return;
    const Vec2 step = getRowSteps();
    closeRow(m_horizontalTags, m_fixedHorizontalTags, Vec2(step.x, 0), animated);
    closeRow(m_verticalTags, m_fixedVerticalTags, Vec2(0, step.y), animated);
}

void TQPopupMenu::closeMenuNow(bool animated) {
    // Set before refreshMainItem, which chooses the picture by this flag.
    m_opened = false;
    closeRows(animated);
    refreshMainItem();
}

// Calls the base version by name. The override in this class would see the main button's tag and
// toggle the menu again.
void TQPopupMenu::notifyMainClick() { TQToolbar::onMenuButtonClick(getChildByTag(m_mainButtonTag), nullptr); }

void TQPopupMenu::openMenu(bool notify) {
    if (m_opened || !getChildByTag(m_mainButtonTag)) return;
    m_opened = true;
    const Vec2 step = getRowSteps();
    openRow(m_horizontalTags, Vec2(step.x, 0));
    openRow(m_verticalTags, Vec2(0, step.y));
    refreshMainItem();
    if (notify) notifyMainClick();
}

// Without force only an open menu closes, with animation. With force the rows are put in their
// closed places at once, even if the menu was closed already, and notify then still reports a
// click.
void TQPopupMenu::closeMenu(bool notify, bool force) {
    if (!m_opened && !force) return;
    closeMenuNow(!force);
    if (notify) notifyMainClick();
}

void TQPopupMenu::toggleMenu(bool notify) {
    if (!m_opened) {
        openMenu(notify);
        return;
    }
    closeMenuNow(true);
    if (notify) notifyMainClick();
}

void TQPopupMenu::onMenuButtonClick(Node* node, XFTouchEvent* event) {
    // The click callback may remove the menu from its parent, so it is held until the call has
    // returned.
    engine::RefPtr<TQPopupMenu> keep(this);
    // Passes false because the base call below reports this click itself; true would report it
    // twice. The menu has already changed state when the callback runs.
    if (node && node->getTag() == m_mainButtonTag) toggleMenu(false);
    TQToolbar::onMenuButtonClick(node, event);
}

void TQPopupMenu::refreshMainItem() {
    Node* main = getChildByTag(m_mainButtonTag);
    // Only a main button of the sprite kind changes its picture; others keep their look in both
    // states.
    if (XFBase::nodeXFInstanceType(main) != kXFTypeSprite) return;
    XFBase* base = XFBase::convertToXFBase(main);
    if (m_opened) {
        base->loadSpriteTextureAddSuffix("_", "opened", false);
    } else {
        base->loadSpriteTextureRemoveSuffix("_", false);
    }
}

void TQPopupMenu::removeItem(int tag) {
    Node* button = getChildByTag(tag);
    if (!button) return;
    if (m_opened) {
        // The removal waits for a delay so that the button can still be seen moving back. Its tag
        // must stay in the lists until this call is done, because closeRow finds the buttons to
        // move through them.
        closeMenu(true, false);
        if (XFBase* base = XFBase::convertToXFBase(button)) {
            base->runActionDelayRemoveSelf(kRemoveDelaySeconds);
        } else {
            button->runAction(engine::Sequence::create(
                {engine::Delay::create(kRemoveDelaySeconds), engine::RemoveSelf::create(true)}));
        }
    } else {
        button->removeFromParentAndCleanup(true);
    }
    // A fixed button is listed twice, so all four lists are searched. The remaining buttons are
    // not moved here; the next opening or closing lays them out without it.
    for (auto* list : {&m_horizontalTags, &m_verticalTags, &m_fixedHorizontalTags, &m_fixedVerticalTags}) {
        list->erase(std::remove(list->begin(), list->end(), tag), list->end());
    }
}

void TQPopupMenu::setHorizontalButtonTags(const std::vector<int>& tags) {
    // Replaces the whole row. Buttons whose tags are no longer listed remain children of the menu,
    // but the row movements no longer touch them.
    m_horizontalTags = tags;
    // closeRow needs the main button. Tags set before it exists are only stored, and onEnter
    // places the buttons later.
    if (getChildByTag(m_mainButtonTag)) {
        closeRow(m_horizontalTags, m_fixedHorizontalTags, Vec2(getRowSteps().x, 0), false);
    }
}

void TQPopupMenu::setVerticalButtonTags(const std::vector<int>& tags) {
    m_verticalTags = tags;
    if (getChildByTag(m_mainButtonTag)) {
        closeRow(m_verticalTags, m_fixedVerticalTags, Vec2(0, getRowSteps().y), false);
    }
}

void TQPopupMenu::setMainButtonTag(int tag) {
    m_mainButtonTag = tag;
    // Gathers both rows at once around the button that now has the main role.
    closeRows(false);
}

void TQPopupMenu::onEnter() {
    TQToolbar::onEnter();
    // The direction of the rows depends on the main button's place in the window, so the closed
    // layout is worked out again each time the menu enters a scene, after the base class has
    // entered.
    closeRows(false);
}
