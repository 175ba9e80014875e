// takeToolFromStore: a tool kept in a hidden store layer of the layout (a comb or a brush that a
// sidebar item turns into) is moved into the stage (`stage`, keeping its world place), then stands
// at the world point at local z `z`, hidden, without pressed effects, with that place saved as
// the one it returns to.
// Relies on framework/touch (XFBase) and scene/utils (GameUtils). GL thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "framework/touch/XFBase.h"
#include "scene/utils/GameUtils.h"

inline void takeToolFromStore(engine::Node* tool, engine::Node* stage, const engine::Vec2& world, int z) {
    if (!tool || !stage) return;
    GameUtils::layerChange(tool, stage, 0);
    tool->setPosition(stage->convertToNodeSpace(world));
    tool->setLocalZOrder(z);
    tool->setVisible(false);
    if (XFBase* base = XFBase::convertToXFBase(tool)) {
        base->noClickMoveEffect();
        base->saveCurrentPosition();
    }
}
