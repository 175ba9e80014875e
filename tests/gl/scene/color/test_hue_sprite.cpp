// Hue and saturation copies of sprites on the headless screen: the shifted colours against a
// reference image and known values, the copy upright both as a sprite and as a texture read
// from its first row, the keyed cache, and the adjusting sprite's amounts changed while shown.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/nodes/XFSprite.h"
#include "scene/color/ColorAdjustableSpr.h"
#include "scene/color/HSLSprGenerator.h"

using engine::Color4B;
using engine::HeadlessApp;

namespace {

const std::string kData = PETSALON_TEST_DATA "/hue/";

// 8 x 8: red, green / blue, half-transparent yellow quadrants, top row first.
const Color4B kQuadrants[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {128, 128, 0, 128}};

// A 96 x 32 screen and scene, the quadrant image written to "hue/quad.png" in the writable
// folder, and a generator of the test's own.
class HueSpriteGL : public GameFixture {
protected:
    HueSpriteGL() : m_app(options()) {}

    static HeadlessApp::Options options() {
        HeadlessApp::Options o;
        o.frame = engine::Size(96, 32);
        o.design = engine::Size(96, 32);
        o.withGL = true;
        o.referenceFolder = kData;
        return o;
    }

    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(m_app.hasGL());
        engine::Files::getInstance().addSearchPath(m_app.writableFolder(), true);
        const std::string folder = m_app.writableFolder() + "hue/";
        std::filesystem::create_directories(folder);
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const Color4B c = kQuadrants[(y < 4 ? 0 : 2) + (x < 4 ? 0 : 1)];
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(8, 8, rgba.data(), false));
        ASSERT_TRUE(image.saveToFile(folder + "quad.png", false));
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    void TearDown() override {
        m_generator.reset();
        GameFixture::TearDown();
    }

    HSLSprGenerator& generator() {
        if (!m_generator) m_generator = std::make_unique<HSLSprGenerator>();
        return *m_generator;
    }

    // Shows the sprite 32 x 32 with its centre at (x, 16).
    void show(XFSprite* sprite, float x) {
        sprite->setScale(4);
        sprite->setPosition(x, 16);
        m_scene->addChild(sprite);
    }

    // The quadrant colours of a 32 x 32 sprite shown at centre x, read at the quadrants' middles.
    std::vector<Color4B> quadrantsOnScreen(float x) {
        const int left = int(x) - 8, right = int(x) + 8;
        return {m_app.pixelAt(left, 8), m_app.pixelAt(right, 8), m_app.pixelAt(left, 24), m_app.pixelAt(right, 24)};
    }

    // The texture's pixels as stored, row 0 first.
    static std::vector<uint8_t> textureRows(engine::Texture* texture) {
        const int w = texture->pixelsWide(), h = texture->pixelsHigh();
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->name(), 0);
        std::vector<uint8_t> rgba(size_t(w) * h * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glDeleteFramebuffers(1, &fbo);
        return rgba;
    }

    HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
    std::unique_ptr<HSLSprGenerator> m_generator;
};

::testing::AssertionResult near(const Color4B& actual, const Color4B& expected, int tolerance = 1) {
    const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a};
    for (int v : d)
        if (std::abs(v) > tolerance)
            return ::testing::AssertionFailure()
                   << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
                   << ") instead of (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
                   << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(HueSpriteGL, ShiftedCopiesMatchTheirColours) {
    XFSprite* hue = generator().generateSprbyHS("hue/quad.png", 120, 0, 0);
    XFSprite* grey = generator().generateSprbyHS("hue/quad.png", 0, -100, 0);
    XFSprite* mixed = generator().generateSprbyHS("hue/quad.png", -138, 50, 0);
    ASSERT_TRUE(hue && grey && mixed);
    show(hue, 16);
    show(grey, 48);
    show(mixed, 80);
    m_app.step();

    // Hue +120 degrees: red becomes green, green blue, blue red.
    const std::vector<Color4B> shifted = quadrantsOnScreen(16);
    EXPECT_TRUE(near(shifted[0], {0, 255, 0, 255}));
    EXPECT_TRUE(near(shifted[1], {0, 0, 255, 255}));
    EXPECT_TRUE(near(shifted[2], {255, 0, 0, 255}));
    // Saturation -100: every primary becomes the grey of its lightness (0.5).
    const std::vector<Color4B> greys = quadrantsOnScreen(48);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(near(greys[i], {128, 128, 128, 255})) << "quadrant " << i;
    // The translucent quadrant keeps its alpha; the copy holds it premultiplied: the grey of
    // lightness 0.25 at alpha 128.
    const std::vector<uint8_t> rows = textureRows(grey->getTexture());
    const uint8_t* texel = &rows[(7 * 8 + 7) * 4];
    EXPECT_TRUE(near(Color4B(texel[0], texel[1], texel[2], texel[3]), {32, 32, 32, 128}));

    const auto result = m_app.compareReference("hue-copies", m_app.screenImage());
    EXPECT_TRUE(result) << result.message;
}

TEST_F(HueSpriteGL, CopyIsUprightAsASpriteAndAsATexture) {
    XFSprite* source = XFSprite::create("hue/quad.png");
    ASSERT_NE(source, nullptr);
    source->setScale(2, 3);
    source->setPosition(40, 5);
    source->setRotation(30);
    source->setAnchorPoint(engine::Vec2(0, 1));
    XFSprite* copy = generator().generateSprbyHS(source, 0, 0, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getScaleX(), 2);
    EXPECT_EQ(copy->getScaleY(), 3);
    EXPECT_EQ(copy->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(copy->getRotation(), 0);
    EXPECT_EQ(copy->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_FALSE(copy->isFlippedY());
    EXPECT_EQ(copy->getContentSize(), engine::Size(8, 8));

    // A skeleton slot reads texture row 0 as the image's top.
    const std::vector<uint8_t> rows = textureRows(copy->getTexture());
    const auto texel = [&](int x, int y) {
        const uint8_t* p = &rows[(size_t(y) * 8 + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(near(texel(0, 0), kQuadrants[0], 0)) << "top-left of the image in row 0";
    EXPECT_TRUE(near(texel(7, 0), kQuadrants[1], 0));
    EXPECT_TRUE(near(texel(0, 7), kQuadrants[2], 0));

    // As a sprite it shows the image as the file does.
    show(copy, 16);
    m_app.step();
    const std::vector<Color4B> seen = quadrantsOnScreen(16);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(near(seen[i], kQuadrants[i], 0)) << "quadrant " << i;
}

TEST_F(HueSpriteGL, KeyedCopiesAreMadeOnceAndHeldByTheCache) {
    HSLSprGenerator& gen = generator();
    EXPECT_EQ(Singleton<HSLSprGenerator>::ms_Singleton, &gen) << "the latest generator built";
    EXPECT_EQ(gen.getGeneratedSprByKey("dye"), nullptr);

    XFSprite* first = gen.generateSprbyHSInMap("hue/quad.png", "dye", 120, 0, 0);
    ASSERT_NE(first, nullptr);
    engine::WeakPtr<XFSprite> watch(first);
    m_app.step(2);  // the pool drains: only the cache holds it now
    ASSERT_FALSE(watch.expired());

    XFSprite* second = gen.generateSprbyHSInMap("hue/quad.png", "dye", 240, -100, 0);
    EXPECT_EQ(second, first) << "a hit, whatever amounts are asked for";
    XFSprite* fromSprite = gen.generateSprbyHSInMap(XFSprite::create("hue/quad.png"), "dye", 0, 0, 0);
    EXPECT_EQ(fromSprite, first);
    EXPECT_EQ(gen.getGeneratedSprByKey("dye"), first);
    show(second, 16);
    m_app.step();
    EXPECT_TRUE(near(quadrantsOnScreen(16)[0], {0, 255, 0, 255})) << "the first amounts stay";

    // A copy that cannot be made is not cached.
    EXPECT_EQ(gen.generateSprbyHSInMap("hue/missing.png", "gone", 0, 0, 0), nullptr);
    EXPECT_EQ(gen.getGeneratedSprByKey("gone"), nullptr);

    // The cache gives its sprites back when the generator goes.
    second->removeFromParent();
    m_generator.reset();
    EXPECT_EQ(Singleton<HSLSprGenerator>::ms_Singleton, nullptr);
    EXPECT_TRUE(watch.expired());
}

TEST_F(HueSpriteGL, SourcesThatCannotBeCopiedGiveNull) {
    HSLSprGenerator& gen = generator();
    EXPECT_EQ(gen.createSprbyHS(nullptr, 10, 0, 0), nullptr);
    EXPECT_EQ(gen.createSprbyHS(engine::Sprite::create(), 10, 0, 0), nullptr) << "no texture";
    XFSprite* empty = XFSprite::create("hue/quad.png");
    ASSERT_NE(empty, nullptr);
    empty->setTextureRect(engine::Rect(0, 0, 0, 0));
    EXPECT_EQ(gen.createSprbyHS(empty, 10, 0, 0), nullptr) << "empty content size";
    EXPECT_EQ(gen.generateSprbyHS("hue/missing.png", 10, 0, 0), nullptr);
}

TEST_F(HueSpriteGL, AdjustingSpriteTakesNewAmountsWhileShown) {
    ColorAdjustableSpr* sprite = ColorAdjustableSpr::create("hue/quad.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getHue(), 0);
    EXPECT_NE(engine::ProgramCache::getInstance().get(ColorAdjustableSpr::kShaderName), nullptr);
    EXPECT_EQ(sprite->getProgramState()->program(),
              engine::ProgramCache::getInstance().get(ColorAdjustableSpr::kShaderName));
    sprite->setScale(4);
    sprite->setPosition(16, 16);
    m_scene->addChild(sprite);
    m_app.step();
    EXPECT_TRUE(near(quadrantsOnScreen(16)[0], kQuadrants[0])) << "amounts 0 leave the image";

    sprite->setHue(240);
    sprite->setSat(-50);
    sprite->setL(0);
    EXPECT_EQ(sprite->getHue(), 240);
    EXPECT_EQ(sprite->getSat(), -50);
    m_app.step();
    // Red at hue 240 is blue; half the saturation around lightness 0.5: (0.25, 0.25, 0.75).
    EXPECT_TRUE(near(quadrantsOnScreen(16)[0], {64, 64, 191, 255}));
}
