// Helpers of the 2D node kind tests: a GL harness at a small frame, showing a node for a frame,
// textures drawn pixel by pixel, and reading rectangles of the screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/director/Director.h"
#include "engine/platform/View.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"

namespace engine {
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace nodes2d {

using engine::Color4B;

const std::string kData = PETSALON_TEST_DATA "/nodes2d/";

const Color4B kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kWhite(255, 255, 255, 255), kYellow(255, 255, 0, 255), kCyan(0, 255, 255, 255), kMagenta(255, 0, 255, 255),
    kGrey(128, 128, 128, 255), kClear(0, 0, 0, 0);

inline engine::HeadlessApp::Options glOptions(float w = 64, float h = 64) {
    engine::HeadlessApp::Options o;
    o.frame = engine::Size(w, h);
    o.design = engine::Size(w, h);
    o.withGL = true;
    o.referenceFolder = kData;
    return o;
}

// A scene holding the node, shown for one frame.
inline engine::Scene* show(engine::HeadlessApp& app, engine::Node* node) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(node);
    app.director()->runWithScene(scene);
    app.step();
    return scene;
}

// A width x height texture (nearest filtering, premultiplied) whose pixel (x, y), y from the top,
// is colour(x, y). Autoreleased.
inline engine::Texture* paintedTexture(int width, int height, const std::function<Color4B(int, int)>& colour) {
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color4B c = colour(x, y);
            uint8_t* p = &bytes[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    auto* t = new engine::Texture();
    t->setSmooth(false);
    t->initWithData(bytes.data(), width, height, true);
    t->autorelease();
    return t;
}

inline engine::Texture* solid(Color4B c, int width = 4, int height = 4) {
    return paintedTexture(width, height, [c](int, int) { return c; });
}

// Whether every screen pixel of [x0, x1) x [y0, y1) (frame pixels, top-left origin) is `c`;
// names the first that is not.
inline ::testing::AssertionResult allPixels(const engine::HeadlessApp& app, int x0, int y0, int x1, int y1,
                                            Color4B c) {
    const std::vector<uint8_t> rgba = app.screenPixels();
    const int width = static_cast<int>(app.view() ? app.view()->getFrameSize().width : 0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            if (p[0] != c.r || p[1] != c.g || p[2] != c.b || p[3] != c.a)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is (" << int(p[0]) << ", " << int(p[1]) << ", "
                       << int(p[2]) << ", " << int(p[3]) << "), expected (" << int(c.r) << ", " << int(c.g)
                       << ", " << int(c.b) << ", " << int(c.a) << ")";
        }
    return ::testing::AssertionSuccess();
}

// Compares with the reference and reports the message.
inline void expectReference(const engine::HeadlessApp& app, const std::string& name, const engine::Image* image) {
    ASSERT_NE(image, nullptr) << name;
    const engine::HeadlessApp::CompareResult r = app.compareReference(name, image);
    EXPECT_TRUE(r) << r.message;
}

}  // namespace nodes2d

namespace nodes2d {
// Pixel (x, y) of top-row-first RGBA bytes `width` wide.
inline engine::Color4B testPixel(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return engine::Color4B(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}
}  // namespace nodes2d
