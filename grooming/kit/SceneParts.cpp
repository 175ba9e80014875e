#include "grooming/kit/SceneParts.h"

#include <cstdio>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "framework/nodes/XFSprite.h"
#include "framework/scroll/XFScrollLayer.h"
#include "framework/touch/XFBase.h"
#include "grooming/kit/MaskStep.h"

namespace kit {

using engine::Node;
using engine::Vec2;

std::string numbered(const char* format, int n) {
    char text[160];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

std::string numbered(const char* format, int n, const char* text) {
    char out[160];
    std::snprintf(out, sizeof out, format, n, text);
    return out;
}

engine::CallFunction* call(std::function<void()> f) {
    return engine::CallFunction::create(f ? std::move(f) : std::function<void()>([] {}));
}

void enableNode(Node* node, bool on, bool withChildren) {
    if (XFBase* b = XFBase::convertToXFBase(node)) b->setEnabled(on, withChildren);
}

void keepPlace(Node* node) {
    XFBase* b = XFBase::convertToXFBase(node);
    if (!b) return;
    b->saveCurrentPosition();
    b->saveCurrentScale();
    b->saveCurrentRotation();
    b->noClickMoveEffect();
}

float savedScale(Node* node) {
    XFBase* b = XFBase::convertToXFBase(node);
    return b ? b->getSavedScale() : 1.0f;
}

void showTexture(MaskStep& step, bool on) {
    if (Node* shown = step.textureSprite()) shown->setVisible(on);
}

void fadeTexture(MaskStep& step, float duration) {
    Node* shown = step.textureSprite();
    if (!shown) return;
    shown->setCascadeOpacityEnabled(true);
    shown->runAction(engine::FadeOut::create(duration));
}

XFScrollLayer* scrollOf(Node* sidebar) {
    return sidebar ? dynamic_cast<XFScrollLayer*>(sidebar->getChildByName("ScrollView")) : nullptr;
}

void parkScrollSidebar(GroomingScene& scene, Node* sidebar) {
    if (!sidebar || !sidebar->getParent()) return;
    const Vec2 world = GroomingScene::worldPosition(sidebar);
    const Vec2 parked(scene.visibleRect().getMaxX() + GroomingScene::kParkDistance, world.y);
    sidebar->setPosition(sidebar->getParent()->convertToNodeSpace(parked));
    if (XFBase* b = XFBase::convertToXFBase(sidebar)) b->saveCurrentPosition();
    keepPlace(scrollOf(sidebar));
}

void bringScrollSidebar(GroomingScene& scene, Node* sidebar, std::function<void()> arrived) {
    XFScrollLayer* scroll = scrollOf(sidebar);
    if (scroll) {
        scroll->setFirstPageLoaded(false);
        scroll->showLast(false, false);
    }
    scene.bringSidebarIn(sidebar, "sidebar", [sidebar, scroll, arrived] {
        enableNode(sidebar, false);
        XFBase* b = XFBase::convertToXFBase(scroll);
        if (scroll && b) {
            scroll->runAction(engine::Sequence::create(
                {engine::MoveTo::create(0.5f, b->getSavedPosition()), call([sidebar] { enableNode(sidebar, true); })}));
        } else {
            enableNode(sidebar, true);
        }
        if (arrived) arrived();
    });
}

void dressParts(GroomingScene& scene, const char* imageFormat, const std::vector<ClothPart>& parts, int item) {
    for (const ClothPart& part : parts) {
        XFSprite* picture = scene.sprite(part.node);
        if (!picture) continue;
        picture->setVisible(item != 0);
        picture->loadSpriteTexture("base/none.png", false, true);
        picture->loadSpriteTexture(numbered(imageFormat, item, part.suffix), false, true);
    }
}

}  // namespace kit
