// The eye-follow layer over the stepped clock, and the sounds of particle files and of
// GameUtils::playSound through the game's sound controller on the virtual audio backend.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/Touch.h"
#include "framework/nodes/XFSprite.h"
#include "framework/touch/XFTouchEvent.h"
#include "scene/utils/GameUtils.h"
#include "scene/hints/ParticleSystemQuadEx.h"
#include "scene/base/PrincessBulk.h"
#include "services/Common.h"
#include "unit/framework/touch/FrameworkFixture.h"
#include "unit/services/AudioControllerFixture.h"

using engine::Vec2;

namespace {

// Builds the face for the eye tests. Pupil positions are local to the face layer while touches are
// given in world coordinates, so the first pupil rests at world (150, 150) and the second at (180,
// 150).
class PrincessBulkTest : public FrameworkFixture {
protected:
    // Two pupils resting at (50, 50) and (80, 50) in a layer whose origin is at world (100, 100).
    void SetUp() override {
        // The base set-up runs first, because the lines below build on its layerAt and m_scene.
        FrameworkFixture::SetUp();
        m_face = layerAt({100, 100});
        for (float x : {50.0f, 80.0f}) {
            XFSprite* pupil = XFSprite::create();
            pupil->setPosition(Vec2(x, 50));
            // Saved after the position is set, so that this point becomes the rest position which
            // offsets are measured from and the pupil returns to.
            pupil->saveCurrentPosition();
            m_face->addChild(pupil);
            m_pupils.push_back(pupil);
        }
        m_bulk = PrincessBulk::create();
        m_scene->addChild(m_bulk);
    }

    // The event carries only a raw pointer, so m_touch keeps the touch alive. The next call
    // replaces that touch, so an earlier event must not be used after it.
    XFTouchEvent touchAt(const Vec2& world) {
        m_touch = engine::RefPtr<engine::Touch>(new engine::Touch(1, world));
        // Drops the reference that came with new, leaving m_touch as the owner.
        m_touch->release();
        XFTouchEvent event;
        event.touch = m_touch.get();
        return event;
    }

    XFLayer* m_face = nullptr;
    PrincessBulk* m_bulk = nullptr;
    // Left to right: index 0 rests at x = 50, index 1 at x = 80.
    std::vector<XFSprite*> m_pupils;
    engine::RefPtr<engine::Touch> m_touch;
};

TEST_F(PrincessBulkTest, TargetsGrowWithTheFingerDistanceUpToTheLargestOffset) {
    // The null second pupil is skipped rather than counted. The largest offset is 10.
    m_bulk->setEyeSprite(m_pupils[0], nullptr, 10);
    ASSERT_EQ(m_bulk->getPupilCount(), 1u);
    struct Case {
        Vec2 world;
        Vec2 target;
    };
    // The target is the rest position plus min(distance / 300, 1) x 10 toward the finger. For a
    // touch at (300, 150) that is 150 / 300 x 10 = 5, giving x = 55.
    const Case cases[] = {
        {{150, 150}, {50, 50}},   // on the rest position
        {{300, 150}, {55, 50}},   // 150 away: half the offset
        {{150, 450}, {50, 60}},   // 300 away: the whole offset
        {{150, -450}, {50, 40}},  // 600 away: still the whole offset
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        XFTouchEvent event = touchAt(c.world);
        m_bulk->setEyeBonePosition(&event);
        EXPECT_NEAR(m_bulk->getTarget(0).x, c.target.x, 1e-4) << i;
        EXPECT_NEAR(m_bulk->getTarget(0).y, c.target.y, 1e-4) << i;
    }
    // A diagonal 141.4 away: offset 141.4 / 300 x 10 along the diagonal.
    XFTouchEvent event = touchAt({250, 250});
    m_bulk->setEyeBonePosition(&event);
    // The offset is about 4.71 along the diagonal; dividing by the square root of 2 gives about
    // 3.33 on each axis.
    const float along = 141.42136f / 300 * 10 / 1.4142136f;
    EXPECT_NEAR(m_bulk->getTarget(0).x, 50 + along, 1e-3);
    EXPECT_NEAR(m_bulk->getTarget(0).y, 50 + along, 1e-3);

    // Aiming without following moves nothing.
    m_app.step(3);
    EXPECT_EQ(m_pupils[0]->getPosition(), Vec2(50, 50));
    EXPECT_FALSE(m_bulk->isFollowing());
}

TEST_F(PrincessBulkTest, PupilsEaseTowardTheFingerAndBackHome) {
    m_bulk->setEyeSprite(m_pupils[0], m_pupils[1], 10);
    // The touch is 500 above the first pupil, beyond the 300 limit, so its target is y = 60. The
    // second pupil sees it slightly to the left, so below only its distance from rest is checked.
    XFTouchEvent event = touchAt({150, 650});  // far above both pupils
    m_bulk->setEyeFollowPos(&event);
    EXPECT_TRUE(m_bulk->isFollowing());
    m_app.step();
    // Each step covers a tenth of the remaining way: 50 + 10 x 0.1 = 51, then 51 + 9 x 0.1 = 51.9.
    EXPECT_NEAR(m_pupils[0]->getPosition().y, 51, 1e-3);
    m_app.step();
    EXPECT_NEAR(m_pupils[0]->getPosition().y, 51.9f, 1e-3);
    m_app.step(100);
    EXPECT_NEAR(m_pupils[0]->getPosition().y, 60, 1e-2) << "never past the largest offset";
    EXPECT_LE(m_pupils[1]->getPosition().distance(Vec2(80, 50)), 10.0f + 1e-4);

    m_bulk->endEyeFollow();
    // Ending the follow only turns the pupils back to rest; the updates must go on until they get
    // there, easing by the same tenth per step.
    EXPECT_TRUE(m_bulk->isFollowing());
    const float before = m_pupils[0]->getPosition().y;
    m_app.step();
    EXPECT_NEAR(m_pupils[0]->getPosition().y, before - (before - 50) * 0.1f, 1e-3);
    m_app.step(200);
    EXPECT_NEAR(m_pupils[0]->getPosition().y, 50, 1e-3);
    EXPECT_NEAR(m_pupils[1]->getPosition().x, 80, 1e-3);

    // No pupils: the update has nothing to move.
    m_bulk->setEyeSprite(nullptr, nullptr, 5);
    EXPECT_EQ(m_bulk->getPupilCount(), 0u);
    m_bulk->setEyeFollowPos(&event);
    m_app.step(2);
    m_bulk->setEyeFollowPos(nullptr);
}

using ParticleSoundTest = AudioControllerTest;

// The key is "Effect:" plus the text between the last slash and the last dot. A dot in a folder
// name does not count, and a path without a slash or without a dot gives an empty key.
TEST_F(ParticleSoundTest, EffectKeyComesFromTheFileBaseName) {
    const std::pair<const char*, const char*> cases[] = {
        {"particles/step04.plist", "Effect:step04"},
        {"a/b.c/bling.plist", "Effect:bling"},
        {"particles/archive.tar.plist", "Effect:archive.tar"},
        {"step04.plist", ""},
        {"particles/step04", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ParticleSystemQuadEx::effectKeyForFile(c.first), c.second) << c.first;

    EXPECT_GT(ready(ParticleSystemQuadEx::playSoundEffect("particles/step04.plist")), 0);
    EXPECT_TRUE(Common::sound.isPlaying("Effect:step04"));
    // "Effect:flashing" has no row: silent.
    EXPECT_EQ(ParticleSystemQuadEx::playSoundEffect("particles/flashing.plist"), -1);
    // The refused play must not leave a record behind for the unknown key.
    EXPECT_EQ(Common::sound.findConParam("Effect:flashing"), nullptr);
    // Common::sound is shared, so the test stops what it started.
    Common::sound.stop("Effect:step04");
}

// The effect id tells whether a sound was started again: it stays the same while the key is
// playing and changes once the key has been stopped and played anew.
TEST_F(ParticleSoundTest, PlaySoundLeavesAPlayingKeyAlone) {
    const std::string key = "Common:itemGrab";
    GameUtils::playSound(key);
    const ConParam* record = Common::sound.findConParam(key);
    ASSERT_NE(record, nullptr);
    const int first = ready(record->effectId);
    ASSERT_GT(first, 0);
    GameUtils::playSound(key);
    // The record is looked up again after each call instead of relying on the earlier pointer.
    EXPECT_EQ(Common::sound.findConParam(key)->effectId, first) << "still playing: not started again";
    Common::sound.stop(key);
    GameUtils::playSound(key);
    EXPECT_NE(Common::sound.findConParam(key)->effectId, first);
    Common::sound.stop(key);
}

}  // namespace
