// Game utilities and hints that draw: node images and the bubble grid read from them, the hint
// arrow's animations over the stepped clock, and particles that play their effect sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "scene/hints/ParticleSystemQuadEx.h"
#include "scene/hints/TipArrowSprite.h"
#include "scene/utils/GameUtils.h"
#include "services/Common.h"
#include "services/ConfigDataTemplate.h"
#include "services/SoundTemplate.h"

using engine::HeadlessApp;
using engine::Vec2;

namespace {

// Seconds per step, so 20 steps make one second; the step counts below are chosen to land inside
// or just past a phase of an animation.
constexpr double kDt = 0.05;

// An 8 x 8 image in quadrants, top row first: top-left alpha 255, top-right 40, bottom-left 30,
// bottom-right 255 (alpha 50 or less counts as transparent).
const uint8_t kAlpha[4] = {255, 40, 30, 255};

// Each test gets a GL app, a virtual audio backend, the quadrant picture on disk and a running
// scene, so actions and particles advance with m_app.step.
class GameUtilsGL : public GameFixture {
protected:
    GameUtilsGL() : m_app(options()) {}

    static HeadlessApp::Options options() {
        HeadlessApp::Options o;
        // Frame and design size are equal, so one scene unit is one pixel and node sizes can be
        // compared with image sizes directly.
        o.frame = engine::Size(320, 240);
        o.design = engine::Size(320, 240);
        o.withGL = true;
        return o;
    }

    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(m_app.hasGL());
        // The audio engine is shut down before its backend is replaced, so that the sounds of
        // these tests run on the virtual one.
        engine::AudioEngine::end();
        ASSERT_TRUE(engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>()));
        // With the writable folder as a search path, the sprite can be created by the relative
        // name gameutils/quads.png.
        engine::Files::getInstance().addSearchPath(m_app.writableFolder(), true);
        std::filesystem::create_directories(m_app.writableFolder() + "gameutils/");
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // The row half picks 0 or 2 and the column half adds 0 or 1: x = 5, y = 2 gives
                // index 1, the top-right alpha of 40.
                const uint8_t a = kAlpha[(y < 4 ? 0 : 2) + (x < 4 ? 0 : 1)];
                rgba.insert(rgba.end(), {200, 100, 50, a});
            }
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(8, 8, rgba.data(), false));
        ASSERT_TRUE(image.saveToFile(m_app.writableFolder() + "gameutils/quads.png", false));
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
};

TEST_F(GameUtilsGL, NodeImageAndBubbleGridFollowTheDrawnAlpha) {
    XFSprite* mask = XFSprite::create("gameutils/quads.png");
    ASSERT_NE(mask, nullptr);
    mask->setScale(4);
    mask->setPosition(Vec2(100, 80));
    mask->setOpacity(90);
    m_scene->addChild(mask);

    // Eight pixels at a scale of 4 give the 32 x 32 image.
    engine::RefPtr<engine::Image> image = GameUtils::createImageFromNode(mask, Vec2(4, 4));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 32);
    EXPECT_EQ(image->height(), 32);
    EXPECT_EQ(mask->getPosition(), Vec2(100, 80)) << "position, scale and anchor are put back";
    EXPECT_EQ(mask->getScaleX(), 4);
    EXPECT_EQ(mask->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // y counts from the bottom here: (28, 28) lies in the quadrant with alpha 40, which is under
    // the limit of 50.
    Vec2 topRight(28, 28);
    EXPECT_EQ(GameUtils::isTransparentPoint(image.get(), topRight, 50), 1);

    // Cells row by row from the bottom: bottom-left (30) and top-right (40) are transparent.
    for (bool visibleAfter : {false, true}) {
        // The old contents must be replaced, not appended to. In the result -1 marks a transparent
        // cell and 0 a drawn one.
        std::vector<int> grid = {7, 7, 7};
        // The first pass leaves the mask hidden, so the second also proves that a hidden mask can
        // be read. The opacity of 90 set above is not restored; it ends at 255.
        GameUtils::initBubble(mask, 2, 2, grid, visibleAfter);
        EXPECT_EQ(grid, (std::vector<int>{-1, 0, 0, -1}));
        EXPECT_EQ(mask->isVisible(), visibleAfter);
        EXPECT_EQ(mask->getOpacity(), 255);
    }
    // A finer grid keeps the same quadrants.
    std::vector<int> grid;
    // Four columns and two rows: each quadrant is now two cells wide, so every value of the 2 x 2
    // grid appears twice in a row.
    GameUtils::initBubble(mask, 4, 2, grid, true);
    EXPECT_EQ(grid, (std::vector<int>{-1, -1, 0, 0, 0, 0, -1, -1}));

    // A node without a pixel gives no image (and no GL error).
    engine::Node* empty = engine::Node::create();
    m_scene->addChild(empty);
    // The node has no size, so the result is a null reference that callers have to check.
    EXPECT_FALSE(GameUtils::createImageFromNode(empty, Vec2(1, 1)));
}

TEST_F(GameUtilsGL, ArrowPulseResetsTheRotationAndStopRestoresTheRest) {
    // A null image name selects the default picture; 30 is the resting rotation and 2 the resting
    // scale that the animations work from.
    TipArrowSprite* arrow = TipArrowSprite::create(nullptr, Vec2(100, 100), 30, 2);
    ASSERT_NE(arrow, nullptr);
    m_scene->addChild(arrow);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(arrow->getOpacity(), 0);
    EXPECT_EQ(arrow->getSpriteFileName(), TipArrowSprite::kDefaultImage);

    arrow->playTipAni(kTQAniArrowPulse, false, 0, 3, 1);
    // The rotation is cleared by the call itself, before any step has run.
    EXPECT_EQ(arrow->getRotation(), 0);
    // 7 * 0.05 = 0.35 s is the end of the first upward stroke, where the scale peaks at 2 * 1.1 =
    // 2.2.
    m_app.step(7, kDt);  // fade in 0.15 s, then 0.2 s up
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_NEAR(arrow->getScaleX(), 2.2f, 0.05f);
    // 31 steps in total make 1.55 s, just past the end of the animation.
    m_app.step(24, kDt);  // three pulses and the fade out: 1.5 s in all
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(arrow->getScaleX(), 2, 1e-4);

    arrow->stopTipAni();
    EXPECT_EQ(arrow->getRotation(), 30);
    EXPECT_EQ(arrow->getPosition(), Vec2(100, 100));
}

TEST_F(GameUtilsGL, ArrowHintWaitsThenRepeatsAfterEachPause) {
    TipArrowSprite* arrow = TipArrowSprite::create(nullptr, Vec2(100, 100), 0, 1);
    ASSERT_NE(arrow, nullptr);
    m_scene->addChild(arrow);
    // The numbers 2 and 3 are the first wait and the pause between cycles, in seconds.
    arrow->playTipAni(kTQAniArrowNudge, true, 2, 3, 1);
    // 38 steps are 1.9 s, just short of the wait; the next 6 reach 2.2 s, inside the first cycle.
    m_app.step(38, kDt);
    EXPECT_FALSE(arrow->isVisible()) << "waits its first 2 s";
    m_app.step(6, kDt);
    EXPECT_TRUE(arrow->isVisible());
    m_app.step(40, kDt);  // 4.2 s: the 1.5 s cycle is over, the 3 s pause runs
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(arrow->getPosition(), Vec2(100, 100)) << "the nudges end where they began";
    // The first cycle runs from 2 to 3.5 s and the pause lasts until 6.5 s, so the arrow is
    // showing again at 6.7 s.
    m_app.step(50, kDt);  // 6.7 s: the next cycle
    EXPECT_TRUE(arrow->isVisible());
    // Stopping in mid-cycle must hide the arrow and also drop the repeating action, or the hint
    // would come back later.
    arrow->stopTipAni();
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 0u);

    // The turn goes the other way on a flipped arrow.
    for (bool flipped : {false, true}) {
        arrow->setFlippedX(flipped);
        arrow->playTipAni(kTQAniArrowTurn, false, 0, 3, 1);
        m_app.step(19, kDt);  // 0.95 of the 1 s turn; then it turns back at once
        // The full turn is 45 degrees, so after 0.95 s it stands at 0.95 * 45 = 42.75, negative
        // when flipped. Three more steps bring it to 1.1 s, past the turn back.
        EXPECT_NEAR(arrow->getRotation(), flipped ? -42.75f : 42.75f, 1.0f) << flipped;
        m_app.step(3, kDt);
        EXPECT_NEAR(arrow->getRotation(), 0, 1e-3);
        arrow->stopTipAni();
    }

    // The sign passed in does not matter: the distance is kept as a negative value.
    for (float d : {40.0f, -40.0f}) {
        arrow->resetMoveDistance(d);
        EXPECT_EQ(arrow->getmoveDistance(), -40);
    }
}

TEST_F(GameUtilsGL, ParticlesPlayTheirEffectAndRemoveThemselves) {
    ParticleSystemQuadEx* quiet = ParticleSystemQuadEx::create("particles/step04.plist", false);
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(Common::sound.isPlaying("Effect:step04"));
    // A missing particle file yields null even when the sound is asked for.
    EXPECT_EQ(ParticleSystemQuadEx::create("particles/missing.plist", true), nullptr);

    XFLayer* board = XFLayer::create();
    // The board's scale of 2 is cancelled by a particle scale of 0.5, so the particle is drawn at
    // its own size.
    board->setScale(2);
    m_scene->addChild(board);
    engine::Node* tool = engine::Node::create();
    tool->setPosition(Vec2(30, 40));
    board->addChild(tool);
    ParticleSystemQuadEx* particle = GameUtils::playParticle(tool, "particles/step04.plist", Vec2(5, -5), 7, true);
    ASSERT_NE(particle, nullptr);
    EXPECT_TRUE(Common::sound.isPlaying("Effect:step04"));
    EXPECT_NE(Common::sound.findConParam("narrator:girl"), nullptr);
    // The particle joins the tool's parent, not the tool, so its position is the tool's plus the
    // offset: (30 + 5, 40 - 5) = (35, 35).
    EXPECT_EQ(particle->getParent(), board);
    EXPECT_EQ(particle->getLocalZOrder(), 7);
    EXPECT_EQ(particle->getPosition(), Vec2(35, 35));
    EXPECT_FLOAT_EQ(particle->getScaleX(), 0.5f);
    // A particle system with an endless duration would not remove itself, and the wait below would
    // run out.
    ASSERT_GT(particle->getDuration(), 0);
    // This reference keeps the particle alive after its parent lets go of it; otherwise the
    // condition would read a deleted object.
    engine::RefPtr<ParticleSystemQuadEx> watched(particle);
    EXPECT_TRUE(m_app.runUntil([&] { return watched->getParent() == nullptr; }, 2000));

    // By child name: the first call adds it, the second only moves it.
    GameUtils::onPlayParticle2(board, "step04", Vec2(10, 10), "stars", 3, 1.5f);
    engine::Node* stars = board->getChildByName("stars");
    ASSERT_NE(stars, nullptr);
    GameUtils::onPlayParticle2(board, "step04", Vec2(60, 10), "stars", 3, 1.5f);
    EXPECT_EQ(board->getChildByName("stars"), stars);
    EXPECT_EQ(stars->getPosition(), Vec2(60, 10));
    // Here the scale is taken as given and not divided by the board's scale, unlike in
    // playParticle.
    EXPECT_FLOAT_EQ(stars->getScaleX(), 1.5f);
    GameUtils::removeParticle(board, "stars");
    EXPECT_EQ(board->getChildByName("stars"), nullptr);
    // The sound object is shared and outlives the test, so effects still playing would carry over
    // into the next one.
    Common::sound.stopAllSounds();
}

}  // namespace
