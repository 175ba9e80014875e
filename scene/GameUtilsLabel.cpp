/*
 * Copies one named text label from a node's children into another node, keeping its look and
 * taking only the colour from the caller.
 */
#include "engine/scene/Label.h"
#include "scene/GameUtils.h"

using namespace engine;

Label* GameUtils::copyLabel(Node* node, Node* target, const std::string& name, const Color3B& color) {
    if (!node || !target) return nullptr;
    auto* from = dynamic_cast<Label*>(node->getChildByName(name));
    if (!from) return nullptr;
    Label* copy = Label::create();
    if (!copy) return nullptr;
    copy->setName(name);
    copy->setAnchorPoint(from->getAnchorPoint());
    copy->setScaleX(from->getScaleX());
    copy->setScaleY(from->getScaleY());
    copy->setPosition(from->getPosition());
    copy->setAlignment(from->getHorizontalAlignment(), from->getVerticalAlignment());
    if (!from->getFontConfig().fontFilePath.empty()) copy->setFontConfig(from->getFontConfig());
    copy->setSystemFontName(from->getSystemFontName());
    copy->setSystemFontSize(from->getSystemFontSize());
    copy->setString(from->getString());
    copy->setColor(color);
    // The position was copied as plain parent coordinates, so the copy keeps its offset within the
    // target, not its place in the world.
    target->addChild(copy, from->getLocalZOrder());
    return copy;
}
