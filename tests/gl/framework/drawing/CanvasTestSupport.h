// Shared pieces of the canvas, mask and filter tests: a headless app with a running scene, small
// solid or patterned images written to the writable folder, and pixel helpers on render textures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Color.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/touch/XFBase.h"

namespace canvastest {

// The game's brush: a 24 x 24 disc of alpha 255 on transparent.
constexpr const char* kBrush = "pen/solid_brush.png";

class CanvasGL : public GameFixture {
protected:
    explicit CanvasGL(int size = 128) : m_app(options(size)) {}

    static engine::HeadlessApp::Options options(int size) {
        engine::HeadlessApp::Options o;
        o.frame = engine::Size(float(size), float(size));
        o.design = engine::Size(float(size), float(size));
        o.withGL = true;
        o.referenceFolder = PETSALON_TEST_DATA "/canvas/";
        return o;
    }

    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(m_app.hasGL());
        engine::Files::getInstance().addSearchPath(m_app.writableFolder(), true);
        std::filesystem::create_directories(m_app.writableFolder() + "canvas/");
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    // Writes "canvas/<name>" of width x height pixels, colour by pixel (x, y), row 0 the top.
    std::string writeImage(const std::string& name, int width, int height,
                           const std::function<engine::Color4B(int, int)>& colour) {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const engine::Color4B c = colour(x, y);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        engine::Image image;
        EXPECT_TRUE(image.initWithRawData(width, height, rgba.data(), true));
        const std::string path = "canvas/" + name;
        EXPECT_TRUE(image.saveToFile(m_app.writableFolder() + path, false));
        return path;
    }

    // The render texture's bytes in GL row order (row 0 the bottom).
    static std::vector<uint8_t> glRows(engine::RenderTexture* rt) {
        engine::Image* image = rt->newImage(false);
        if (!image) return {};
        return std::vector<uint8_t>(image->data(), image->data() + image->dataLength());
    }

    // Alpha of pixel (x, y) with y up from the bottom row.
    static uint8_t alphaAt(const std::vector<uint8_t>& rows, int width, int x, int y) {
        return rows[(static_cast<size_t>(y) * width + x) * 4 + 3];
    }

    static int nonZeroPixels(const std::vector<uint8_t>& rows) {
        int n = 0;
        for (size_t i = 0; i + 3 < rows.size(); i += 4) n += (rows[i] | rows[i + 1] | rows[i + 2] | rows[i + 3]) != 0;
        return n;
    }

    engine::HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
};

}  // namespace canvastest
