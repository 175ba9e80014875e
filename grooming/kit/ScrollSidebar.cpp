#include "grooming/kit/ScrollSidebar.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "framework/scroll/XFScrollLayer.h"
#include "grooming/kit/GroomingScene.h"

namespace scroll_sidebar {

XFScrollLayer* scrollOf(engine::Node* sidebar) {
    return sidebar ? dynamic_cast<XFScrollLayer*>(sidebar->getChildByName("ScrollView")) : nullptr;
}

void park(GroomingScene& scene, engine::Node* sidebar) {
    scene.parkTool(sidebar);
    if (XFScrollLayer* scroll = scrollOf(sidebar)) {
        scroll->saveCurrentPosition();
        scroll->saveCurrentScale();
        scroll->saveCurrentRotation();
        scroll->noClickMoveEffect();
    }
}

void bringIn(GroomingScene& scene, engine::Node* sidebar, std::function<void()> arrived) {
    XFScrollLayer* scroll = scrollOf(sidebar);
    if (scroll) {
        scroll->setFirstPageLoaded(false);
        scroll->showLast(false, false);
    }
    scene.bringSidebarIn(sidebar, "sidebar", [sidebar, scroll, arrived] {
        XFBase* base = XFBase::convertToXFBase(sidebar);
        if (scroll && base) {
            base->setEnabled(false);
            scroll->runAction(engine::Sequence::create({engine::MoveTo::create(0.5f, scroll->getSavedPosition()),
                                                        engine::CallFunction::create([base] { base->setEnabled(true); })}));
        }
        if (arrived) arrived();
    });
}

}  // namespace scroll_sidebar
