// HeartBoard: the heart board a scene base shows at the top of the screen, and the hearts a
// grooming step pays. It loads the board's layout, binds its touch area to the scene's
// handlers, keeps the scene's table of hearts per step, pays a step through HeartBalance, flies a
// heart from the finished step to the board and shows the balance with a floating "+n".
// `PBase` owns one and forwards its heart operations to it; the virtual hooks stay on `PBase`.
// Relies on the layout "game/json/heart_json.json" (XFLayerJson: sub-layer "heartLayer", labels
// "heartNum" and "addNumLb", particle system "Particle", skeleton "heart" with "aniIdle",
// "aniAct" and "aniRise"), the heart table (HeartTemplate), HeartBalance, XFUtils::randomInt and
// the sound controller. GL thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "services/GameNumbers.h"

namespace engine {
class Node;
}
class XFLayerJson;
class XFTouchEvent;

class HeartBoard {
public:
    struct TouchHandlers {
        std::function<bool(engine::Node*, XFTouchEvent*)> touchAble;
        std::function<bool(engine::Node*, XFTouchEvent*)> willMoveTo;
        std::function<void(engine::Node*, XFTouchEvent*)> touchEnded;
    };

    // Loads the board into `scene` (anchor bottom-left at the centre x of `area`, in a grooming
    // scene at the top left beside the back button instead, 50 below its top, z 999999), binds "heartLayer" to `handlers`, hides the "+n" label, stops the
    // particles and starts the idle heart (now and then "aniAct"). Makes sure the balance key
    // exists and reads the step table: the grooming scenes' row "p%03d", empty for the others.
    // Without the layout the board stays null and only the table is read.
    void build(engine::Node* scene, const engine::Rect& area, GameNumber number, TouchHandlers handlers);

    // The board's layout (a child of the scene; null before build or without the layout).
    XFLayerJson* getBoard() const { return m_board; }
    // The hearts of steps 1, 2, 3 … as texts.
    const std::vector<std::string>& getStepValues() const { return m_stepValues; }

    // Pays the hearts of 1-based `step` (its table value plus a whole number from -5 to +5)
    // into the balance. False, with nothing paid, for a step outside the table or when the
    // store refused; `earned` is what counts as earned (0 at the cap).
    bool payStep(int step, int* earned);
    // Flies a copy of the board's heart from the world point to the board's heart (it acts,
    // waits, moves and fades), then runs `arrived` and removes the copy. False, with `arrived`
    // not run, when there is no board heart to copy.
    bool flyHeart(const engine::Vec2& point, std::function<void()> arrived);
    // The board's heart rises and the star sound plays (a heart has arrived).
    void celebrate();
    // Shows the saved balance; `added` >= 1 also floats "+added" up for 1 s and restarts the
    // particles.
    void show(int added);

private:
    XFLayerJson* m_board = nullptr;  // not owning: a child of the scene
    std::vector<std::string> m_stepValues;
};
