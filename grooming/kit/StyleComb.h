// StyleComb: a hairstyle picked from its sidebar and combed in with the comb the item turns into.
// One item is held at a time; picking it chooses its style (the item's tag) and readies the comb
// step over that style sprite (the old fur fades as the style appears). Once the drag has begun
// the comb follows the finger through a follower (SidebarDrag); combing moves go to the CombStep.
// The first combing move fixes the choice (the scene sends the sidebar away then) and reaching
// the style's full opacity is reported once. On release the state says what follows: the step
// is done, the comb rests at its place until the next stroke, or it goes back onto the item,
// which may be picked again.
// Relies on CombStep, SidebarDrag and GroomingScene (the comb's grab). GL thread only.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "grooming/kit/CombStep.h"
#include "grooming/kit/SidebarDrag.h"

namespace engine {
class Node;
}
class GroomingScene;
class XFTouchEvent;

class StyleComb {
public:
    enum class Release { Done, Rests, BackToItem, Untouched };

    // The item is picked (false while another is held): disabled, 1.1 times, its style chosen.
    bool pick(engine::Node* item, const std::vector<engine::Node*>& styles, engine::Node* oldFur);
    // The first call makes the comb come out of the item (into `root` at `z`, at the comb's scale)
    // and answers true; later calls put the comb under the touch.
    bool follow(engine::Node* item, engine::Node* comb, engine::Node* root, int z, XFTouchEvent* event);
    // A move of the comb's working point over the head.
    CombStep::Result comb(engine::Node* point);
    // Whether the move just combed was the first one, and whether the style became opaque now
    // (each reported once).
    bool takeFirst();
    bool takeDone();
    // The item's release: the drag ends, item and comb return to their saved scales; BackToItem
    // sends the comb back onto the item, the item may be picked again when it is there and
    // `back` runs. Untouched (no drag began) leaves the item to the scene, which gives it back
    // with `ready`.
    Release release(engine::Node* item, engine::Node* comb, std::function<void()> back = nullptr);
    void ready(engine::Node* item);
    bool isDragging() const { return m_drag.active(); }
    // The comb grabbed on its own after the first stroke: disabled, 1.2 times its saved scale.
    static bool grabComb(GroomingScene& scene, engine::Node* comb, XFTouchEvent* event);

    int chosen() const { return m_chosen; }
    bool isCombing() const { return m_combing; }
    bool isDone() const { return m_comb.isReached(); }
    bool isReady() const { return m_ready; }
    CombStep& step() { return m_comb; }

private:
    CombStep m_comb;
    SidebarDrag m_drag;
    int m_chosen = -1;
    bool m_ready = true;
    bool m_combing = false;
    bool m_first = false;
    bool m_doneReported = false;
};
