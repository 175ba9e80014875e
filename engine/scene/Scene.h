// A scene (the root of what the director shows) and a plain layer. Both take the window size as
// content size, anchor (0.5, 0.5), anchor ignored for positioning. GL thread only.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    // Called by keyboard listeners bound to this layer on a key release (toolbars use it).
    virtual void onKeyReleased(int keyCode) { (void)keyCode; }
};

}  // namespace engine
