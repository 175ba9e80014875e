// SoapStep: the soap ball puts bubbles on a 15 x 15 grid over the body, and the rinse washes them
// away. The grid is read once from the mask's image, row by row from the bottom-left: -1 where
// the mask is transparent (alpha at most 50) at a cell's centre, 0 elsewhere (a body cell). A
// move adds a bubble where the finger is, unless it is outside the mask, closer than the square
// root of 5 points to the last bubble, or over a transparent cell; a body cell counts once.
// Progress = visited cells / body cells (-1 without body cells: never done; one log line). The
// cell column and row are clamped to 14, so a point on the right or top edge counts in the edge
// cell. The rinse: while the nozzle's washing part overlaps the wash area, every bubble inside
// that part shrinks away.
// Relies on scene/utils (GameUtils' grid, overlap and particle helpers), framework/nodes and the
// sound controller. GL thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}
class XFLayer;
class XFSprite;

class SoapStep {
public:
    static constexpr int kColumns = 15;
    static constexpr int kRows = 15;
    // Bubble sprites carry this user tag until they are washed away (then -1).
    static constexpr int kBubbleTag = 1;

    // Reads the grid from the mask, hides it, and makes the bubble layer in `bubbleParent` at
    // `bubbleZ`. False without a mask or a parent.
    bool setUp(XFSprite* mask, engine::Node* bubbleParent, int bubbleZ);
    bool isSetUp() const { return m_layer != nullptr; }

    // A move of the finger at a world point; `ball` carries the "bubble" particle. Answers
    // whether a bubble was added.
    bool addBubble(const engine::Vec2& world, engine::Node* ball);
    // Visited / body cells; -1 when there is no body cell (or before the set-up).
    float progress();
    bool reached(float threshold) { return progress() >= 0 && progress() >= threshold; }

    // The rinse: when `washingPart` overlaps `washArea` (factors), every bubble inside the
    // washing part goes. Answers how many went.
    int wash(engine::Node* washingPart, engine::Node* washArea, const engine::Vec2& areaFactor = engine::Vec2(1, 1));

    int bubbleCount() const { return m_bubbles; }
    int bodyCells() const { return m_bodyCells; }
    const std::vector<int>& grid() const { return m_grid; }
    XFLayer* bubbleLayer() const { return m_layer; }
    XFSprite* mask() const { return m_mask; }
    // The cell of a point in the mask's space (columns and rows clamped to 14); -1 outside.
    int cellAt(const engine::Vec2& local) const;

private:
    XFSprite* m_mask = nullptr;
    XFLayer* m_layer = nullptr;
    std::vector<int> m_grid;
    int m_bodyCells = 0;
    int m_bubbles = 0;
    int m_z = 0;
    engine::Vec2 m_lastPoint = engine::Vec2(-100, -100);
    int64_t m_lastTime = 0;
    bool m_loggedUnmeasurable = false;
};
