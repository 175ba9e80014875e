// PetHouseMoves: the pet house moved as a child moves it, by a finger through the real touch
// dispatcher: its background dragged slowly (a release after more than half a second does not
// flick on) towards a node standing in the middle of the work area, until the node stands well
// inside it (the ends of the house stop short of the middle), and the node tapped there. The
// finger presses high on the wall, above the pets and beside the boards. Header-only; the
// whole-game journey and the album's journey use it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/P051.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFLayer.h"
#include "support/ScriptedPlayer.h"

namespace scripted {

class PetHouseMoves {
public:
    PetHouseMoves(ScriptedPlayer& player, P051* house) : m_player(player), m_house(house) {}

    // No snap, spring or flick under way.
    bool waitAtRest() {
        return m_player.waitUntil(
            [&] { return !m_house->isBusy() && m_house->getBackground()->getNumberOfRunningActions() == 0; }, 600,
            "the pet house at rest");
    }
    // The node of the house's layout well inside the work area.
    bool inView(const std::string& name) const {
        const engine::Rect area = m_house->getAreaRect();
        const float x = m_house->worldX(name);
        return x > area.getMinX() + area.size.width / 5 && x < area.getMaxX() - area.size.width / 5;
    }
    // Drags the background until the node is in view (at most eight drags).
    void bringIntoView(const std::string& name) {
        ASSERT_NE(m_house->getSceneLayout()->getSubNode(name), nullptr) << name;
        const engine::Rect area = m_house->getAreaRect();
        // Where the node stood after each drag, and how the house took it.
        std::string trail;
        // A press that something else took is tried again higher or lower on the wall.
        const float heights[] = {0.72f, 0.6f, 0.84f};
        for (int drag = 0; drag < 8 && !inView(name); ++drag) {
            ASSERT_TRUE(waitAtRest()) << trail;
            float by = area.getMidX() - m_house->worldX(name);
            by = std::max(-area.size.width * 0.6f, std::min(area.size.width * 0.6f, by));
            const engine::Vec2 from(area.getMidX() - by / 2, area.getMinY() + area.size.height * heights[drag % 3]);
            m_player.maxStep = 12;
            m_player.press(from, 2);
            m_player.moveFingerTo(from + engine::Vec2(by, 0));
            m_player.hold(0.2);
            m_player.release();
            trail += " by " + std::to_string(static_cast<int>(by)) + " from (" + std::to_string(static_cast<int>(from.x)) +
                     ", " + std::to_string(static_cast<int>(from.y)) + ")";
            waitAtRest();
            trail += ": at " + std::to_string(static_cast<int>(m_house->worldX(name))) +
                     (m_house->isInPetsRoom() ? " in the room" : "") +
                     (m_house->isAtFreeAreaEnd() ? " at the free area's end" : "") + ";";
        }
        ASSERT_TRUE(waitAtRest()) << trail;
        ASSERT_TRUE(inView(name)) << name << " dragged into view: at " << m_house->worldX(name) << ";" << trail;
    }
    // The node dragged into view and tapped.
    void tap(const std::string& name) {
        bringIntoView(name);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        m_player.tap(touchPoint(m_house->getSceneLayout()->getSubNode(name)));
    }

private:
    ScriptedPlayer& m_player;
    P051* m_house;
};

}  // namespace scripted
