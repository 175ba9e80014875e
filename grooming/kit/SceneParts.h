// SceneParts: the small pieces every grooming scene's set-up and steps are written with: names
// composed from a pattern and a number, a callback action, enabling a framework node, keeping an
// item's place (position, scale, rotation) so that it can be put back, a step texture shown or
// faded away, the handler triple of a tool wired to a scene's member functions, sidebars holding
// a scroll view (parked, brought in with the list sliding back into place) and the clothing parts
// of a dress-up category re-textured for an item.
// Relies on the kit's GroomingScene and MaskStep and on framework/ (XFBase, XFSprite,
// XFScrollLayer). GL thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "grooming/kit/GroomingScene.h"

namespace engine {
class CallFunction;
class Node;
}  // namespace engine
class MaskStep;
class XFScrollLayer;
class XFTouchEvent;

namespace kit {

// The format filled with one number, or a number and a text ("paws01_%s", "cloth%02d_%s").
std::string numbered(const char* format, int n);
std::string numbered(const char* format, int n, const char* text);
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
void fadeTexture(MaskStep& step, float duration);

// Wires a tool's three handlers to member functions of the scene.
template <class Scene>
void wireMembers(Scene* scene, engine::Node* tool, bool (Scene::*able)(engine::Node*, XFTouchEvent*),
                 bool (Scene::*move)(engine::Node*, XFTouchEvent*),
                 void (Scene::*ended)(engine::Node*, XFTouchEvent*)) {
    scene->wireTool(
        tool, [scene, able](engine::Node* n, XFTouchEvent* e) { return (scene->*able)(n, e); },
        [scene, move](engine::Node* n, XFTouchEvent* e) { return (scene->*move)(n, e); },
        [scene, ended](engine::Node* n, XFTouchEvent* e) { (scene->*ended)(n, e); });
}

// The sidebar's list "ScrollView" (null when it has none).
XFScrollLayer* scrollOf(engine::Node* sidebar);
// Parks the sidebar past the visible right edge (its place saved, no pressed effects taken off)
// and keeps its list's place.
void parkScrollSidebar(GroomingScene& scene, engine::Node* sidebar);
// The list shows its last page, the sidebar comes in (kit's bringSidebarIn with its "sidebar"
// panel), then the list slides back to its place in 0.5 s and the sidebar is enabled; `arrived`
// runs when the sidebar has arrived.
void bringScrollSidebar(GroomingScene& scene, engine::Node* sidebar, std::function<void()> arrived = nullptr);

// One clothing part: its layout sprite and the suffix its image names take ("" none).
struct ClothPart {
    const char* node;
    const char* suffix;
};
// Every part shows for an item other than 0 and hides for 0; each loads "base/none.png", then
// the image of the format with the item number and its suffix.
void dressParts(GroomingScene& scene, const char* imageFormat, const std::vector<ClothPart>& parts, int item);

}  // namespace kit
