// The characters: model numbers and their tables, sides, shadows and named animations, taps and
// drags on the skeleton; the thought bubble's pop-in, press, tap, mirroring, kinds and its icon
// riding the bone; the chef's dress tables; the guest's animations, front guest and voices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "gl/spare/SpareTestSupport.h"
#include "spare/Chef.h"
#include "spare/Guest.h"
#include "spare/Model.h"
#include "spare/ThinkBubble.h"

using engine::Vec2;

namespace {

// The tests put nodes into the scene that SpareGL::SetUp() has already started, advance the clock
// with run(), tap() or m_app.step(), and then read the state back. Time passes only in those
// calls, so the seconds and frame counts between two checks are part of what is being tested.
class Characters : public sparetest::SpareGL {
protected:
    // Sets the position before adding the node to the scene and hands the same pointer back.
    // GoogleTest's ASSERT macros need a void function, so a null node is recorded with EXPECT_NE
    // and returned as null; callers must follow with ASSERT_TRUE before they dereference the
    // result.
    template <class T>
    T* place(T* node, const Vec2& at = Vec2(681, 200)) {
        EXPECT_NE(node, nullptr);
        if (!node) return nullptr;
        node->setPosition(at);
        m_scene->addChild(node);
        return node;
    }
    // dynamic_cast turns a null node into null, so a missing icon and a node that is not an
    // XFSprite both give an empty string instead of a crash.
    static std::string fileOf(engine::Node* node) {
        auto* sprite = dynamic_cast<XFSprite*>(node);
        return sprite ? sprite->getSpriteFileName() : std::string();
    }
};

TEST_F(Characters, OnlyTheTablesValidModelNumbersBuild) {
    struct Case {
        int number;
        bool bare;
        bool second;
        bool builds;
    };
    // Without bare, 7 and 10 are refused; with it both build. Setting second narrows the bare set
    // again: 7 and 10 still build, 8 and 9 do not. The values -1 and 11 lie just outside the range
    // 0 to 10.
    const Case cases[] = {
        {0, false, false, true}, {6, false, false, true},   {7, false, false, false},  {8, false, false, true},
        {9, false, false, true}, {10, false, false, false}, {-1, false, false, false}, {11, false, false, false},
        {0, true, false, true},  {7, true, false, true},    {10, true, false, true},   {11, true, false, false},
        {7, true, true, true},   {8, true, true, false},    {9, true, true, false},    {10, true, true, true},
    };
    for (const Case& c : cases) {
        // The second flag reaches Model only through the two-argument call, so it has an effect
        // just in the rows that also set bare.
        Model* model = c.bare ? Model::create(c.number, c.second) : Model::create(c.number);
        EXPECT_EQ(model != nullptr, c.builds) << c.number << (c.bare ? " bare" : "") << (c.second ? " second" : "");
        if (model && c.second) {
            EXPECT_FALSE(model->isVisible());
        }
    }
    EXPECT_GE(logCount("no character for model number 7"), 1);
    // Rows 0 and 2 of the skeleton table show the same character.
    EXPECT_EQ(Model::skeletonFile(0, false), Model::skeletonFile(2, false));
    EXPECT_EQ(Model::skeletonFile(0, true), Model::skeletonFile(2, true));
}

TEST_F(Characters, SidesShadowsAndSkins) {
    Model* girl = place(Model::create(Model::kGirl));
    Model* boy = place(Model::create(Model::kBoy), Vec2(300, 200));
    Model* smurf = place(Model::create(5), Vec2(1000, 200));
    ASSERT_TRUE(girl && boy && smurf);
    EXPECT_EQ(girl->getSkeleton()->getSkeleton()->skin()->name(), "girl");
    EXPECT_EQ(boy->getSkeleton()->getSkeleton()->skin()->name(), "boy");
    ASSERT_NE(girl->getShadow(), nullptr);
    EXPECT_FLOAT_EQ(girl->getShadow()->getScaleY(), 0.6f);
    EXPECT_FLOAT_EQ(boy->getShadow()->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(boy->getShadow()->getScaleY(), 0.35f);
    EXPECT_LT(girl->getShadow()->getLocalZOrder(), girl->getSkeleton()->getLocalZOrder());
    // A layout character has no shadow, and showing it changes nothing.
    EXPECT_EQ(smurf->getShadow(), nullptr);
    smurf->showShadow();
    EXPECT_EQ(smurf->getSkeleton()->getPlayingAnimationName(0), "aniIdle");

    // The starting scale is read instead of assumed, because the second turnSide() must bring back
    // whatever the character began with, while the left side is expected at exactly -1.
    const float first = girl->getSkeleton()->getScaleX();
    girl->turnSide();
    EXPECT_TRUE(girl->getIsLeft());
    EXPECT_FLOAT_EQ(girl->getSkeleton()->getScaleX(), -1.0f);
    girl->turnSide();
    EXPECT_FALSE(girl->getIsLeft());
    EXPECT_FLOAT_EQ(girl->getSkeleton()->getScaleX(), first);
}

TEST_F(Characters, NamedAnimationReturnsToIdleAfterItsLoops) {
    Model* model = place(Model::create(3));
    ASSERT_TRUE(model);
    XFSkeletonAnimation* sk = model->getSkeleton();
    model->playAnimateByName("aniHappy", 2);  // 0.8 s a loop
    // A named animation plays on track 1 and track 0 is empty meanwhile; idle lives on track 0.
    // Both tracks are checked each time, so an idle left running under the named animation would
    // show up.
    EXPECT_EQ(sk->getPlayingAnimationName(1), "aniHappy");
    EXPECT_EQ(sk->getPlayingAnimationName(0), "");
    // Two loops of 0.8 s last 1.6 s. The check at 1.2 s falls inside the second loop, and the
    // further 0.5 s reaches 1.7 s, just past the end.
    run(1.2);
    EXPECT_EQ(sk->getPlayingAnimationName(1), "aniHappy") << "back to idle after one loop";
    run(0.5);
    EXPECT_EQ(sk->getPlayingAnimationName(1), "");
    EXPECT_EQ(sk->getPlayingAnimationName(0), "aniIdle");
    // An animation the skeleton lacks leaves the current one.
    model->playAnimateByName("aniNothing", 1);
    EXPECT_EQ(sk->getPlayingAnimationName(0), "aniIdle");
}

TEST_F(Characters, TapAndDragOnTheSkeleton) {
    Model* model = place(Model::create(1), Vec2(500, 150));
    ASSERT_TRUE(model);
    run(0.1);
    int clicks = 0;
    // The callback's argument is added up instead of counting calls, so the expected 1 pins both
    // the number of calls and the value passed.
    model->setChefClickCallBack([&](int value) { clicks += value; });
    const engine::Rect box = model->getSkeleton()->getContentRectInWorld();
    const Vec2 centre(box.getMidX(), box.getMidY());
    // A drag of 20 points ends the touch without moving the character; touch-ended still runs.
    const Vec2 before = model->getSkeleton()->getPosition();
    m_app.touchDown(1, centre);
    m_app.step();
    m_app.touchMove(1, centre + Vec2(20, 0));
    m_app.step(3);
    // The count is already 1 while the finger is still down, so the move itself brought about the
    // click. The release below must not add a second one.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(model->getSkeleton()->getPosition(), before);
    m_app.touchUp(1, centre + Vec2(20, 0));
    m_app.step();
    EXPECT_EQ(clicks, 1);
    // The first tap disabled the skeleton until the owner enables it again.
    tap(centre);
    EXPECT_EQ(clicks, 1);
    model->getSkeleton()->setEnabled(true, true);
    tap(centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Characters, BubblePopsInThenTakesTaps) {
    ThinkBubble* bubble = place(ThinkBubble::create(ThinkBubble::kKindSeat, 1.0f), Vec2(681, 400));
    ASSERT_TRUE(bubble);
    int calls = 0;
    bubble->setOnThinkBubbleClickCallBack([&](engine::Node*, XFTouchEvent*) { ++calls; });
    m_app.step();
    const engine::Rect box = bubble->getSkeleton()->getContentRectInWorld();
    const Vec2 inside(box.getMidX(), box.getMidY());
    // Before "aniApp" has completed a touch does nothing.
    tap(inside);
    EXPECT_EQ(calls, 0);
    // The pop-in has to finish within this half second (30 frames). The tap above took only three
    // frames, which is why it came too early to count.
    run(0.5);
    EXPECT_TRUE(bubble->getCanBubbleCall());
    EXPECT_EQ(bubble->getSkeleton()->getPlayingAnimationName(0), "aniIdle");
    // Pressed, then released outside the box: no callback, still clickable, back to scale 1.
    m_app.touchDown(1, inside);
    m_app.step();
    run(0.3);
    // The press enlarges the skeleton to 1.05 over several frames, so the scale is read after 0.3
    // s and not straight after the touch.
    EXPECT_FLOAT_EQ(bubble->getSkeleton()->getScale(), 1.05f);
    // The finger leaves the box before it lifts, which cancels the tap. This differs from the
    // model's skeleton, where moving 20 points already fires the click.
    m_app.touchMove(1, Vec2(10, 10));
    m_app.step(2);
    m_app.touchUp(1, Vec2(10, 10));
    run(0.3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(bubble->getCanClick());
    EXPECT_FLOAT_EQ(bubble->getSkeleton()->getScale(), 1.0f);
    // A tap inside: callback, "aniTap", icon hidden, no more bubble calls until shown again.
    tap(inside);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bubble->getSkeleton()->getPlayingAnimationName(0), "aniTap");
    EXPECT_FALSE(bubble->getIcon()->isVisible());
    EXPECT_FALSE(bubble->getCanBubbleCall());
    // Showing the bubble again undoes what the tap left behind: the hidden icon and the refused
    // bubble calls. Both are checked after half a second, the same wait the first pop-in was
    // given.
    bubble->showBubble();
    run(0.5);
    EXPECT_TRUE(bubble->getCanBubbleCall());
    EXPECT_TRUE(bubble->getIcon()->isVisible());
    // Hidden by a half-second fade, staying in its parent; shown again at full opacity.
    bubble->hideBubble();
    // The bubble is disabled at once, although it is still on screen while it fades. The two
    // checks that follow, 0.3 s and 0.6 s after the call, lie on either side of the fade's end at
    // 0.5 s.
    EXPECT_FALSE(bubble->isEnabled());
    run(0.3);
    EXPECT_TRUE(bubble->isVisible());
    run(0.3);
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_EQ(bubble->getParent(), m_scene.get());
    // No frame is stepped after this call, so visibility and full opacity must be restored by
    // showBubble() itself and not by an animation.
    bubble->showBubble();
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->getOpacity(), 255);
}

TEST_F(Characters, BubbleKindsMirroringAndTheBoundIcon) {
    ThinkBubble* food = place(ThinkBubble::create(4, 1.0f));
    ThinkBubble* face3 = place(ThinkBubble::create(ThinkBubble::kKindFace, 1.0f));
    ThinkBubble* face4 = place(ThinkBubble::create(ThinkBubble::kKindFaceOther, -1.0f), Vec2(300, 300));
    ASSERT_TRUE(food && face3 && face4);
    EXPECT_EQ(fileOf(food->getIcon()), "game/p051_scene/food/p005.png");
    EXPECT_FLOAT_EQ(food->getIcon()->getScale(), 0.7f);
    EXPECT_EQ(fileOf(face3->getIcon()), fileOf(face4->getIcon()));
    // Mirrored bubble, icon reading normally (its scale undoes the bubble's).
    EXPECT_FLOAT_EQ(face4->getScaleX(), -1.0f);
    EXPECT_GT(face4->getScaleX() * face4->getIcon()->getScaleX(), 0.0f);

    // The icon follows the bone "guadian" while "aniIdle" bobs the bubble.
    run(0.5);
    XFSkeletonAnimation* sk = food->getSkeleton();
    // The loop covers one second in 30 steps of two frames. The extremes start beyond any real
    // position, so the first sample replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 30; ++i) {
        run(1.0 / 30);
        const Vec2 bone = sk->getBoneWorldPosition("guadian");
        // The icon's position is relative to its parent, so it is converted to world space before
        // it is compared with the bone's world position.
        const Vec2 icon = food->getIcon()->getParent()->convertToWorldSpace(food->getIcon()->getPosition());
        EXPECT_NEAR(icon.x, bone.x, 0.01f);
        EXPECT_NEAR(icon.y, bone.y, 0.01f);
        lowest = std::min(lowest, icon.y);
        highest = std::max(highest, icon.y);
    }
    // An icon that stood still over a bone that stood still would pass the comparisons above; the
    // travel of more than 2 units shows that something was really followed.
    EXPECT_GT(highest - lowest, 2.0f) << "the bone did not move";

    // The current kind keeps skeleton and icon; another takes the guest icons.
    engine::Node* icon = food->getIcon();
    food->changeBubble(4);
    EXPECT_EQ(food->getSkeleton(), sk);
    EXPECT_EQ(food->getIcon(), icon);
    // Kind 4 keeps the picture from create() only as long as the kind stays the same. Going to 1
    // and back replaces it, so the same kind now shows foodicon_04.png where it began with
    // food/p005.png.
    food->changeBubble(1);
    food->changeBubble(4);
    EXPECT_EQ(fileOf(food->getIcon()), "game/k01_ui/guestIcon/foodicon_04.png");
    food->changeBubble(ThinkBubble::kKindSeat);
    EXPECT_EQ(fileOf(food->getIcon()), "game/k01_ui/guestIcon/tip.png");
    food->changeBubble(ThinkBubble::kKindEmpty);
    EXPECT_EQ(food->getIcon(), nullptr);
    EXPECT_EQ(food->getSkeleton()->getTag(), ThinkBubble::kKindEmpty);
    // These twelve frames run the bubble with a null icon, so whatever follows the bone each frame
    // has to cope with there being nothing to move.
    run(0.2);
}

TEST_F(Characters, ModelBubblesAndTheirClicks) {
    Model* model = place(Model::create(4), Vec2(400, 100));
    ASSERT_TRUE(model);
    model->showStandBubble();
    ASSERT_NE(model->getBubble(), nullptr);
    EXPECT_EQ(model->getBubble()->getType(), ThinkBubble::kKindSeat);
    engine::Node* anchor = model->getLayout()->getSubNode("bubble_stand_pos");
    // The stand bubble is a sibling of the anchor, not its child. Both positions are therefore in
    // the same coordinate space and can be compared directly.
    EXPECT_EQ(model->getBubble()->getParent(), anchor->getParent());
    EXPECT_EQ(model->getBubble()->getPosition(), anchor->getPosition());
    // With false the bubble changes its kind but stays hidden; the later call with true is the one
    // that shows it.
    model->showHappyBubble(false);
    EXPECT_EQ(model->getBubble()->getType(), ThinkBubble::kKindFace);
    EXPECT_FALSE(model->getBubble()->isVisible());
    // The happy bubble is the mirror image of the others, at their size, and stays so once shown.
    model->showHappyBubble(true);
    run(0.5);
    EXPECT_TRUE(model->getBubble()->isVisible());
    EXPECT_FLOAT_EQ(model->getBubble()->getScaleX(), -1.0f) << "mirrored";
    EXPECT_FLOAT_EQ(model->getBubble()->getScaleY(), 1.0f);
    // Here the bubble goes under the skeleton, although the same anchor is passed in. Its scale is
    // the inverse of the second argument: 1 / 2.0 = 0.5.
    model->showFaceBubble(anchor, 2.0f);
    EXPECT_EQ(model->getBubble()->getParent(), model->getSkeleton());
    EXPECT_FLOAT_EQ(model->getBubble()->getScale(), 0.5f);
    model->removeBubble();
    EXPECT_EQ(model->getBubble(), nullptr);
}

TEST_F(Characters, ChefDressTables) {
    Chef* boy = place(Chef::create(Model::kBoy));
    Chef* girl = place(Chef::create(Model::kGirl), Vec2(300, 200));
    ASSERT_TRUE(boy && girl);
    EXPECT_EQ(boy->getNpcSexIdx(), "boy");
    EXPECT_EQ(girl->getKey1String(), "girl");
    boy->changeCloth(2);
    EXPECT_EQ(attachmentOf(boy->getSkeleton(), "legl"), "boy/legl/legl_02");
    // An item the skeleton lacks leaves the slot at its "clothes00".
    boy->changeCloth(7);
    EXPECT_EQ(attachmentOf(boy->getSkeleton(), "legl"), "boy/legl/clothes00");
    girl->changeCloth(1);
    // The arm names cross over: slot arml2 takes its picture from armr1, and slot armr2 takes its
    // from arml1. Pairing them by their letters would be wrong.
    EXPECT_EQ(attachmentOf(girl->getSkeleton(), "arml2"), "girl/armr1/armr1_01");
    EXPECT_EQ(attachmentOf(girl->getSkeleton(), "armr2"), "girl/arml1/arml1_01");
    girl->changeAddtions(3);
    EXPECT_EQ(attachmentOf(girl->getSkeleton(), "arml32"), "girl/arml3/arml3_03");
    EXPECT_EQ(attachmentOf(girl->getSkeleton(), "tour2"), "girl/tour/tour_03");
    girl->changeHat(2);
    EXPECT_EQ(attachmentOf(girl->getSkeleton(), "toul"), "girl/toul/toul_02");
    boy->changeShoes(1);
    EXPECT_EQ(attachmentOf(boy->getSkeleton(), "shoer"), "boy/shoer/shoer_01");
    EXPECT_TRUE(boy->isDressed(0));
    EXPECT_FALSE(boy->isDressed(1));

    // The front idle picks its next animation at every completion on track 0.
    girl->playAniIdleFront();
    // The choice of the next animation is not fixed, so each of the twelve samples, one second
    // apart, accepts all three names. An empty name fails, which also catches a track 0 that has
    // run dry.
    for (int i = 0; i < 12; ++i) {
        run(1.0);
        const std::string now = girl->getSkeleton()->getPlayingAnimationName(0);
        EXPECT_TRUE(now == "aniIdle" || now == "aniSpecial01" || now == "aniSpecial02") << now;
    }
    girl->stopAllAni();
    EXPECT_EQ(girl->getSkeleton()->getPlayingAnimationName(0), "");
}

TEST_F(Characters, GuestAnimationsDriveTheFront) {
    Guest* guest = place(Guest::create(3, false));
    Guest* front = place(Guest::create(3, true));
    ASSERT_TRUE(guest && front);
    EXPECT_FALSE(front->isVisible());
    guest->setSKFront(front);
    EXPECT_EQ(front->getFollowingNode(), guest);

    // Walk, then ready to sit: the front node stays hidden, only its skeleton is shown.
    guest->playAnimationWalk();
    EXPECT_FALSE(front->isVisible());
    guest->playAnimationReadySit();
    EXPECT_FALSE(front->isVisible());
    // Visibility has two levels here. The hidden node keeps the front off the screen while its
    // skeleton is already visible and playing, so playAnimationEat() only has to show the node.
    EXPECT_TRUE(front->getSkeleton()->isVisible());
    EXPECT_EQ(front->getSkeleton()->getPlayingAnimationName(0), "aniReady_sit");

    // Eating: twice "aniEating", then the first end, then sitting idle; voices 11 and 13.
    const float seconds = guest->playAnimationEat(false);
    EXPECT_FLOAT_EQ(seconds, 2 * guest->getAnimationDuration("aniEating"));
    EXPECT_TRUE(front->isVisible());
    // The returned time covers the two eating loops but not the ending after them. The extra 0.05
    // s steps over the change, and that margin carries on, so the next run needs only the ending's
    // own length to reach aniIdle_sit.
    run(seconds + 0.05);
    EXPECT_EQ(guest->getSkeleton()->getPlayingAnimationName(0), "aniEating_end_01");
    EXPECT_EQ(front->getSkeleton()->getPlayingAnimationName(0), "aniEating_end_01");
    run(guest->getAnimationDuration("aniEating_end_01"));
    EXPECT_EQ(guest->getSkeleton()->getPlayingAnimationName(0), "aniIdle_sit");
    EXPECT_TRUE(guest->getSkeleton()->isAnimationLoop(0));
    // Guest and front play the same animations, yet one line per key is expected, so the pair logs
    // a voice once. The counts span the whole test, which is why key 13 is expected twice after
    // the drink.
    EXPECT_EQ(logCount("playAnimationSound key = 11"), 1);
    EXPECT_EQ(logCount("playAnimationSound key = 13"), 1);

    // Drinking: the cup shows in the front's slot, then the second end and voice 13; the
    // drink sound key 0.8 s after the call.
    XFSprite* cup = XFSprite::create("game/p051_scene/food/p001.png");
    ASSERT_TRUE(cup);
    const float drink = guest->playAnimationDrink(true, cup);
    EXPECT_FLOAT_EQ(drink, guest->getAnimationDuration("aniDrink"));
    // The cup is attached to the front's skeleton, not the guest's, and stands in the slot under
    // the fixed name kSlotAttachmentName instead of a name from the skeleton data.
    EXPECT_EQ(attachmentOf(front->getSkeleton(), "p070_001"), XFSkeletonAnimation::kSlotAttachmentName);
    run(drink + 0.05);
    EXPECT_EQ(guest->getSkeleton()->getPlayingAnimationName(0), "aniEating_end_02");
    EXPECT_EQ(logCount("playAnimationSound key = 13"), 2);
    guest->clearDrink();
    EXPECT_EQ(attachmentOf(front->getSkeleton(), "p070_001"), "");

    // Walking back only for model 3.
    Guest* other = place(Guest::create(1, false));
    ASSERT_TRUE(other);
    // Idle is started first so that a refused walk back can be seen: the name on track 0 must
    // still be aniIdle afterwards.
    other->playAnimationIdle();
    other->playAnimationWalkBack();
    EXPECT_EQ(other->getSkeleton()->getPlayingAnimationName(0), "aniIdle");
    guest->playAnimationWalkBack();
    EXPECT_EQ(guest->getSkeleton()->getPlayingAnimationName(0), "aniWalk_back");
    EXPECT_FALSE(front->isVisible());

    // The guest's destruction releases the front.
    engine::RefPtr<Guest> keep(front);
    guest->removeFromParent();
    m_app.step();
    EXPECT_EQ(front->getParent(), nullptr);
    EXPECT_EQ(front->getFollowingNode(), nullptr);
}

TEST_F(Characters, GuestVoiceKeysAndBubbles) {
    // The model number is written with two digits and the voice number with three. Model 10 has no
    // voices under its own number and shares Npc04 with model 4.
    EXPECT_EQ(Guest::voiceKey(3, 11), "Npc03:011");
    EXPECT_EQ(Guest::voiceKey(10, 12), "Npc04:012");
    EXPECT_EQ(Guest::voiceKey(4, 12), "Npc04:012");

    Guest* guest = place(Guest::create(2, false), Vec2(600, 100));
    ASSERT_TRUE(guest);
    // The mirrored, doubled guest would distort its bubble. The bubble gets the inverse scale, so
    // the products are -2 * -0.5 = 1 and 2 * 0.5 = 1, and the given world point is converted to
    // the guest's own space.
    guest->setScaleX(-2.0f);
    guest->setScaleY(2.0f);
    guest->creatThinkBubble(Vec2(700, 500), 3);
    ThinkBubble* bubble = guest->getBubble();
    ASSERT_NE(bubble, nullptr);
    const Vec2 world = guest->convertToWorldSpace(bubble->getPosition());
    EXPECT_NEAR(world.x, 700, 0.01);
    EXPECT_NEAR(world.y, 500, 0.01);
    EXPECT_FLOAT_EQ(bubble->getScaleX(), -0.5f);
    EXPECT_FLOAT_EQ(bubble->getScaleY(), 0.5f);
    guest->createTipBubble();
    ASSERT_NE(guest->getTipBubble(), nullptr);
    EXPECT_EQ(guest->getTipBubble()->getPosition(), bubble->getPosition());
    EXPECT_EQ(guest->getTipBubble()->getType(), ThinkBubble::kKindSeat);
    guest->removeBubble();
    EXPECT_EQ(guest->getBubble(), nullptr);

    Guest* front = place(Guest::create(2, true));
    ASSERT_TRUE(front);
    // A guest created as a front ignores the request, so a guest and its front do not both show a
    // bubble.
    front->creatThinkBubble(Vec2(10, 10), 1);
    EXPECT_EQ(front->getBubble(), nullptr);
}

}  // namespace
