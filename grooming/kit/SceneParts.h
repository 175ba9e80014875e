// SceneParts: the small pieces every grooming scene's set-up and steps are written with: names
// composed from a pattern and a number, a callback action, enabling a framework node, keeping an
// item's place (position, scale, rotation) so that it can be put back, a step texture shown or
// faded away and a sidebar's items tagged, kept and wired to a scene's member functions.
// Relies on the kit's GroomingScene and MaskStep and on framework/ (XFBase). GL thread only.
#pragma once

#include <functional>
#include <string>

#include "grooming/kit/GroomingScene.h"

namespace engine {
class CallFunction;
class Node;
}  // namespace engine
class MaskStep;
class XFTouchEvent;

namespace kit {

// The format filled with one number, or a number and a text ("paws01_%s", "cloth%02d_%s").
std::string numbered(const char* format, int n);
std::string numbered(const char* format, int n, const char* text);
// The format filled with two numbers ("%d_%d", "nail%02d_%02d.png").
std::string numbered(const char* format, int a, int b);
// A callback action (an empty function does nothing).
engine::CallFunction* call(std::function<void()> f);
// Enables or disables a framework node (nothing for a plain node or null).
void enableNode(engine::Node* node, bool on, bool withChildren = false);
// Saves the node's position, scale and rotation and switches its pressed effects off.
void keepPlace(engine::Node* node);
// The saved scale of a framework node (1 for a plain node or null).
float savedScale(engine::Node* node);
// The sprite showing a step's texture: shown or hidden, or faded out (its opacity also tints it).
void showTexture(MaskStep& step, bool on);
// The fade starts `delay` seconds later when one is given.
void fadeTexture(MaskStep& step, float duration, float delay = 0);

// A sidebar's items "<pattern>" 1 to `count` (children of `parent`, or sprites of the whole
// layout when it is null): tags 0 to count - 1, their places kept, the handler triple wired to
// the scene's member functions.
template <class Scene>
void wireItems(Scene* scene, engine::Node* parent, const char* pattern, int count,
               bool (Scene::*able)(engine::Node*, XFTouchEvent*), bool (Scene::*move)(engine::Node*, XFTouchEvent*),
               void (Scene::*ended)(engine::Node*, XFTouchEvent*)) {
    for (int n = 1; n <= count; ++n) {
        const std::string name = numbered(pattern, n);
        engine::Node* item = parent ? parent->getChildByName(name) : scene->sprite(name);
        if (!item) continue;
        item->setTag(n - 1);
        keepPlace(item);
        scene->wireTool(item, able, move, ended);
    }
}

}  // namespace kit
