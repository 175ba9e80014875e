// The joystick: direction and velocity at the centre, inside, on the rim and beyond it; touches
// beyond the radius refused; the thumb gliding home; follow-touch mode; and the sprites it hides.
#include <gtest/gtest.h>

#include "framework/nodes/XFSprite.h"
#include "gl/spare/SpareTestSupport.h"
#include "spare/Joystick.h"

using engine::Vec2;

namespace {

class JoystickTest : public sparetest::SpareGL {
protected:
    Joystick* makeStick(bool follow) {
        XFSprite* thumb = XFSprite::create("game/spare/joystick_thumb.png");
        XFSprite* base = XFSprite::create("game/spare/joystick_base.png");
        Joystick* stick = Joystick::create(kCentre, 100, thumb, base, follow);
        EXPECT_NE(stick, nullptr);
        if (stick) m_scene->addChild(stick);
        m_app.step();
        return stick;
    }
    const Vec2 kCentre{400, 300};
};

TEST_F(JoystickTest, DirectionAndVelocityFromTheCentreToBeyondTheRim) {
    Joystick* stick = makeStick(false);
    ASSERT_TRUE(stick);
    EXPECT_TRUE(stick->isActive());
    EXPECT_FALSE(stick->getThumb()->isVisible());
    EXPECT_FALSE(stick->getBase()->isVisible());
    // At rest: no speed and a zero direction.
    EXPECT_FLOAT_EQ(stick->getVelocity(), 0);
    EXPECT_EQ(stick->getDirection(), Vec2(0, 0));

    struct Case {
        Vec2 drag;    // from the centre
        Vec2 target;  // expected thumb target
        float velocity;
    };
    const Case cases[] = {
        {Vec2(0, 0), Vec2(400, 300), 0},       {Vec2(60, 0), Vec2(460, 300), 60},
        {Vec2(0, -100), Vec2(400, 200), 100},   // on the rim
        {Vec2(300, 400), Vec2(460, 380), 100},  // beyond it: on the circle, in the drag's direction
        {Vec2(-500, 0), Vec2(300, 300), 100},
    };
    for (const Case& c : cases) {
        int moves = 0;
        stick->setJoyMoveFunc([&](XFTouchEvent*) { ++moves; });
        m_app.touchDown(1, kCentre);
        m_app.step();
        // In steps, as a finger would.
        for (int i = 1; i <= 4; ++i) m_app.touchMove(1, kCentre + c.drag * (i / 4.0f));
        m_app.step();
        EXPECT_NEAR(stick->getThumbTarget().x, c.target.x, 0.01f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(stick->getThumbTarget().y, c.target.y, 0.01f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(stick->getVelocity(), c.velocity, 0.01f);
        if (c.velocity > 0) {
            // From the thumb towards the centre: opposite to the drag.
            const Vec2 d = stick->getDirection();
            EXPECT_NEAR(d.length(), 1.0f, 1e-5f);
            EXPECT_LT(d.dot(c.drag), 0.0f);
        }
        if (c.drag != Vec2(0, 0)) {
            EXPECT_GT(moves, 0);
        }
        m_app.touchUp(1);
        m_app.step();
        EXPECT_EQ(stick->getThumbTarget(), kCentre);
    }
}

TEST_F(JoystickTest, TouchBeyondTheRadiusIsRefusedAndTheThumbGlidesHome) {
    Joystick* stick = makeStick(false);
    ASSERT_TRUE(stick);
    int accepted = 0;
    stick->setJoyTouchAbleFunc([&](XFTouchEvent*) { return ++accepted > 0; });
    m_app.touchDown(1, kCentre + Vec2(101, 0));
    m_app.step();
    EXPECT_EQ(accepted, 0);
    EXPECT_FALSE(stick->isTouching());
    m_app.touchUp(1);
    m_app.step();

    m_app.touchDown(1, kCentre + Vec2(80, 0));
    m_app.step(8);
    EXPECT_EQ(accepted, 1);
    EXPECT_NEAR(stick->getThumb()->getPosition().x, 480, 0.5f);
    m_app.touchUp(1);
    // Half of the remaining distance per frame.
    float remaining = stick->getThumb()->getPosition().x - kCentre.x;
    for (int i = 0; i < 4; ++i) {
        m_app.step();
        remaining /= 2;
        EXPECT_NEAR(stick->getThumb()->getPosition().x - kCentre.x, remaining, 0.01f);
    }
}

TEST_F(JoystickTest, FollowTouchAndInactive) {
    Joystick* stick = makeStick(true);
    ASSERT_TRUE(stick);
    // Every accepted touch hides the sprites, even when the owner showed them.
    stick->getThumb()->setVisible(true);
    stick->getBase()->setVisible(true);
    m_app.touchDown(1, Vec2(900, 500));
    m_app.step();
    EXPECT_EQ(stick->getCenter(), Vec2(900, 500));
    EXPECT_EQ(stick->getThumb()->getPosition(), Vec2(900, 500));
    EXPECT_FALSE(stick->getThumb()->isVisible());
    EXPECT_FALSE(stick->getBase()->isVisible());
    m_app.touchMove(1, Vec2(930, 540));
    m_app.step();
    EXPECT_NEAR(stick->getVelocity(), 50, 0.01f);
    m_app.touchUp(1);
    m_app.step();
    EXPECT_EQ(stick->getCenter(), kCentre);
    EXPECT_EQ(stick->getBase()->getPosition(), kCentre);

    // Shown by the owner, hidden again by Inactive in follow-touch mode; no touches while off.
    stick->getThumb()->setVisible(true);
    stick->Inactive();
    EXPECT_FALSE(stick->isActive());
    EXPECT_FALSE(stick->getThumb()->isVisible());
    m_app.touchDown(1, Vec2(200, 200));
    m_app.step();
    EXPECT_EQ(stick->getCenter(), kCentre);
    m_app.touchUp(1);
    stick->Active();
    EXPECT_TRUE(stick->isActive());
}

}  // namespace
