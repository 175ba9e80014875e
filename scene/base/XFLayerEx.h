// XFLayerEx: a framework layer that reports changes of its position and of its scale through two
// optional callbacks, and can take the place of an existing layer.
// Relies on framework/XFLayer and scene/GameUtils (moving the children). GL thread only.
#pragma once

#include <functional>

#include "framework/nodes/XFLayer.h"

class XFLayerEx : public XFLayer {
public:
    using Callback = std::function<void(XFLayerEx*)>;

    // Autoreleased.
    static XFLayerEx* create();
    // A new layer with the old one's position, local z, name, anchor, rotation, scale (saved as
    // its properties) and content size; every child of the old layer moves into it keeping its
    // place, and it takes the old layer's place in its parent. The flag is not used. Null for a
    // null layer.
    static XFLayerEx* replaceAniEx(engine::Node* layer, bool unused);

    // Each runs after the value is set, when the callback is set; the one-value scale and the
    // two-float position end in these, so each change reports once.
    void setPosition(const engine::Vec2& position) override;
    void setScale(float scaleX, float scaleY) override;
    using XFLayer::setPosition;
    using XFLayer::setScale;

    void setPositionChangedCallback(Callback callback) { m_onPosition = std::move(callback); }
    void setScaleChangedCallback(Callback callback) { m_onScale = std::move(callback); }

private:
    Callback m_onPosition;
    Callback m_onScale;
};
