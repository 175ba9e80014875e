// CombStep: a chosen hairstyle is combed in. Every move in which the comb's working point overlaps
// the head's touch layer (factors per scene), the style sprite's opacity becomes min(255,
// opacity + 2.04) kept as a whole byte (2 more per move: 255 after 128 moves from 0) and the old
// fur's 255 minus that; a sparkle follows the working point and "Tool:comb" plays unless it is
// playing. The first such move is reported (scenes send the style sidebar away then); reaching
// 255 is reported once.
// Relies on scene/utils (GameUtils). GL thread only.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class CombStep {
public:
    static constexpr float kStepPerMove = 2.04f;

    struct Result {
        bool combed = false;   // the move overlapped and changed the style
        bool first = false;    // the first combing move of the step
        bool reached = false;  // the style became opaque on this move
    };

    // `oldFur` may be null; `sparkle` names the particle that follows the working point ("" none).
    void setUp(engine::Node* style, engine::Node* oldFur, std::string sparkle = "");
    void setStyle(engine::Node* style) { m_style = style; }
    Result comb(engine::Node* workingPoint, engine::Node* headArea, const engine::Vec2& factor);
    // One move without the overlap test.
    Result combOnce(engine::Node* workingPoint = nullptr);
    bool isReached() const { return m_reached; }
    engine::Node* style() const { return m_style; }

private:
    engine::Node* m_style = nullptr;
    engine::Node* m_oldFur = nullptr;
    std::string m_sparkle;
    bool m_started = false;
    bool m_reached = false;
};
