/*
 * Works around the list's saved position: park records where the list rests, and bringIn shifts
 * the list to its end and later moves it back to that record. So park has to run before bringIn. A
 * sidebar without a list still comes in, with the scrolling left out.
 */
#include "grooming/kit/ScrollSidebar.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "framework/scroll/XFScrollLayer.h"
#include "grooming/kit/GroomingScene.h"
#include "grooming/kit/SceneParts.h"

namespace scroll_sidebar {

using engine::Node;
using engine::Vec2;

XFScrollLayer* scrollOf(Node* sidebar) {
    return sidebar ? dynamic_cast<XFScrollLayer*>(sidebar->getChildByName("ScrollView")) : nullptr;
}

void park(GroomingScene& scene, Node* sidebar, bool keepPressedEffects) {
    if (!sidebar || !sidebar->getParent()) return;
    if (keepPressedEffects) {
        const Vec2 world = GroomingScene::worldPosition(sidebar);
        const Vec2 parked(scene.visibleRect().getMaxX() + GroomingScene::kParkDistance, world.y);
        // Only the world x changes; the point goes back into the parent's space because
        // setPosition works there.
        sidebar->setPosition(sidebar->getParent()->convertToNodeSpace(parked));
        if (XFBase* b = XFBase::convertToXFBase(sidebar)) b->saveCurrentPosition();
    } else {
        scene.parkTool(sidebar);
    }
    kit::keepPlace(scrollOf(sidebar));
}

void bringIn(GroomingScene& scene, Node* sidebar, std::function<void()> arrived) {
    XFScrollLayer* scroll = scrollOf(sidebar);
    if (scroll) {
        scroll->setFirstPageLoaded(false);
        // Done before the slide starts, so the list already stands at its end when the sidebar
        // comes into view.
        scroll->showLast(false, false);
    }
    scene.bringSidebarIn(sidebar, "sidebar", [sidebar, scroll, arrived] {
        if (scroll) {
            kit::enableNode(sidebar, false);
            scroll->runAction(engine::Sequence::create({engine::MoveTo::create(0.5f, scroll->getSavedPosition()),
                                                        kit::call([sidebar] { kit::enableNode(sidebar, true); })}));
        }
        // Outside the scroll branch, so it also runs for a sidebar without a list.
        if (arrived) arrived();
    });
}

}  // namespace scroll_sidebar
