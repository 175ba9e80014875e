// RabbitJourney: the rabbit played as a child would from the cut to the album's "next", on the
// RabbitPlayer's moves: after the scissors and the soap ball, the shower rinses every bubble, the
// drier is held over the damp fur, the clipper shaves it, the colour spray is held over the body,
// the first pen paints its tattoo, the second lenses go on the left eye and the third on the
// right, the next button; then the dress-up (a free item of the first category), the photo and
// "next". Every step is held still for its check, so that each pays. Used by the whole-game
// journey on the rabbit its pet-house door led to. Header-only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/grooming/RabbitPlayer.h"
#include "framework/nodes/XFButton.h"
#include "grooming/kit/GroomingScene.h"
#include "scene/looks/ItemsUtilLayer.h"

namespace rabbit {

class RabbitJourney : public RabbitPlayer {
public:
    explicit RabbitJourney(engine::HeadlessApp& app) : RabbitPlayer(app) {}

    // Hearts per step as the scene's table gives them (steps 1 to 8).
    static constexpr int kHearts[] = {15, 15, 25, 20, 15, 15, 20, 25};

    // Steps 3 to 9 after cut(true) and soap(true): `beforeNext` runs once the dress-up's photo
    // is in the album strip, before "next" is tapped.
    void rest(const std::function<void()>& beforeNext) {
        rinse();
        if (::testing::Test::HasFatalFailure()) return;
        dry();
        if (::testing::Test::HasFatalFailure()) return;
        shave();
        if (::testing::Test::HasFatalFailure()) return;
        spray();
        if (::testing::Test::HasFatalFailure()) return;
        tattoo();
        if (::testing::Test::HasFatalFailure()) return;
        lenses();
        if (::testing::Test::HasFatalFailure()) return;
        dressUp(beforeNext);
    }

    // 3: the nozzle's spout over every bubble; the hearts come when ten or fewer are left.
    void rinse() {
        ASSERT_TRUE(toolReady("ani_nozzle"));
        const int before = hearts();
        Node* nozzle = node("ani_nozzle");
        player().press(nozzle);
        Node* spout = nozzle->getChildByName("nozzle_con");
        const Rect mask = box("mask");
        player().maxStep = 30;
        player().movePointTo(spout, mask.origin);
        player().maxStep = 8;
        player().sweep(spout, Rect(mask.getMinX() - 40, mask.getMinY() - 40, mask.size.width + 80, mask.size.height + 80),
                       25, [this] { return scene()->soapStep().bubbleCount() == 0; });
        ASSERT_EQ(scene()->soapStep().bubbleCount(), 0);
        finish(3, false, before);
        EXPECT_EQ(scene()->getStep(), 4);
    }
    // 4: the drier held over the damp fur until it is dry.
    void dry() {
        ASSERT_TRUE(toolReady("layer_hairdrier"));
        const int before = hearts();
        Node* drier = node("layer_hairdrier");
        player().press(drier);
        player().maxStep = 30;
        player().movePointTo(GroomingScene::workingPoint(drier), mid(box("rabbit_body01_hair04")));
        player().maxStep = 8;
        player().hold(1.9);  // the drier works 1.6 s over the fur
        finish(4, false, before);
        player().hold(0.6);
        wait([this] { return scene()->getStep() == 5; }, 600, "the clipper's step");
    }
    // 5: the clipper over the dry fur.
    void shave() {
        ASSERT_TRUE(toolReady("layer_clipper"));
        const int before = hearts();
        Node* clipper = node("layer_clipper");
        player().press(clipper);
        Node* point = GroomingScene::workingPoint(clipper);
        const Rect fur = box("rabbit_body01_hair04");
        player().maxStep = 30;
        player().movePointTo(point, fur.origin);
        player().maxStep = 10;
        for (int pass = 0; pass < 3 && scene()->shaveStep().progress() < 0.97f; ++pass)
            player().sweep(point, fur, 18, [this] { return scene()->shaveStep().progress() >= 0.97f; });
        ASSERT_GE(scene()->shaveStep().progress(), 0.95f);
        finish(5, true, before);
        EXPECT_EQ(scene()->getStep(), 6);
    }
    // 6: the spray held over the body until it is dyed.
    void spray() {
        ASSERT_TRUE(toolReady("spray_color"));
        const int before = hearts();
        Node* can = node("spray_color");
        player().press(can);
        player().maxStep = 20;
        player().movePointTo(GroomingScene::workingPoint(can), mid(box("rabbit_body02")));
        player().maxStep = 8;
        player().hold(1.9);  // the spray works 1.6 s over the body
        finish(6, false, before);
        player().hold(0.6);
        wait([this] { return scene()->getStep() == 7; }, 600, "the tattoo's step");
    }
    // 7: the first pen onto its tattoo, painted.
    void tattoo() {
        ASSERT_TRUE(toolReady("layer_sidebar_tattoo"));
        run(0.6);
        const int before = hearts();
        Node* pen = node("layer_sidebar_tattoo")->getChildByName("pen_01");
        ASSERT_NE(pen, nullptr);
        player().press(pen);
        player().moveFingerTo(player().finger() + Vec2(-20, 0));  // the first move makes the drag marker
        player().hold(0.2);
        Node* point = GroomingScene::workingPoint(pen);
        const Rect region = scripted::worldBox(scene()->tattooStep(0).target());
        player().maxStep = 20;
        player().movePointTo(point, mid(region));
        player().hold(0.3);
        EXPECT_EQ(scene()->getChosenTattoo(), 0);
        player().maxStep = 6;
        for (int pass = 0; pass < 3 && scene()->tattooStep(0).progress() < 0.93f; ++pass)
            player().sweep(point, region, 6, [this] { return scene()->tattooStep(0).progress() >= 0.93f; });
        ASSERT_GE(scene()->tattooStep(0).progress(), 0.9f);
        player().maxStep = 8;
        finish(7, true, before);
        EXPECT_EQ(scene()->getStep(), 8);
    }
    // 8: the second lenses on the left eye, the third on the right, then the next button.
    void lenses() {
        ASSERT_TRUE(toolReady("layer_sidebar_eyeball"));
        run(0.6);
        const std::pair<const char*, const char*> choices[] = {{"contactlenses02_L", "contactlensesL"},
                                                               {"contactlenses03_R", "contactlensesR"}};
        for (const auto& choice : choices) {
            player().press(node(choice.first), 2);
            player().maxStep = 12;
            player().moveFingerTo(mid(box(choice.second)));
            player().release();
            run(0.4);
        }
        EXPECT_EQ(scene()->getLensChoices()[0], 2);
        EXPECT_EQ(scene()->getLensChoices()[1], 3);
        Node* next = scene()->getNextButton();
        ASSERT_TRUE(wait([next] { return next && next->isVisible() && scripted::isEnabled(next); }, 180,
                         "the next button"));
        run(0.4);
        const int before = hearts();
        player().tap(next);
        paid[8] = hearts() - before;
    }
    // 9: the show, the dress-up with a free item of the first category, the photo and "next".
    void dressUp(const std::function<void()>& beforeNext) {
        ASSERT_TRUE(wait([this] { return scene()->getGetPhotoButton() && scene()->getGetPhotoButton()->isVisible(); },
                         1200, "the dress-up"));
        run(0.5);
        const std::vector<std::string> codes = ItemsUtilLayer::getItemCodes(game_number::kRabbit, 1);
        int freeItem = 1;
        while (freeItem + 1 < static_cast<int>(codes.size()) && ItemsUtilLayer::codeValue(codes[freeItem]) >= 10)
            ++freeItem;
        m_freeItem = freeItem;
        scene()->checkClothIsDone(1, freeItem);
        scene()->onGetPhotoLayerBtnClicked(nullptr, nullptr);
        run(0.9);
        if (beforeNext) beforeNext();
        Node* next = scripted::stripButton(scene(), "next");
        ASSERT_NE(next, nullptr) << "the album strip's next";
        player().tap(next);
    }
    // The item worn from the first category.
    int freeItem() const { return m_freeItem; }

private:
    int m_freeItem = 0;
};

}  // namespace rabbit
