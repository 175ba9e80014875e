// ScrollSidebar: a sidebar whose items sit in a scrolling list (its child "ScrollView"). It is
// parked past the visible right edge with the list's place kept; when it comes in, the list
// jumps to its end and, once the sidebar has arrived, scrolls back to its start in 0.5 s before
// the sidebar is enabled, so that the child sees there is more to choose from.
// Relies on GroomingScene (parking, bringSidebarIn) and framework/scroll. GL thread only.
#pragma once

#include <functional>

namespace engine {
class Node;
}
class GroomingScene;
class XFScrollLayer;

namespace scroll_sidebar {

// The sidebar's list "ScrollView" (null when it has none).
XFScrollLayer* scrollOf(engine::Node* sidebar);
// Parks the sidebar (its place saved) and keeps its list's place. The sidebar's pressed effects
// are taken off like a parked tool's unless `keepPressedEffects` (taking them off also resets the
// colour and opacity of everything in it).
void park(GroomingScene& scene, engine::Node* sidebar, bool keepPressedEffects = false);
// `arrived` runs when the sidebar has arrived (the list still scrolling back).
void bringIn(GroomingScene& scene, engine::Node* sidebar, std::function<void()> arrived = nullptr);

}  // namespace scroll_sidebar
