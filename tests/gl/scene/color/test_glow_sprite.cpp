// The glow sprite on the headless screen: its halo against reference images with the glow on
// (animated half-way) and off, the halo's colour, the pulse of the animation value, and the
// failures that give no sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "scene/color/CGlow.h"

using engine::Color4B;
using engine::HeadlessApp;

namespace {

// A 64 x 64 screen and scene, and "glow/square.png" in the writable folder: 16 x 16, an opaque
// dark green (0, 96, 0) 8 x 8 square in the middle of a transparent border.
class GlowSpriteGL : public ::testing::Test {
protected:
    GlowSpriteGL() : m_app(options()) {}

    static HeadlessApp::Options options() {
        HeadlessApp::Options o;
        o.frame = engine::Size(64, 64);
        o.design = engine::Size(64, 64);
        o.withGL = true;
        o.referenceFolder = PETSALON_TEST_DATA "/hue/";
        return o;
    }

    void SetUp() override {
        ASSERT_TRUE(m_app.hasGL());
        engine::Files::getInstance().addSearchPath(m_app.writableFolder(), true);
        const std::string folder = m_app.writableFolder() + "glow/";
        std::filesystem::create_directories(folder);
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint8_t v = x >= 4 && x < 12 && y >= 4 && y < 12 ? 255 : 0;
                rgba.insert(rgba.end(), {0, uint8_t(v * 96 / 255), 0, v});
            }
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(16, 16, rgba.data(), true));
        ASSERT_TRUE(image.saveToFile(folder + "square.png", false));
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    // The sprite twice its size in the middle of the screen: the square covers 24..40.
    CGlow* glow() {
        CGlow* sprite = CGlow::create("glow/square.png");
        if (!sprite) return nullptr;
        sprite->setScale(2);
        sprite->setPosition(32, 32);
        m_scene->addChild(sprite);
        return sprite;
    }

    HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
};

TEST_F(GlowSpriteGL, TheHaloShowsAroundTheSpriteOnlyWithTheGlowOn) {
    CGlow* sprite = glow();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isGlowEnabled());
    EXPECT_EQ(sprite->getGlowRange(), 4.f);
    ASSERT_NE(sprite->getLitTexture(), nullptr);
    EXPECT_EQ(sprite->getLitTexture()->width(), 32) << "twice the sprite's size";
    sprite->setGlowColor(engine::Color3B(255, 0, 0));

    // Off: the sprite alone.
    sprite->EnableGlow(false);
    m_app.step();
    EXPECT_TRUE(m_app.compareReference("glow-off", m_app.screenImage()));
    EXPECT_EQ(m_app.pixelAt(21, 32), Color4B(0, 0, 0, 255));

    // On but not animating: the blur radius is 0 and the lit copy lies exactly under the sprite.
    sprite->EnableGlow(true);
    m_app.step();
    EXPECT_EQ(m_app.pixelAt(21, 32), Color4B(0, 0, 0, 255));

    // Animated half-way (0.5 s): a halo outside the square, its colour the glow colour added to
    // the sprite's (red plus dark green); the square itself is unchanged.
    sprite->animate(true);
    m_app.step(30);
    EXPECT_NEAR(sprite->getAnimationValue(), 0.5f, 0.02f);
    EXPECT_TRUE(m_app.compareReference("glow-on", m_app.screenImage()));
    const Color4B halo = m_app.pixelAt(22, 32);
    EXPECT_GT(halo.r, 20) << "just left of the square";
    EXPECT_GT(halo.r, 2 * halo.g);
    EXPECT_EQ(halo.b, 0);
    EXPECT_EQ(m_app.pixelAt(32, 32), Color4B(0, 96, 0, 255));
    EXPECT_EQ(m_app.pixelAt(4, 4), Color4B(0, 0, 0, 255)) << "far from the sprite nothing shows";

    // A new colour lights the shape again.
    sprite->setGlowColor(engine::Color3B(0, 0, 255));
    m_app.step();
    const Color4B blue = m_app.pixelAt(22, 32);
    EXPECT_EQ(blue.r, 0);
    EXPECT_GT(blue.b, 2 * blue.g);
}

TEST_F(GlowSpriteGL, TheAnimationValuePulsesBetweenZeroAndOne) {
    CGlow* sprite = glow();
    ASSERT_NE(sprite, nullptr);
    m_app.step(10);
    EXPECT_EQ(sprite->getAnimationValue(), 0.f) << "still until animate(true)";
    sprite->animate(true);
    float highest = 0, lowest = 1;
    bool fell = false;
    float previous = sprite->getAnimationValue();
    for (int i = 0; i < 150; ++i) {  // 2.5 s: up, down and up again
        m_app.step();
        const float v = sprite->getAnimationValue();
        highest = std::max(highest, v);
        if (v < previous) fell = true;
        if (fell) lowest = std::min(lowest, v);
        previous = v;
    }
    EXPECT_TRUE(fell);
    EXPECT_GT(highest, 1.f);
    EXPECT_LT(highest, 1.05f);
    EXPECT_LT(lowest, 0.f);
    EXPECT_GT(lowest, -0.05f);
    sprite->animate(false);
    const float stopped = sprite->getAnimationValue();
    m_app.step(5);
    EXPECT_EQ(sprite->getAnimationValue(), stopped);
}

TEST_F(GlowSpriteGL, NoSpriteWithoutItsImageOrAWorkingShader) {
    EXPECT_EQ(CGlow::create("glow/missing.png"), nullptr);
    // A blur program that does not compile: creation fails and nothing is cached.
    const std::string folder = m_app.writableFolder() + "shader/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "efx_blur.fsh") << "void main() { nonsense; }\n";
    engine::ProgramCache::getInstance().clear();
    EXPECT_EQ(CGlow::create("glow/square.png"), nullptr);
    EXPECT_EQ(engine::ProgramCache::getInstance().get(CGlow::kBlurProgram), nullptr);
}

}  // namespace
