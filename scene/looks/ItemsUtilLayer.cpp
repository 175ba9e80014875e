#include "scene/looks/ItemsUtilLayer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "framework/bridge/XFText.h"
#include "framework/bridge/XFUtils.h"
#include "scene/utils/GameUtils.h"
#include "scene/base/PBase.h"
#include "scene/dialogs/PopDialog.h"
#include "services/Common.h"
#include "services/ContentTemplates.h"
#include "services/GameSaveData.h"
#include "services/MessageTemplate.h"
#include "framework/bridge/XFLog.h"

using engine::Node;
using engine::Vec2;

using xftext::numbered;

namespace {

constexpr const char* kLayoutFile = "game/json/ItemsLayer_json.json";
constexpr float kListDrop = 450;       // how far the list window's parts sit below their place
constexpr float kPanelOffset = 70.5f;  // 130 - 59.5: the panel's slide distance past its edge
constexpr float kCellStep = 100;       // vertical distance between cells
constexpr float kOverscroll = 50;
constexpr int kPopDialogZ = 999998;  // above everything the scene shows

std::string format(const char* pattern, int a, int b) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

std::string format(const char* pattern, const std::string& text, int a) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, text.c_str(), a);
    return buffer;
}

std::string lockTypeKey(int gameNumber, int category) { return format("lockType_p%03d_%02d", gameNumber, category); }

AnimalCloth* catalogueRow(int gameNumber, int category) {
    return ConfigDataTemplate<AnimalCloth>::Tem(format("p%03d:%02d", gameNumber, category));
}

// True for an optional sign followed by decimal digits that fit an int.
bool isWholeNumber(const std::string& text, int* value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    if (value) *value = static_cast<int>(v);
    return true;
}

// The saved list of the category completed to the catalogue row, plus whatever lay past it.
std::vector<std::string> savedCodes(const AnimalCloth& row, int gameNumber, int category) {
    std::vector<std::string> catalogue;
    GameSaveData::split(row.codes, ":", catalogue);
    std::vector<std::string> saved =
        GameSaveData::getInstance()->getLockType(lockTypeKey(gameNumber, category), row.codes);
    std::vector<std::string> codes(catalogue.begin(), catalogue.end());
    for (size_t i = 0; i < saved.size(); ++i) {
        if (i < codes.size()) {
            if (isWholeNumber(saved[i], nullptr)) codes[i] = saved[i];
        } else {
            codes.push_back(saved[i]);
        }
    }
    return codes;
}

engine::Label* findLabel(Node* parent, const char* name) {
    return parent ? dynamic_cast<engine::Label*>(parent->getChildByName(name)) : nullptr;
}

}  // namespace

// ------------------------------------------------------------------------------- saved codes

int ItemsUtilLayer::codeValue(const std::string& code) {
    int value = 0;
    return isWholeNumber(code, &value) ? value : 0;
}

std::vector<std::string> ItemsUtilLayer::getItemCodes(int gameNumber, int category) {
    AnimalCloth* row = catalogueRow(gameNumber, category);
    if (!row) return {};
    std::vector<std::string> codes = savedCodes(*row, gameNumber, category);
    if (codes.size() > static_cast<size_t>(row->count)) codes.resize(static_cast<size_t>(row->count));
    return codes;
}

std::vector<std::string> ItemsUtilLayer::removeUnpaidClothes(int gameNumber, std::vector<std::string> choices) {
    for (size_t i = 0; i < choices.size() && i < 4; ++i) {
        int item = 0;
        if (!isWholeNumber(choices[i], &item) || item < 1) continue;
        const std::vector<std::string> codes = getItemCodes(gameNumber, static_cast<int>(i) + 1);
        if (static_cast<size_t>(item) <= codes.size() && codeValue(codes[item - 1]) >= kMinPrice) choices[i] = "0";
    }
    return choices;
}

// ------------------------------------------------------------------------------- creation

ItemsUtilLayer* ItemsUtilLayer::create(Node* scene, int gameNumber) {
    return engine::createAutoreleasedWith(new ItemsUtilLayer(),
                                          [&](ItemsUtilLayer* object) { return object->init(scene, gameNumber); });
}

int ItemsUtilLayer::getChosenItem(int category) const {
    return category >= 1 && category <= 4 ? m_chosen[category - 1] : 0;
}

void ItemsUtilLayer::playSound(const char* key) { Common::sound.play(key); }

void ItemsUtilLayer::showBoxIcon(XFSprite* sprite, const std::string& file) {
    if (sprite) sprite->loadSpriteTexture(file, false, true);
}

XFSprite* ItemsUtilLayer::cellSprite(Node* cell, const char* name) const {
    return cell ? dynamic_cast<XFSprite*>(cell->getChildByName(name)) : nullptr;
}

bool ItemsUtilLayer::init(Node* scene, int gameNumber) {
    if (!XFLayer::init()) return false;
    m_scene = scene;
    m_gameNumber = gameNumber;

    XFLayerJson* layout = XFLayerJson::create(kLayoutFile);
    if (!layout) {
        engine::logf(engine::kLogError, "XFUtils", "%s: %s", "ItemsUtilLayer", "the wardrobe layout cannot be read");
        return false;
    }
    m_layout = layout;
    engine::Director* director = engine::Director::getInstance();
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(Vec2(0, 0.5f));
    layout->setPosition(director->getVisibleOrigin().x, director->getWinSize().height * 0.5f);
    if (XFBase* sceneBase = XFBase::convertToXFBase(scene)) {
        sceneBase->noClickMoveEffect();
        sceneBase->setOnClick([this](Node*, XFTouchEvent*) { resumeBox(); });
    }
    addChild(layout, 999);

    m_openBoxDown = layout->getSubSprite("openBoxDown");
    m_openBoxUp = layout->getSubSprite("openBoxUp");
    m_openBoxBack = layout->getSubSprite("openBoxBack");
    m_panel = layout->getSubLayer("layer01");
    m_detailLayer = layout->getSubLayer("detailLayer");
    m_scrollBgLayer = layout->getSubLayer("scrollBgLayer");
    if (!m_openBoxDown || !m_openBoxUp || !m_openBoxBack || !m_panel || !m_detailLayer || !m_scrollBgLayer ||
        !layout->getSubNode("itemModel") || !layout->getSubNode("typeLayer")) {
        engine::logf(engine::kLogError, "XFUtils", "%s: %s", "ItemsUtilLayer", "the wardrobe layout lacks a node");
        return false;
    }

    m_openBoxDown->setVisible(false);
    m_openBoxUp->setVisible(false);
    m_openBoxBack->setVisible(false);
    // The lid's place is its raised position.
    m_openBoxUp->setPositionY(m_openBoxUp->getPositionY() + kListDrop);
    m_openBoxUp->saveCurrentPosition();
    m_openBoxUp->setPositionY(m_openBoxUp->getPositionY() - kListDrop);
    m_openBoxDown->noClickMoveEffect();
    m_openBoxDown->setOnClick([this](Node*, XFTouchEvent*) { resumeBox(); });

    // The panel waits off the left edge.
    m_panel->setPositionX(m_panel->getPositionX() + kPanelOffset);
    m_panel->saveCurrentPosition();
    m_panel->setPositionX(m_panel->getSavedPosition().x - (m_panel->getContentSize().width + kPanelOffset));
    m_panel->setEnabled(false, true);

    for (int c = 1; c <= 4; ++c) {
        XFSprite* box = layout->getSubSprite(numbered("item%02d", c));
        if (!box) {
            engine::logf(engine::kLogError, "XFUtils", "%s: %s %d", "ItemsUtilLayer", "missing box", c);
            continue;
        }
        if (AnimalCloth* row = catalogueRow(gameNumber, c)) {
            Node* front = box->getChildByName("boxFront");
            showBoxIcon(cellSprite(front, "iconSp"),
                        format("game/common/cloth/p%03d/icon%02d.png", gameNumber, row->categoryIcon));
        }
        box->setTag(c - 1);
        box->saveCurrentPosition();
        box->noClickMoveEffect();
        box->setTouchSwallowsTouches(true);
        box->setOnTouchAble([this](Node*, XFTouchEvent*) { return !m_busy; });
        box->setOnWillMoveTo([](Node*, XFTouchEvent*) { return false; });
        box->setOnTouchEnded([this](Node* node, XFTouchEvent*) { openCategory(node->getTag() + 1); });
    }

    // The list window: a clipping node holding the list content, and the list background.
    m_detailLayer->saveCurrentPosition();
    m_detailLayer->setEnabled(false, true);
    const engine::Size window = m_detailLayer->getContentSize();
    engine::LayerColor* stencil =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), window.width, window.height);
    m_clipper = engine::ClippingNode::create(stencil);
    m_clipper->setAnchorPoint(Vec2(0, 0));
    m_clipper->setPosition(0, -kListDrop);
    m_detailLayer->addChild(m_clipper.get(), 1);
    m_listContent = XFSprite::create();
    m_listContent->setContentSize(window);
    m_listContent->setAnchorPoint(Vec2(0, 0));
    m_listContent->setPosition(0, 0);
    m_listContent->saveCurrentPosition();
    m_clipper->addChild(m_listContent.get());
    m_detailLayer->noClickMoveEffect();
    m_detailLayer->setOnTouchAble([this](Node* n, XFTouchEvent* e) { return onListTouchAble(n, e); });
    m_detailLayer->setOnWillMoveTo([this](Node* n, XFTouchEvent* e) { return onListWillMoveTo(n, e); });
    m_detailLayer->setOnTouchEnded([this](Node* n, XFTouchEvent* e) { onListTouchEnded(n, e); });

    GameUtils::layerChange(m_scrollBgLayer.get(), m_detailLayer.get(), 0);
    m_scrollBgLayer->saveCurrentPosition();
    m_scrollBgLayer->setPositionY(m_scrollBgLayer->getPositionY() - kListDrop);
    m_detailLayer->reorderChild(m_scrollBgLayer.get(), 0);
    m_scrollBgLayer->setVisible(false);

    m_busy = false;
    m_category = 0;
    return true;
}

// ------------------------------------------------------------------------------- panel

void ItemsUtilLayer::layerRunInAction() {
    playSound("Tool:222");
    m_panel->stopAllActions();
    m_panel->runAction(engine::Sequence::create(
        {engine::EaseBackOut::create(engine::MoveTo::create(0.3f, m_panel->getSavedPosition())),
         engine::CallFunction::create([this] { m_panel->setEnabled(true, true); })}));
}

void ItemsUtilLayer::layerRunOutAction() {
    m_panel->setEnabled(false, true);
    m_panel->stopAllActions();
    const Vec2 away(m_panel->getSavedPosition().x - (m_panel->getContentSize().width + kPanelOffset),
                    m_panel->getPositionY());
    m_panel->runAction(engine::EaseBackIn::create(engine::MoveTo::create(0.3f, away)));
}

void ItemsUtilLayer::resetLayer() {
    m_dropTest = nullptr;
    m_clickHandler = nullptr;
}

// ------------------------------------------------------------------------------- boxes

void ItemsUtilLayer::openCategory(int c) {
    if (c < 1 || c > 4 || c == m_category || m_busy) return;
    m_busy = true;
    playSound("Common:itemGrab");
    m_category = c;

    for (int i = 0; i < 4; ++i) {
        XFSprite* box = m_layout->getSubSprite(numbered("item%02d", i + 1));
        if (!box) continue;
        if (i < c - 1) {
            box->runAction(
                engine::Sequence::create({engine::Delay::create(0.08f * i),
                                          engine::EaseBackInOut::create(engine::MoveBy::create(0.75f, Vec2(0, 768)))}));
        } else if (i > c - 1) {
            box->runAction(engine::Sequence::create(
                {engine::Delay::create(0.08f * (3 - i)),
                 engine::EaseBackInOut::create(engine::MoveBy::create(0.75f, Vec2(0, -768)))}));
        } else if (c <= 3) {
            Node* parent = box->getParent();
            const Vec2 target = parent->convertToNodeSpace(m_openBoxDown->getPositionWorld());
            box->runAction(engine::Sequence::create(
                {engine::Delay::create(0.24f), engine::EaseBackInOut::create(engine::MoveTo::create(0.75f, target))}));
        } else {
            box->runAction(engine::Sequence::create(
                {engine::Delay::create(0.24f), engine::EaseSineOut::create(engine::MoveBy::create(0.2f, Vec2(0, -50))),
                 engine::EaseSineIn::create(engine::MoveBy::create(0.2f, Vec2(0, 50)))}));
        }
    }

    const float wait = (c == 4 ? 0.4f : 0.75f) + 0.24f;
    runActionDelay(wait, [this, c] {
        if (AnimalCloth* row = catalogueRow(m_gameNumber, c)) {
            showBoxIcon(cellSprite(m_openBoxDown.get(), "iconSp"),
                        numbered("game/common/cloth/icon%02d.png", row->categoryIcon));
        }
        m_openBoxDown->setVisible(true);
        m_openBoxUp->setVisible(true);
        m_openBoxBack->setVisible(true);
        if (Node* types = m_layout->getSubNode("typeLayer")) types->setVisible(false);
        updateLayer();
        scrollLayerRunInAction();
    });
}

void ItemsUtilLayer::scrollLayerRunInAction() {
    m_openBoxUp->runAction(engine::EaseSineOut::create(engine::MoveTo::create(0.75f, m_openBoxUp->getSavedPosition())));
    m_scrollBgLayer->setVisible(true);
    m_scrollBgLayer->runAction(
        engine::EaseSineOut::create(engine::MoveTo::create(0.75f, m_scrollBgLayer->getSavedPosition())));
    m_clipper->setVisible(true);
    m_clipper->runAction(engine::EaseSineOut::create(engine::MoveBy::create(0.75f, Vec2(0, kListDrop))));
    playSound("Common:UI3");
    m_listContent->runAction(
        engine::Sequence::create({engine::Delay::create(0.75f),
                                  engine::MoveTo::create(0.75f, Vec2(m_listContent->getPositionX(), m_scrollLower)),
                                  engine::CallFunction::create([this] {
                                      m_busy = false;
                                      m_detailLayer->setEnabled(true, true);
                                  })}));
}

float ItemsUtilLayer::scrollLayerRunOutAction() {
    playSound("Common:UI5");
    m_detailLayer->setEnabled(false, true);
    m_openBoxUp->runAction(engine::EaseSineIn::create(
        engine::MoveTo::create(0.75f, m_openBoxUp->getSavedPosition() - Vec2(0, kListDrop))));
    m_scrollBgLayer->runAction(
        engine::Sequence::create({engine::EaseSineIn::create(engine::MoveTo::create(
                                      0.75f, m_scrollBgLayer->getSavedPosition() - Vec2(0, kListDrop))),
                                  engine::Hide::create()}));
    // Below its place the window would still show the list's top cells over the boxes: it goes
    // out of sight with the list's background.
    m_clipper->runAction(engine::Sequence::create(
        {engine::EaseSineIn::create(engine::MoveBy::create(0.75f, Vec2(0, -kListDrop))), engine::Hide::create()}));
    return 0.75f;
}

void ItemsUtilLayer::resumeBox() {
    if (m_busy || m_category == 0) return;
    m_busy = true;
    playSound("Common:itemGrab");
    m_openBoxDown->setEnabled(false);
    const float wait = scrollLayerRunOutAction();
    const int c = m_category;
    runActionDelay(wait, [this, c] {
        m_openBoxDown->setVisible(false);
        m_openBoxUp->setVisible(false);
        m_openBoxBack->setVisible(false);
        if (Node* types = m_layout->getSubNode("typeLayer")) types->setVisible(true);
        for (int i = 0; i < 4; ++i) {
            XFSprite* box = m_layout->getSubSprite(numbered("item%02d", i + 1));
            if (!box) continue;
            auto home = [box] {
                return engine::EaseBackInOut::create(engine::MoveTo::create(0.75f, box->getSavedPosition()));
            };
            if (i < c - 1) {
                box->runAction(engine::Sequence::create({engine::Delay::create(0.08f * (c - i - 2)), home()}));
            } else if (i > c - 1 || c <= 3) {
                box->runAction(home());
            } else {
                box->runAction(
                    engine::Sequence::create({engine::Delay::create(0.45f),
                                              engine::EaseSineOut::create(engine::MoveBy::create(0.2f, Vec2(0, -50))),
                                              engine::EaseSineOut::create(engine::MoveBy::create(0.3f, Vec2(0, 50)))}));
            }
        }
    });
    runActionDelay(2.0f, [this] {
        m_category = 0;
        m_openBoxDown->setEnabled(true);
        m_busy = false;
    });
}

// ------------------------------------------------------------------------------- the list

void ItemsUtilLayer::updateLayer() {
    m_scrollUpper = 0;
    m_scrollLower = 0;
    m_listContent->stopAllActions();
    m_listContent->restoreSavedPosition();
    m_listContent->removeAllChildren();

    AnimalCloth* row = catalogueRow(m_gameNumber, m_category);
    XFBase* modelBase = m_layout->getSubBase("itemModel");
    if (!row || !modelBase) {
        engine::logf(engine::kLogError, "XFUtils", "%s: %s %d", "ItemsUtilLayer", "no items for category", m_category);
        return;
    }
    const std::vector<std::string> codes = getItemCodes(m_gameNumber, m_category);
    Node* modelNode = modelBase->nodeInstance();
    engine::Label* modelLabel = findLabel(modelNode->getChildByName("heart"), "heartLb");

    for (int i = 0; i <= row->count; ++i) {
        XFBase* cellBase = modelBase->clone(false, true);
        if (!cellBase) continue;
        Node* cell = cellBase->nodeInstance();
        m_listContent->addChild(cell, modelNode->getLocalZOrder());
        Node* heart = cell->getChildByName("heart");
        if (heart) {
            heart->setVisible(false);
            // Labels are not cloned with the cell: each cell gets its own copy of the template's.
            if (modelLabel) {
                engine::Label* label = engine::Label::createWithSystemFont(
                    modelLabel->getString(), modelLabel->getSystemFontName(), modelLabel->getSystemFontSize(),
                    engine::Size(), modelLabel->getHorizontalAlignment(), modelLabel->getVerticalAlignment());
                if (label) {
                    label->setName("heartLb");
                    label->setAnchorPoint(modelLabel->getAnchorPoint());
                    label->setScale(modelLabel->getScaleX(), modelLabel->getScaleY());
                    label->setPosition(modelLabel->getPosition());
                    label->setTextColor(engine::Color4B(255, 255, 255, 255));
                    heart->removeChildByName("heartLb");
                    heart->addChild(label, modelLabel->getLocalZOrder());
                }
            }
        }
        cell->setTag(i);
        cellBase->setUserTag(static_cast<float>(m_category));
        cell->setPosition(59.5f, 400 - kCellStep * i);
        if (i > 3) m_scrollUpper += kCellStep;
        cellBase->setTouchSwallowsTouches(false);
        cellBase->saveCurrentPosition();
        cellBase->saveCurrentScale();
        cellBase->noClickMoveEffect();
        cellBase->setOnTouchAble([this](Node* n, XFTouchEvent* e) { return onItemTouchAble(n, e); });
        cellBase->setOnWillMoveTo([this](Node* n, XFTouchEvent* e) { return onItemWillMoveTo(n, e); });
        cellBase->setOnTouchEnded([this](Node* n, XFTouchEvent* e) { onItemTouchEnded(n, e); });

        XFSprite* icon = cellSprite(cell, "icon");
        XFSprite* iconBg = cellSprite(cell, "iconBg");
        if (i == 0) {
            if (icon) icon->loadSpriteTexture("game/common/cloth/buttonUndo_normal.png", false, true);
            if (iconBg) iconBg->loadSpriteTexture(XFSprite::kPlaceholderImage, false, true);
            cellBase->setUserString("0");
            continue;
        }
        if (icon) icon->loadSpriteTexture(format("game/common/cloth/%s%02d.png", row->iconStem, i), false, true);
        if (iconBg) iconBg->loadSpriteTexture(format("game/common/cloth/%s%02d.png", row->iconStem, 0), false, true);
        const std::string code = static_cast<size_t>(i) <= codes.size() ? codes[i - 1] : "0";
        cellBase->setUserString(code);
        if (heart && codeValue(code) >= kMinPrice) {
            heart->setVisible(true);
            if (engine::Label* label = findLabel(heart, "heartLb")) label->setString(code);
        }
    }
    m_listContent->setPositionY(m_scrollUpper);
    updateLayerItem();
}

void ItemsUtilLayer::updateLayerItem() {
    m_pressed = false;
    for (Node* cell : m_listContent->getChildren()) {
        XFBase* base = XFBase::convertToXFBase(cell);
        if (!base) continue;
        XFSprite* icon = cellSprite(cell, "icon");
        XFSprite* iconBg = cellSprite(cell, "iconBg");
        const int category = static_cast<int>(base->getUserTag());
        if (cell->getTag() == getChosenItem(category)) {
            const bool undo = cell->getTag() == 0;
            if (icon) icon->setOpacity(undo ? 127 : 0);
            if (iconBg) iconBg->setOpacity(undo ? 0 : 255);
            base->setEnabled(false);
        } else {
            if (icon) icon->setOpacity(255);
            if (iconBg) iconBg->setOpacity(255);
            base->setEnabled(true);
        }
    }
}

bool ItemsUtilLayer::onListTouchAble(Node*, XFTouchEvent* event) {
    if (m_busy) return false;
    m_listContent->stopActionByTag(kListBounceTag);
    if (event && event->touch) m_lastListTouch = event->touch->getLocation();
    return true;
}

bool ItemsUtilLayer::onListWillMoveTo(Node*, XFTouchEvent* event) {
    if (!m_pressed && event && event->touch) {
        const Vec2 location = event->touch->getLocation();
        float y = m_listContent->getPositionY() + (location.y - m_lastListTouch.y);
        y = std::max(m_scrollLower - kOverscroll, std::min(m_scrollUpper + kOverscroll, y));
        m_listContent->setPositionY(y);
        m_lastListTouch = location;
    }
    return false;
}

void ItemsUtilLayer::onListTouchEnded(Node*, XFTouchEvent*) {
    const float y = m_listContent->getPositionY();
    float bound = y;
    if (y > m_scrollUpper) bound = m_scrollUpper;
    if (y < m_scrollLower) bound = m_scrollLower;
    if (bound == y) return;
    engine::Action* bounce = engine::EaseSineOut::create(
        engine::MoveTo::create(std::fabs(bound - y) / 100.0f, Vec2(m_listContent->getPositionX(), bound)));
    bounce->setTag(kListBounceTag);
    m_listContent->runAction(bounce);
}

// ------------------------------------------------------------------------------- item touches

bool ItemsUtilLayer::onItemTouchAble(Node* cell, XFTouchEvent* event) {
    if (cell->getUserObject() || m_pressed || m_busy) return false;
    if (!event || !GameUtils::isTouchInsideNode(event->touch, m_detailLayer.get(), engine::Size(1, 1))) return false;
    m_dragging = false;
    m_grabSoundPlayed = false;
    m_pressed = true;
    if (XFSprite* icon = cellSprite(cell, "icon")) {
        icon->stopActionByTag(kIconScaleTag);
        engine::Action* grow = engine::ScaleTo::create(0.1f, 1.2f);
        grow->setTag(kIconScaleTag);
        icon->runAction(grow);
    }
    return true;
}

void ItemsUtilLayer::beginItemDrag(Node* cell) {
    XFBase* base = XFBase::convertToXFBase(cell);
    XFBase* placeholder = base->cloneToNode(m_listContent.get(), 0, false, true);
    if (placeholder) {
        Node* node = placeholder->nodeInstance();
        node->setPosition(cell->getPosition());
        if (XFSprite* icon = cellSprite(node, "icon")) {
            icon->setOpacity(0);
            icon->setScale(1);
        }
        if (XFSprite* iconBg = cellSprite(node, "iconBg")) iconBg->setOpacity(255);
        base->setUserRef(node);
    }
    XFBase* copy = base->cloneToNode(m_layout.get(), 999, false, true);
    if (copy) {
        Node* node = copy->nodeInstance();
        if (XFSprite* iconBg = cellSprite(node, "iconBg")) iconBg->setOpacity(0);
        if (Node* line = node->getChildByName("lineBg")) line->setVisible(false);
        copy->followNode(cell, Vec2(), true, true);
        cell->setUserObject(node);
    }
    cell->setVisible(false);
}

bool ItemsUtilLayer::onItemWillMoveTo(Node* cell, XFTouchEvent* event) {
    XFBase* base = XFBase::convertToXFBase(cell);
    if (!event || !base) return false;
    if (cell->getTag() != 0 && event->isDragOutLeftRight(20, 50, 10)) m_dragging = true;
    if (m_pressed && !m_dragging) {
        const bool scroll = cell->getTag() == 0 ? event->isDragOut(30, 50, 10) : event->isDragOutUpDown(30, 50, 10);
        if (scroll) {
            m_pressed = false;
            base->endThisTouch(event->touch);
            return false;
        }
    }
    if (!m_dragging) return false;
    if (codeValue(base->getUserString()) >= kMinPrice) {
        // Priced items stay in the list; the release offers them.
        base->endThisTouch(event->touch);
        return false;
    }
    if (!m_grabSoundPlayed) {
        m_grabSoundPlayed = true;
        playSound("Common:itemGrab");
    }
    if (!cell->getUserObject()) beginItemDrag(cell);
    if (event->touch && cell->getParent()) {
        cell->setPosition(cell->getParent()->convertToNodeSpace(event->touch->getLocation()));
    }
    return false;
}

void ItemsUtilLayer::onItemTouchEnded(Node* cell, XFTouchEvent* event) {
    engine::RefPtr<Node> hold(cell);
    XFBase* base = XFBase::convertToXFBase(cell);
    if (!base) return;
    XFSprite* icon = cellSprite(cell, "icon");
    if (icon) icon->stopActionByTag(kIconScaleTag);
    const int code = codeValue(base->getUserString());
    const bool priced = code >= kMinPrice;

    if (m_dropTest && m_dropTest(cell, event)) {
        if (priced && m_pressed) popDialog(cell, code);
        applyChoice(cell);
    } else if (m_pressed && !m_dragging && m_clickHandler) {
        if (priced) {
            popDialog(cell, code);
            returnCell(cell);
        } else {
            playSound("Common:itemGrab");
            m_clickHandler(cell, event);
            applyChoice(cell);
        }
    } else {
        if (priced && m_pressed) popDialog(cell, code);
        returnCell(cell);
    }
}

void ItemsUtilLayer::applyChoice(Node* cell) {
    XFBase* base = XFBase::convertToXFBase(cell);
    Node* copy = dynamic_cast<Node*>(cell->getUserObject());
    Node* placeholder = dynamic_cast<Node*>(base->getUserRef());
    if (XFBase* copyBase = XFBase::convertToXFBase(copy)) copyBase->followNode(nullptr);
    if (XFBase* placeBase = XFBase::convertToXFBase(placeholder)) placeBase->followNode(nullptr);
    if (placeholder) placeholder->removeFromParent();
    base->setUserRef(nullptr);
    base->restoreSavedPosition();
    base->restoreSavedScale();
    if (XFSprite* icon = cellSprite(cell, "icon")) icon->setScale(1);
    cell->setVisible(true);
    const int category = static_cast<int>(base->getUserTag());
    if (category >= 1 && category <= 4) m_chosen[category - 1] = cell->getTag();
    updateLayerItem();
    if (copy) {
        engine::RefPtr<Node> cellHold(cell);
        engine::RefPtr<Node> copyHold(copy);
        copy->runAction(
            engine::Sequence::create({engine::FadeOut::create(0.3f), engine::CallFunction::create([cellHold, copyHold] {
                                          if (cellHold->getUserObject() == copyHold.get())
                                              cellHold->setUserObject(nullptr);
                                          copyHold->removeFromParent();
                                      })}));
    }
}

void ItemsUtilLayer::returnCell(Node* cell) {
    XFBase* base = XFBase::convertToXFBase(cell);
    Node* copy = dynamic_cast<Node*>(cell->getUserObject());
    if (copy) {
        if (XFSprite* copyIcon = cellSprite(copy, "icon")) copyIcon->runAction(engine::ScaleTo::create(0.3f, 1));
    }
    if (XFSprite* icon = cellSprite(cell, "icon")) icon->runAction(engine::ScaleTo::create(0.3f, 1));
    engine::RefPtr<Node> hold(cell);
    cell->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.3f, base->getSavedPosition()), engine::CallFunction::create([this, hold] {
             Node* node = hold.get();
             XFBase* nodeBase = XFBase::convertToXFBase(node);
             Node* dragCopy = dynamic_cast<Node*>(node->getUserObject());
             Node* placeholder = dynamic_cast<Node*>(nodeBase->getUserRef());
             if (dragCopy && placeholder) {
                 placeholder->removeFromParent();
                 if (XFBase* copyBase = XFBase::convertToXFBase(dragCopy)) copyBase->followNode(nullptr);
                 dragCopy->removeFromParent();
                 node->setUserObject(nullptr);
                 nodeBase->setUserRef(nullptr);
                 node->setVisible(true);
                 if (XFSprite* icon = cellSprite(node, "icon")) icon->setScale(1);
             }
         })}));
    m_pressed = false;
}

// ------------------------------------------------------------------------------- buying

void ItemsUtilLayer::popDialog(Node* cell, int price) {
    m_pendingCell = cell;
    m_pendingPrice = price;
    const int balance = HeartBalance::balance();

    int buttons = 1;
    std::string key = "cloth:heart";
    std::string icon;
    int badge = price;
    if (price >= kMinPrice && balance < price) {
        if (Common::sound.isPlaying("narrator:girl_gift01")) Common::sound.stop("narrator:girl_gift01");
        playSound("narrator:girl_gift01");
        buttons = 0;
        key = "common:heart";
        badge = 0;
    } else if (XFSprite* iconSprite = cellSprite(cell, "icon")) {
        icon = iconSprite->getSpriteFileName();
    }
    MessageTemplate* message = ConfigDataTemplateXml<MessageTemplate>::Tem(key);
    const std::string text = message ? message->text : "";
    engine::WeakPtr<ItemsUtilLayer> self(this);
    auto sure = [self] {
        if (ItemsUtilLayer* layer = self.get()) layer->pay();
    };
    if (m_purchaseDialog) {
        m_purchaseDialog(buttons, text, icon, badge, sure);
        return;
    }
    if (m_popDialog) {
        m_popDialog->updateData(buttons, text, icon, badge);
        m_popDialog->show();
        return;
    }
    if (!m_scene) return;
    m_popDialog = PopDialog::create(buttons, text, icon, badge);
    if (!m_popDialog) {
        engine::logf(engine::kLogWarn, "XFUtils", "%s: %s", "ItemsUtilLayer", "no purchase dialog; nothing is sold");
        return;
    }
    m_scene->addChild(m_popDialog.get(), kPopDialogZ);
    m_popDialog->show();
    m_popDialog->setSureBtnCallback(sure);
}

bool ItemsUtilLayer::unlockItem(int gameNumber, int category, int cellTag) {
    AnimalCloth* row = catalogueRow(gameNumber, category);
    if (!row) return false;
    std::vector<std::string> codes = savedCodes(*row, gameNumber, category);
    const int index = cellTag - 1;
    if (index < 0 || static_cast<size_t>(index) >= codes.size()) return false;
    codes[static_cast<size_t>(index)] = "0";
    GameSaveData::getInstance()->appendVecToSavedString(lockTypeKey(gameNumber, category), codes);
    return true;
}

bool ItemsUtilLayer::resetLockType(int cellTag) { return unlockItem(m_gameNumber, m_category, cellTag); }

HeartBalance::Spend ItemsUtilLayer::buyItem(int gameNumber, int category, int cellTag, int price, int* bought) {
    int count = 0;
    const HeartBalance::Spend result = HeartBalance::spend(price, [&] {
        if (!unlockItem(gameNumber, category, cellTag)) return false;
        count = GameSaveData::getInstance()->countClothBoughtByHeart();
        return count > 0;
    });
    if (bought) *bought = result == HeartBalance::Spend::kPaid ? count : 0;
    return result;
}

void ItemsUtilLayer::pay() {
    if (m_pendingPrice < kMinPrice || !m_pendingCell) return;
    const int price = m_pendingPrice;
    engine::RefPtr<Node> cell = m_pendingCell;
    m_pendingPrice = 0;
    m_pendingCell = nullptr;

    // The hearts and the item change hands together: a kill in between must neither take the
    // hearts without the item nor give the item for nothing.
    int bought = 0;
    const HeartBalance::Spend result = buyItem(m_gameNumber, m_category, cell->getTag(), price, &bought);
    if (result != HeartBalance::Spend::kPaid) {
        engine::logf(engine::kLogDebug, "XFUtils", "%s: %s", "ItemsUtilLayer",
                     result == HeartBalance::Spend::kTooFew ? "too few hearts; nothing sold"
                                                            : "the purchase could not be saved");
        return;
    }

    if (auto* scene = dynamic_cast<PBase*>(m_scene)) scene->updateHeartCallBack(0);
    if (m_onHeartsChanged) m_onHeartsChanged();
    if (XFBase* base = XFBase::convertToXFBase(cell.get())) base->setUserString("0");
    if (Node* heart = cell->getChildByName("heart")) heart->setVisible(false);
    if (XFSprite* icon = cellSprite(cell.get(), "icon")) {
        GameUtils::playParticle(icon, "particles/correct01.plist", Vec2(), 999999, true);
    }
    XFUtils::umengEvent1("clothHeart", numbered("clothHeart_%d", bought).c_str());
}
