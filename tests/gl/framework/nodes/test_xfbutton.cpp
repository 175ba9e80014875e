// The framework button on the headless screen: click wobble, press squash and bounce, idle and
// jump animations, click sounds (and silence while effects are muted), titles.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/GLThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/nodes/XFButton.h"

using engine::AudioEngine;
using engine::HeadlessApp;
using engine::Node;
using engine::Vec2;

namespace {

// Records the voices the audio engine starts, with their gains.
class CountingBackend : public engine::VirtualAudioBackend {
public:
    // Notes the id and gain before handing the call on, so a voice is listed even if the base
    // class refuses it. The answer is the base class's own.
    bool startVoice(int id, const std::shared_ptr<engine::AudioClip>& clip, bool loop, float gain) override {
        started.emplace_back(id, gain);
        return VirtualAudioBackend::startVoice(id, clip, loop, gain);
    }
    std::vector<std::pair<int, float>> started;
};

// Gives each test a fresh app, scene and click count, and a recording backend for the sound. Tests
// make buttons through button(), tap their shared centre and step frames to move the animations
// on; 60 frames are one second.
class XFButtonGL : public GameFixture {
protected:
    XFButtonGL() : m_app(options()) {}

    static HeadlessApp::Options options() {
        HeadlessApp::Options o;
        o.frame = engine::Size(400, 400);
        o.design = engine::Size(400, 400);
        o.withGL = true;
        return o;
    }

    void SetUp() override {
        GameFixture::SetUp();
        // Ended before the swap, so the recording backend is in place before the first sound of
        // the test.
        AudioEngine::end();
        auto backend = std::make_unique<CountingBackend>();
        // Taken before the move, which leaves `backend` empty. Ownership goes to the engine;
        // m_backend only looks at the object and must not delete it.
        m_backend = backend.get();
        ASSERT_TRUE(AudioEngine::setBackend(std::move(backend)));
        XFUtils::addEffect("click", "sound/000.mp3");
        XFUtils::addEffect("marker", "sound/001.mp3");
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    void TearDown() override {
        AudioEngine::end();
        GameFixture::TearDown();
    }

    // A 100 x 100 button without image, centred at (200, 200), on screen.
    XFButton* button(int clickAni, int normalAni = 0) {
        XFButton* b = XFButton::create();
        b->setContentSize(engine::Size(100, 100));
        b->setPosition(200, 200);
        b->setClickAniType(clickAni);
        b->setNormalAniType(normalAni);
        // The buttons of a test share one counter, so `clicks` goes on counting when a button is
        // replaced.
        b->setOnClick([this](Node*, XFTouchEvent*) { ++clicks; });
        m_scene->addChild(b);
        return b;
    }

    void tap(const Vec2& p) {
        m_app.touchDown(1, p);
        m_app.touchUp(1);
    }

    // Plays the marker sound and waits until it has started, so every sound asked for before it
    // has started too. Answers the gains of the voices started before the marker, and forgets them.
    std::vector<float> soundsBeforeMarker() {
        // The marker is recognised by its id, not its gain, so this also works with muted effects,
        // when the marker itself starts with gain 0.
        const int marker = XFUtils::playEffect("marker");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto markerStarted = [&] {
            for (const auto& v : m_backend->started) {
                if (v.first == marker) return true;
            }
            return false;
        };
        // No frame is stepped here, so the loop runs the posted functions itself. After ten
        // seconds it gives up: the EXPECT below fails, and the gains noted so far are still
        // returned.
        while (!markerStarted() && std::chrono::steady_clock::now() < deadline) {
            engine::runPostedFunctions();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(markerStarted());
        std::vector<float> gains;
        for (const auto& v : m_backend->started) {
            if (v.first != marker) gains.push_back(v.second);
        }
        // Emptied so that the next call does not count these sounds again.
        m_backend->started.clear();
        return gains;
    }

    HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
    CountingBackend* m_backend = nullptr;
    int clicks = 0;
};

// Time is counted in frames: 6 + 24 = 30 frames are 0.5 s, inside the wobble. The 12 after them
// make 42, or 0.7 s, which is past its end, so the scale is back at 1 and the third tap counts.
TEST_F(XFButtonGL, ClickWobbleDropsAClickDuringIt) {
    XFButton* b = button(XFButton::kClickAniScale);
    b->setClickSoundName("click");
    tap({200, 200});
    EXPECT_EQ(clicks, 1);
    m_app.step(6);
    EXPECT_GT(b->getScaleX(), 1.0f) << "wobbling";
    m_app.step(24);  // 0.5 s: still inside the 0.6 s wobble
    m_app.advanceClock(1000);
    tap({200, 200});
    EXPECT_EQ(clicks, 1) << "dropped: no click, no sound";
    m_app.step(12);
    EXPECT_EQ(b->getScaleX(), 1.0f);
    tap({200, 200});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(soundsBeforeMarker().size(), 2u);
}

// The button covers 150 to 250 in x, so 320 is outside and 210 inside. Coming back squashes it
// again, yet the click stays cancelled until the finger is lifted.
TEST_F(XFButtonGL, PressSquashesAndLeavingBounces) {
    XFButton* b = button(XFButton::kClickAniPress);
    EXPECT_TRUE(b->isMoveAble());
    m_app.touchDown(1, {200, 200});
    EXPECT_TRUE(b->isPressed());
    m_app.step(7);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.8f);

    m_app.touchMove(1, {320, 200});  // off the button
    EXPECT_FALSE(b->isPressed());
    EXPECT_NE(b->getActionByTag(XFButton::kTagBounce), nullptr) << "the bounce starts at once";
    EXPECT_EQ(b->getPosition(), Vec2(200, 200)) << "a button never moves";
    // 40 frames, about 0.67 s, are enough for the bounce to end at the plain scale.
    m_app.step(40);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);

    m_app.touchMove(1, {210, 200});  // back on: squashed again
    EXPECT_TRUE(b->isPressed());
    EXPECT_NE(b->getActionByTag(XFButton::kTagPress), nullptr);
    m_app.touchUp(1);
    EXPECT_EQ(clicks, 0) << "leaving by 15 points cancelled the click";
    EXPECT_NE(b->getActionByTag(XFButton::kTagBounce), nullptr) << "release bounce";
    m_app.step(40);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);

    // A new touch starts afresh; the cancelled one before it has no effect on this click.
    tap({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(XFButtonGL, IdleAnimationsAndJump) {
    XFButton* pulse = button(0, XFButton::kNormalAniPulse);
    XFButton* squash = button(0, XFButton::kNormalAniSquash);
    XFButton* wobble = button(0, XFButton::kNormalAniWobble);
    // button() has already added it to the running scene, so this scale comes after the enter. A
    // target relative to the present scale would give 1.9 in x instead of 0.95.
    squash->setScale(2);  // saved at enter: the idle targets stay relative to 1
    m_app.step(60);
    EXPECT_NEAR(pulse->getScaleX(), 0.8f, 1e-4);
    EXPECT_NEAR(squash->getScaleX(), 0.95f, 1e-4);
    EXPECT_NEAR(squash->getScaleY(), 1.0f, 1e-4);
    EXPECT_EQ(wobble->getScaleX(), 1.0f) << "waits 5 s first";
    // 60 + 246 = 306 frames, or 5.1 s since the start: the wobble has just begun after its wait.
    m_app.step(60 * 4 + 6);
    EXPECT_GT(wobble->getScaleX(), 1.0f);

    pulse->setNormalAniType(XFButton::kNormalAniNone);
    EXPECT_EQ(pulse->getActionByTag(XFButton::kTagIdle), nullptr);
    pulse->playJumpAni();
    // Read before the next frame, so the check below measures the rise over the following 18
    // frames, 0.3 s.
    const float y = pulse->getPositionY();
    m_app.step(18);
    EXPECT_NEAR(pulse->getPositionY(), y + 5, 1e-3);
    EXPECT_NE(pulse->getActionByTag(XFButton::kTagJump), nullptr);
}

TEST_F(XFButtonGL, ClickSoundsAndMutedEffects) {
    button(XFButton::kClickAniNone);  // the default sound is empty
    tap({200, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(soundsBeforeMarker().empty());

    // The next button takes the same place; with the old one left there, both would lie under the
    // tap.
    m_scene->removeAllChildren();
    XFButton* b = button(XFButton::kClickAniNone);
    b->setClickSoundName("click");
    XFUtils::setIsEffectMute(true);
    m_app.advanceClock(1000);
    tap({200, 200});
    EXPECT_EQ(clicks, 2);
    // One entry of gain 0, not an empty list: a muted sound still starts a voice, unlike a button
    // without a sound name.
    EXPECT_EQ(soundsBeforeMarker(), std::vector<float>{0.0f}) << "muted effects play silently";

    // The switch is saved: after a restart of the sound state the button is still silent.
    XFUtils::resetState();
    EXPECT_TRUE(XFUtils::getIsEffectMute());
    // Both names are registered again after the reset, before the tap and the marker use them.
    XFUtils::addEffect("click", "sound/000.mp3");
    XFUtils::addEffect("marker", "sound/001.mp3");
    m_app.advanceClock(1000);
    tap({200, 200});
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(soundsBeforeMarker(), std::vector<float>{0.0f});
    XFUtils::setIsEffectMute(false);
    m_app.advanceClock(1000);
    tap({200, 200});
    EXPECT_EQ(soundsBeforeMarker(), std::vector<float>{1.0f});
}

TEST_F(XFButtonGL, Titles) {
    XFButton* b = button(0);
    // An empty title still makes the label but hides it. The next one-argument setTitle fills and
    // shows that same label.
    b->setTitle("");
    ASSERT_NE(b->getTitleControl(), nullptr);
    EXPECT_FALSE(b->getTitleControl()->isVisible());
    b->setTitle("Go");
    engine::Label* label = b->getTitleControl();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "Go");
    EXPECT_EQ(label->getPosition(), Vec2(50, 50));
    b->setTitle("Other", engine::Label::systemFontFile(), 30, engine::Color3B::RED);
    EXPECT_EQ(b->getTitleControl(), label);
    EXPECT_EQ(label->getString(), "Go") << "a label already exists: nothing changes";
    b->setTitleFontSize(40);
    EXPECT_EQ(label->getSystemFontSize(), 40);

    XFButton* fromFont = button(0);
    // With no label yet, the four-argument form makes one from the given font file, text included.
    fromFont->setTitle("Hi", engine::Label::systemFontFile(), 30, engine::Color3B::RED);
    ASSERT_NE(fromFont->getTitleControl(), nullptr);
    EXPECT_EQ(fromFont->getTitleControl()->getString(), "Hi");
    // The size of this label is read from its font config, where the fraction is cut off: 20.7
    // gives 20, not 21.
    fromFont->setTitleFontSize(20.7f);
    EXPECT_EQ(fromFont->getTitleControl()->getFontConfig().fontSize, 20.0f);
}

}  // namespace
