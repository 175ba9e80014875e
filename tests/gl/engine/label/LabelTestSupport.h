// Helpers of the label tests: a headless app with GL, a scene showing nodes, and the screen as a
// grid of pixels in y-up coordinates with the box of its ink (pixels that are not the black the
// frame is cleared to).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"

namespace testlabel {

inline engine::HeadlessApp::Options glOptions(float w = 256, float h = 128) {
    engine::HeadlessApp::Options o;
    o.frame = engine::Size(w, h);
    o.design = o.frame;
    o.withGL = true;
    o.referenceFolder = PETSALON_TEST_DATA "/label/";
    return o;
}

struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;  // inclusive, y up
    int pixels = 0;
    bool empty() const { return pixels == 0; }
    void add(int x, int y) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        ++pixels;
    }
};

// The screen after one frame, y up.
class Screen {
public:
    explicit Screen(const engine::HeadlessApp& app)
        : m_width(static_cast<int>(app.director()->getWinSize().width)),
          m_height(static_cast<int>(app.director()->getWinSize().height)),
          m_rgba(app.screenPixels()) {}
    int width() const { return m_width; }
    int height() const { return m_height; }
    engine::Color4B at(int x, int y) const {
        const size_t i = (static_cast<size_t>(m_height - 1 - y) * m_width + x) * 4;
        return engine::Color4B(m_rgba[i], m_rgba[i + 1], m_rgba[i + 2], m_rgba[i + 3]);
    }
    bool ink(int x, int y) const {
        const engine::Color4B c = at(x, y);
        return c.r || c.g || c.b;
    }
    // The ink inside [x0, x1] x [y0, y1] (the whole screen by default).
    Box inkBox(int x0 = 0, int y0 = 0, int x1 = 1 << 30, int y1 = 1 << 30) const {
        Box box;
        for (int y = std::max(y0, 0); y <= std::min(y1, m_height - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, m_width - 1); ++x)
                if (ink(x, y)) box.add(x, y);
        return box;
    }
    // Pixels that differ from another screen of the same size.
    Box diff(const Screen& other) const {
        Box box;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (at(x, y) != other.at(x, y)) box.add(x, y);
        return box;
    }

private:
    int m_width, m_height;
    std::vector<uint8_t> m_rgba;
};

// Replaces the running scene with one holding the nodes and runs one frame.
inline engine::Scene* show(engine::HeadlessApp& app, const std::vector<engine::Node*>& nodes) {
    engine::Scene* scene = engine::Scene::create();
    for (engine::Node* n : nodes) scene->addChild(n);
    if (app.director()->getRunningScene())
        app.director()->replaceScene(scene);
    else
        app.director()->runWithScene(scene);
    app.step();
    return scene;
}

// Runs one more frame of the current scene.
inline Screen frame(engine::HeadlessApp& app) {
    app.step();
    return Screen(app);
}

}  // namespace testlabel
