// RandomPlayer: a child let loose on the game, through the real touch dispatcher of a
// HeadlessApp, driven by one seeded generator so that a run can be replayed from its seed: taps,
// drags (now and then cancelled instead of released), pinches with two touch ids, the back key,
// a trip to the background and back through the application object (an absence of up to 75 s,
// so both sides of the 60-second session rule come up), quiet spells, and the host answering a
// photo request (album picker or camera) with a written photo or as a cancelled pick. Most
// touches aim at what a child would aim at: a node of the running scene that is visible and
// takes touches; the rest land anywhere on the window. Header-only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/touch/XFBase.h"
#include "support/ScriptedPlayer.h"

namespace whole {

class RandomPlayer {
public:
    // `background` and `foreground` are the application object's; null skips those trips.
    RandomPlayer(engine::HeadlessApp& app, uint64_t seed, std::function<void()> background,
                 std::function<void()> foreground)
        : m_app(app), m_random(seed), m_background(std::move(background)), m_foreground(std::move(foreground)) {}

    // What the player did, by kind (for the run's report).
    struct Counts {
        long taps = 0, drags = 0, cancels = 0, pinches = 0, backs = 0, trips = 0, photos = 0, frames = 0;
    };
    const Counts& counts() const { return m_counts; }

    // Plays one gesture (or a quiet spell), stepping its frames; answers the frames stepped.
    int playOne() {
        answerPhotoRequest();
        const int roll = uniform(0, 99);
        int frames = 0;
        if (roll < 34) {
            frames = tap();
        } else if (roll < 70) {
            frames = drag();
        } else if (roll < 78) {
            frames = pinch();
        } else if (roll < 81) {
            m_app.keyBack();
            ++m_counts.backs;
            frames = step(uniform(1, 20));
        } else if (roll < 82 && m_background && m_foreground) {
            frames = trip();
        } else {
            frames = step(uniform(1, 90));
        }
        return frames;
    }

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
    float uniformF(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_random); }
    int step(int frames) {
        m_app.step(frames);
        m_counts.frames += frames;
        return frames;
    }

    // A point on a visible node that takes touches (2 in 3 of the time), else anywhere.
    engine::Vec2 aim() {
        const engine::Size win = m_app.director()->getWinSize();
        if (uniform(0, 2) > 0) {
            std::vector<engine::Rect> boxes;
            if (engine::Scene* scene = m_app.director()->getRunningScene()) collect(scene, boxes);
            if (!boxes.empty()) {
                const engine::Rect& b = boxes[static_cast<size_t>(uniform(0, static_cast<int>(boxes.size()) - 1))];
                const engine::Vec2 p(uniformF(b.getMinX(), b.getMaxX()), uniformF(b.getMinY(), b.getMaxY()));
                return engine::Vec2(std::clamp(p.x, 0.0f, win.width - 1), std::clamp(p.y, 0.0f, win.height - 1));
            }
        }
        return engine::Vec2(uniformF(0, win.width - 1), uniformF(0, win.height - 1));
    }
    static void collect(engine::Node* node, std::vector<engine::Rect>& boxes) {
        if (!node->isVisible()) return;
        XFBase* base = XFBase::convertToXFBase(node);
        if (base && base->isEnabled() && (base->isClickAble() || base->isMoveAble())) {
            const engine::Rect box = scripted::worldBox(node);
            if (box.size.width > 0 && box.size.height > 0) boxes.push_back(box);
        }
        for (engine::Node* child : node->getChildren()) collect(child, boxes);
    }

    int tap() {
        const engine::Vec2 p = aim();
        m_app.touchDown(0, p);
        int frames = step(uniform(1, 8));
        m_app.touchUp(0, p);
        ++m_counts.taps;
        return frames + step(uniform(1, 10));
    }

    // Down, a wandering path through a few waypoints at a child's speed, then up (or cancelled).
    int drag() {
        engine::Vec2 finger = aim();
        m_app.touchDown(0, finger);
        int frames = step(uniform(1, 12));
        const int waypoints = uniform(1, 3);
        const engine::Size win = m_app.director()->getWinSize();
        for (int w = 0; w < waypoints; ++w) {
            const engine::Vec2 to = uniform(0, 1) ? aim() : engine::Vec2(uniformF(0, win.width), uniformF(0, win.height));
            const float speed = uniformF(3, 40);
            const int moves = std::max(1, static_cast<int>((to - finger).length() / speed));
            const engine::Vec2 from = finger;
            for (int i = 1; i <= moves && i <= 150; ++i) {
                finger = from + (to - from) * (static_cast<float>(i) / moves);
                m_app.touchMove(0, finger);
                frames += step(1);
            }
            if (uniform(0, 3) == 0) frames += step(uniform(10, 80));  // holds still (the checks run)
        }
        if (uniform(0, 19) == 0) {
            m_app.touchCancel(0, finger);
            ++m_counts.cancels;
        } else {
            m_app.touchUp(0, finger);
        }
        ++m_counts.drags;
        return frames + step(uniform(1, 10));
    }

    // Two fingers (ids 0 and 1) come down around a point and spread or close.
    int pinch() {
        const engine::Vec2 centre = aim();
        const float angle = uniformF(0, 6.2831853f);
        const engine::Vec2 dir(std::cos(angle), std::sin(angle));
        const float from = uniformF(20, 200);
        const float to = uniformF(20, 300);
        auto pair = [&](float d) {
            return std::vector<std::pair<int, engine::Vec2>>{{0, centre + dir * d}, {1, centre - dir * d}};
        };
        m_app.touchesDown(pair(from));
        int frames = step(1);
        const int moves = uniform(5, 60);
        for (int i = 1; i <= moves; ++i) {
            m_app.touchesMove(pair(from + (to - from) * (static_cast<float>(i) / moves)));
            frames += step(1);
        }
        if (uniform(0, 3) == 0) {  // one finger lifts first, the other moves on
            m_app.touchesUp({{1, centre - dir * to}});
            for (int i = 0; i < 10; ++i) {
                m_app.touchMove(0, centre + dir * (to + i * 4));
                frames += step(1);
            }
            m_app.touchesUp({{0, centre + dir * (to + 40)}});
        } else {
            m_app.touchesUp(pair(to));
        }
        ++m_counts.pinches;
        return frames + step(uniform(1, 10));
    }

    // The app goes to the background for a while and comes back.
    int trip() {
        m_background();
        int frames = step(uniform(0, 3));  // the director is stopped: nothing runs
        m_app.advanceClock(uniform(1, 75) * 1000);
        m_foreground();
        ++m_counts.trips;
        return frames + step(uniform(1, 30));
    }

    // A photo request waiting on the host (code 30): answered with a written photo of a random
    // size, or cancelled, now and then.
    void answerPhotoRequest() {
        const size_t requests = m_app.host().requestsWithCode(30).size();
        if (requests <= m_photoRequestsSeen) return;
        m_photoRequestsSeen = requests;
        if (uniform(0, 2) == 0) {
            m_app.host().reply(0, "", 30);
        } else {
            const int w = uniform(8, 900);
            const int h = uniform(8, 700);
            std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, static_cast<uint8_t>(uniform(0, 255)));
            engine::RefPtr<engine::Image> image(engine::Image::create());
            const std::string path =
                XFUtils::getTemporaryFolderPath() + "random_pick_" + std::to_string(m_counts.photos % 8) + ".png";
            if (image->initWithRawData(w, h, pixels.data(), false) && image->saveToFile(path))
                m_app.host().reply(1, path, 30);
        }
        ++m_counts.photos;
    }

public:
    // Forgets the requests seen (after the host's list was cleared).
    void requestsCleared() { m_photoRequestsSeen = 0; }

private:
    engine::HeadlessApp& m_app;
    std::mt19937_64 m_random;
    std::function<void()> m_background;
    std::function<void()> m_foreground;
    Counts m_counts;
    size_t m_photoRequestsSeen = 0;
};

}  // namespace whole
