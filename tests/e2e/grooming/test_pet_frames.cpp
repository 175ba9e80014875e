// What a child sees of the cat, the panda and the dog at the start of every step and in the
// dress-up, through the scene's own step machine: no uncovered window area (at most 0.5 % of the
// screen pure black: the zoomed background still covers the window), the top of what shows of the
// pet inside the window (a zoom never cuts the head off) and the heart board over no pixel of the
// pet (the screen with and without the pet drawn is the same under the board).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include "e2e/grooming/CatFixture.h"
#include "e2e/grooming/DogFixture.h"
#include "e2e/grooming/PandaFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/layout/XFLayerJson.h"

namespace {

constexpr double kMaxBlackShare = 0.005;

// The top edge (world) of the visible sprites and skeletons under `node`.
float shownTop(engine::Node* node, float top = -FLT_MAX) {
    if (!node || !node->isVisible() || node->getOpacity() == 0) return top;
    if (dynamic_cast<engine::Sprite*>(node) || dynamic_cast<engine::SkeletonAnimation*>(node)) {
        const engine::Rect box = scripted::worldBox(node);
        if (box.size.width > 0 && box.size.height > 0) top = std::max(top, box.getMaxY());
    }
    for (engine::Node* child : node->getChildren()) top = shownTop(child, top);
    return top;
}

double blackShare(const std::vector<uint8_t>& rgba) {
    size_t black = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0) ++black;
    return rgba.empty() ? 1.0 : static_cast<double>(black) / static_cast<double>(rgba.size() / 4);
}

template <class Fixture>
class PetFrames : public Fixture {
protected:
    // The screen's pixels inside `box` (world, the design size is the frame's), row by row.
    std::vector<uint8_t> pixelsIn(const engine::Rect& box) {
        const std::vector<uint8_t> all = this->app.screenPixels();
        const int width = 1363, height = 768;
        std::vector<uint8_t> part;
        for (int y = std::max(0, static_cast<int>(height - box.getMaxY()));
             y < std::min(height, static_cast<int>(height - box.getMinY())); ++y)
            for (int x = std::max(0, static_cast<int>(box.getMinX()));
                 x < std::min(width, static_cast<int>(box.getMaxX())); ++x)
                for (int c = 0; c < 4; ++c) part.push_back(all[(static_cast<size_t>(y) * width + x) * 4 + c]);
        return part;
    }

    void expectSeenWhole(const std::string& moment) {
        SCOPED_TRACE(moment);
        EXPECT_LE(blackShare(this->app.screenPixels()), kMaxBlackShare) << "an uncovered band of the window";
        engine::Node* pet = this->scene->getAnimalLayer();
        ASSERT_NE(pet, nullptr);
        EXPECT_LE(shownTop(pet), this->scene->visibleRect().getMaxY()) << "the top of the pet is cut off";

        XFLayerJson* board = this->scene->getHeartBoard();
        ASSERT_NE(board, nullptr);
        const engine::Rect boardBox = scripted::worldBox(board->getSubLayer("heartLayer"));
        board->setVisible(false);
        this->run(1.0 / 60);
        const std::vector<uint8_t> withPet = pixelsIn(boardBox);
        pet->setVisible(false);
        this->run(1.0 / 60);
        const std::vector<uint8_t> withoutPet = pixelsIn(boardBox);
        pet->setVisible(true);
        board->setVisible(true);
        size_t differing = 0;
        for (size_t i = 0; i + 3 < withPet.size() && i + 3 < withoutPet.size(); i += 4)
            if (!std::equal(withPet.begin() + i, withPet.begin() + i + 4, withoutPet.begin() + i)) ++differing;
        EXPECT_EQ(differing, 0u) << "the heart board covers the pet";
    }

    // Every step from its start (a fresh scene each), then the dress-up after the show.
    void playEveryStep(int showStep) {
        for (int step = 1; step <= showStep; ++step) {
            if (step > 1) {
                // A fresh scene whose first zoom has ended, moved on to the step.
                Fixture::SetUp();
                this->run(1.5);
                this->startAt(step);
            }
            if (step < showStep) {
                this->run(4.0);
            } else {
                // The stage once the black has faded (the show lasts 2 s before the next fade).
                ASSERT_TRUE(this->player.waitUntil([&] { return this->scene->node("layer_bg_show")->isVisible(); }, 400,
                                                   "the show"));
                this->run(1.2);
            }
            expectSeenWhole("step " + std::to_string(step));
        }
        ASSERT_TRUE(
            this->player.waitUntil([&] { return this->scene->getGetPhotoButton()->isVisible(); }, 900, "the dress-up"));
        this->run(1.0);
        expectSeenWhole("the dress-up");
    }
};

using CatFrames = PetFrames<CatFixture>;
using PandaFrames = PetFrames<PandaFixture>;
using DogFrames = PetFrames<DogFixture>;

TEST_F(CatFrames, EveryStepShowsTheWholeWindowTheCatsHeadAndNoBoardOverIt) { playEveryStep(10); }
TEST_F(PandaFrames, EveryStepShowsTheWholeWindowThePandasHeadAndNoBoardOverIt) { playEveryStep(9); }
TEST_F(DogFrames, EveryStepShowsTheWholeWindowTheDogsHeadAndNoBoardOverIt) { playEveryStep(8); }

}  // namespace
