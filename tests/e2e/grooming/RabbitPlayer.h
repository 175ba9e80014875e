// RabbitPlayer: plays the rabbit's scene through the scene switcher and the touch dispatcher, one
// tool at a time, as a child would; each step can hold still for the once-a-second check before
// the release or release at once. It records the hearts each step paid and the voice keys that
// sounded. Used by the rabbit's end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/io/SavedSettings.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/dialogs/TQToolbar.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "grooming/P001.h"
#include "scene/switcher/Loading.h"
#include "services/Common.h"
#include "support/ScriptedPlayer.h"

namespace rabbit {

using engine::Node;
using engine::Rect;
using engine::Vec2;

inline engine::HeadlessApp::Options glOptions() {
    engine::HeadlessApp::Options o;
    o.withGL = true;
    o.referenceFolder = std::string(PETSALON_TEST_DATA) + "/grooming";
    return o;
}

inline int hearts() { return engine::SavedSettings::getInstance().getInt("heartNum", 0); }

// The scene's nodes, its step and the frames between.
class RabbitPlayer {
public:
    explicit RabbitPlayer(engine::HeadlessApp& app) : m_app(app), m_player(app) {}

    // The voice keys listened for (D5.01: they play).
    const std::vector<std::string> voices = {"rabbit:rabbit_03", "rabbit:rabbit_04", "rabbit:rabbit_05",
                                             "rabbit:rabbit_06"};
    std::set<std::string> heard;
    std::map<int, int> paid;  // step -> hearts paid while it ran

    static void prepare() {
        XFUtils::resetState();
        XFUtils::start();
        std::error_code ignored;
        std::filesystem::create_directories(XFUtils::getTemporaryFolderPath(), ignored);
        Loading::s_isLoading = false;
        TQToolbar::setBackKeyEnabled(true);
        TQToolbar::resetKeyTimes();
    }

    static P001* findScene(engine::Director* director) {
        engine::Scene* running = director->getRunningScene();
        if (!running) return nullptr;
        for (Node* child : running->getChildren())
            if (auto* scene = dynamic_cast<P001*>(child)) return scene;
        return nullptr;
    }

    // As the pet house's first door does: the switch to game 1, until the scissors are ready.
    bool enter() {
        if (!m_app.director()->getRunningScene()) {
            m_app.director()->runWithScene(engine::Scene::create());
            m_app.step();
        }
        Loading::gotoScene(game_number::kRabbit, nullptr, false);
        return attach();
    }
    // As enter(), for a switch to the rabbit's scene already made (the pet house's door).
    bool attach() {
        if (!wait([this] { return (m_scene = findScene(m_app.director())) != nullptr; }, 900, "the rabbit's scene"))
            return false;
        m_layout = m_scene->getSceneLayout();
        return wait([this] { return m_scene->getStep() == 1 && scripted::isEnabled(node("layer_scissors")); }, 600,
                    "the scissors");
    }

    P001* scene() const { return m_scene; }
    scripted::ScriptedPlayer& player() { return m_player; }
    Node* node(const std::string& name) const { return m_layout ? m_layout->getSubNode(name) : nullptr; }
    Rect box(const std::string& name) const { return scripted::worldBox(node(name)); }
    static Vec2 mid(const Rect& r) { return Vec2(r.getMidX(), r.getMidY()); }

    // Steps frames until the predicate holds, listening for the voices.
    bool wait(const std::function<bool()>& predicate, int frames, const std::string& what) {
        return m_player.waitUntil(
            [&] {
                listen();
                return predicate();
            },
            frames, what);
    }
    void run(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            m_app.step();
            listen();
        }
    }
    void listen() {
        for (const std::string& key : voices)
            if (Common::sound.isPlaying(key)) heard.insert(key);
    }
    // No black dip over the scene (it takes every touch while it lasts).
    bool clear() const {
        for (Node* child : m_scene->getChildren())
            if (child->getLocalZOrder() == PBase::kLoadingBlackZ && child->getOpacity() > 0) return false;
        return true;
    }
    // The tool enabled, on screen and still (tools park enabled past the right edge).
    bool toolReady(const std::string& name) {
        Vec2 last(-1e6f, -1e6f);
        return wait(
            [&] {
                Node* tool = node(name);
                const Vec2 now = scripted::worldOf(tool);
                const bool still = now.distance(last) < 0.01f;
                last = now;
                const Rect window(0, 0, 1363, 768);
                return tool && tool->isVisible() && scripted::isEnabled(tool) && clear() && still && window.intersectsRect(box(name));
            },
            900, name + " ready");
    }

    // Holds still for the check (or not), releases and notes the hearts the step paid.
    void finish(int step, bool holdForCheck, int before) {
        if (holdForCheck) m_player.hold(1.2);
        m_player.release();
        m_app.step(2);
        paid[step] = hearts() - before;
    }

    // Drives `point` (null: the finger) over the box in rows like ScriptedPlayer::sweep, measuring after every move
    // event before the frame is stepped; answers true as soon as `reached` holds, with no frame
    // stepped since (so a release now comes before any further check of the scene).
    bool sweepUntil(Node* point, const Rect& box, float spacing, const std::function<bool()>& reached) {
        const Vec2 offset = point ? scripted::worldOf(point) - m_player.finger() : Vec2();
        Vec2 finger = m_player.finger();
        const int rows = std::max(1, static_cast<int>(box.size.height / spacing + 0.999f));
        for (int r = 0; r <= rows; ++r) {
            const float y = box.getMinY() + std::min(box.size.height, r * spacing);
            const float x0 = r % 2 == 0 ? box.getMinX() : box.getMaxX();
            const float x1 = r % 2 == 0 ? box.getMaxX() : box.getMinX();
            for (const Vec2& to : {Vec2(x0, y) - offset, Vec2(x1, y) - offset}) {
                const Vec2 d = to - finger;
                const int steps = std::max(1, static_cast<int>(d.length() / m_player.maxStep + 0.999f));
                const Vec2 from = finger;
                for (int i = 1; i <= steps; ++i) {
                    finger = from + d * (static_cast<float>(i) / steps);
                    m_app.touchMove(0, finger);
                    if (reached()) return true;
                    m_app.step();
                }
            }
        }
        return false;
    }

    // ---- the steps. `hold`: hold still for the check before the release.
    void cut(bool hold) {
        ASSERT_TRUE(toolReady("layer_scissors"));
        const int before = hearts();
        m_player.press(scripted::worldOf(node("ani_scissors")));
        Node* point = node("layer_scissors")->getChildByName("touch_node");
        if (hold) {
            m_player.sweep(point, box("rabbit_body01_hair01"), 45,
                           [this] { return m_scene->cutStep().progress() >= 0.92f; });
        } else {
            sweepUntil(point, box("rabbit_body01_hair01"), 45,
                       [this] { return m_scene->cutStep().progress() >= 0.9f; });
        }
        ASSERT_GE(m_scene->cutStep().progress(), 0.9f);
        finish(1, hold, before);
        EXPECT_EQ(m_scene->getStep(), 2);
    }
    void soap(bool hold) {
        ASSERT_TRUE(toolReady("ball"));
        const int before = hearts();
        m_player.press(node("ball"));
        // The bubbles come where the finger is: the finger itself sweeps the mask.
        const Rect mask = box("mask");
        const Rect rows(mask.origin + Vec2(0, 6), engine::Size(mask.size.width, mask.size.height - 12));
        const float goal = hold ? 0.85f : 0.8f;
        sweepUntil(nullptr, rows, 18, [this, goal] { return m_scene->soapStep().progress() >= goal; });
        ASSERT_GE(m_scene->soapStep().progress(), 0.8f);
        finish(2, hold, before);
        EXPECT_EQ(m_scene->getStep(), 3);
    }

private:
    engine::HeadlessApp& m_app;
    scripted::ScriptedPlayer m_player;
    P001* m_scene = nullptr;
    XFLayerJson* m_layout = nullptr;
};

}  // namespace rabbit
