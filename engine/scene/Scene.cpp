#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

namespace {
// Scenes and layers cover the window, centred on their anchor, positioned by their corner.
void setUpWindowSized(Node& node) {
    node.setIgnoreAnchorPointForPosition(true);
    node.setAnchorPoint(Vec2(0.5f, 0.5f));
    node.setContentSize(Director::getInstance()->getWinSize());
}
}  // namespace

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setUpWindowSized(*this);
    return true;
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setUpWindowSized(*this);
    return true;
}

}  // namespace engine
