// Every tool of the cat, the panda and the dog works from the part that works: at rest, brought in
// by its step, its working point lies on the tool's own picture or within a few points of it (the
// screen there changes when the tool is hidden: bristles, the mist of a nozzle, a blade's tip), and
// a tool that works with its end (blades, clipper head, file, brush tip) has the point in the third
// of the tool that leads (the tools come in from the right and work to their left).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/grooming/CatFixture.h"
#include "e2e/grooming/CatPlay.h"
#include "e2e/grooming/DogFixture.h"
#include "e2e/grooming/PandaFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

struct ToolAt {
    int step;
    const char* tool;
    bool worksWithItsEnd;
};

// How far from the tool's picture its working point may lie.
constexpr int kNear = 6;

// The world box of the visible pictures under `node`.
engine::Rect drawnBox(engine::Node* node) {
    engine::Rect box;
    bool any = false;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (!n->isVisible() || n->getOpacity() == 0) return;
        if (dynamic_cast<engine::Sprite*>(n) || dynamic_cast<engine::SkeletonAnimation*>(n)) {
            const engine::Rect b = scripted::worldBox(n);
            if (b.size.width > 0 && b.size.height > 0) {
                box = any ? box.unionWithRect(b) : b;
                any = true;
            }
        }
        for (engine::Node* child : n->getChildren()) walk(child);
    };
    walk(node);
    return box;
}

template <class Fixture>
class ToolPoints : public Fixture {
protected:
    // The screen's pixels up to kNear around a world point (the design size is the frame's).
    std::vector<uint8_t> around(const engine::Vec2& world) {
        const std::vector<uint8_t> all = this->app.screenPixels();
        std::vector<uint8_t> part;
        const int cx = static_cast<int>(world.x), cy = 768 - static_cast<int>(world.y);
        for (int y = cy - kNear; y <= cy + kNear; ++y)
            for (int x = cx - kNear; x <= cx + kNear; ++x)
                for (int c = 0; c < 4; ++c)
                    part.push_back(
                        x >= 0 && x < 1363 && y >= 0 && y < 768 ? all[(static_cast<size_t>(y) * 1363 + x) * 4 + c] : 0);
        return part;
    }

    // The point checks on a tool where it is now.
    void expectOnItsWorkingPart(engine::Node* tool, bool worksWithItsEnd) {
        const engine::Vec2 point = scripted::worldOf(GroomingScene::workingPoint(tool));
        if (worksWithItsEnd) {
            const engine::Rect box = drawnBox(tool);
            EXPECT_LE(point.x, box.getMinX() + box.size.width / 3) << "the working point leads the tool";
        }
        const std::vector<uint8_t> shown = around(point);
        tool->setVisible(false);
        this->run(1.0 / 60);
        const std::vector<uint8_t> hidden = around(point);
        tool->setVisible(true);
        EXPECT_NE(shown, hidden) << "the working point lies on the tool's picture";
    }

    void expectWorkingEnds(const std::vector<ToolAt>& tools) {
        for (const ToolAt& t : tools) {
            SCOPED_TRACE(t.tool);
            Fixture::SetUp();
            this->run(1.5);
            if (t.step > 1) this->startAt(t.step);
            engine::Node* tool = this->scene->node(t.tool);
            ASSERT_TRUE(this->waitReady(tool, t.tool, 600));
            this->run(0.5);
            expectOnItsWorkingPart(tool, t.worksWithItsEnd);
        }
    }
};

using CatToolPoints = ToolPoints<CatFixture>;
using PandaToolPoints = ToolPoints<PandaFixture>;
using DogToolPoints = ToolPoints<DogFixture>;

TEST_F(CatToolPoints, EveryToolWorksFromItsWorkingEnd) {
    expectWorkingEnds({{1, "layer_bottle", false},
                       {2, "layer_scissors", true},
                       {3, "layer_clipper", true},
                       {4, "file", true},
                       {9, "spray", false}});
}
TEST_F(PandaToolPoints, EveryToolWorksFromItsWorkingEnd) {
    expectWorkingEnds({{2, "layer_vail", false},
                       {3, "layer_clipper", true},
                       {4, "layer_woodenBrush", true},
                       {6, "spray_light", false}});
}
TEST_F(DogToolPoints, EveryToolWorksFromItsWorkingEnd) {
    expectWorkingEnds({{1, "layer_brush", true},
                       {2, "layer_clipper", true},
                       {3, "layer_bottle", false},
                       {4, "layer_scissors", true},
                       {5, "layer_woodenBrush", true}});
}

// The tools that come out of a sidebar item, held still over the stage.
TEST_F(CatToolPoints, ThePolishBrushPaintsWithItsTip) {
    run(1.5);
    startAt(4);
    engine::Node* file = scene->node("file");
    ASSERT_TRUE(waitReady(file, "the file", 600));
    toolStep(
        file, CatPlay::pawsBoxOf(scene), [&] { return scene->filedProgress() >= 0.9f; }, 26);
    ASSERT_TRUE(waitStep(5));
    ASSERT_TRUE(CatPlay::waitSidebarBy(*this, "layer_sidebar_nail"));
    dragItem(scene->node("polish_pen05"), engine::Vec2(-300, 0));
    run(0.5);
    expectOnItsWorkingPart(scene->brush(), true);
    player.release();
}
TEST_F(PandaToolPoints, TheCombCombsWithItsTeeth) {
    run(1.5);
    startAt(5);
    engine::Node* styles = scene->node("layer_sidebar_hairstyle");
    ASSERT_TRUE(waitReady(styles, "the hairstyle sidebar"));
    run(0.6);
    dragItem(styles->getChildByName("hairstyle02"), engine::Vec2(-300, 0));
    run(0.5);
    expectOnItsWorkingPart(scene->comb(), false);
    player.release();
}
TEST_F(DogToolPoints, TheCombCombsWithItsTeeth) {
    run(1.5);
    startAt(7);
    engine::Node* sidebar = scene->node("layer_sidebar_hairstyle");
    ASSERT_TRUE(waitReady(sidebar, "the beard sidebar", 600));
    player.press(sidebar->getChildByName("hairstyle03"), 2);
    player.maxStep = 6;
    player.moveFingerTo(player.finger() + engine::Vec2(-6, 0));
    run(0.25);
    player.maxStep = 16;
    player.moveFingerTo(player.finger() + engine::Vec2(-300, 0));
    run(0.5);
    expectOnItsWorkingPart(scene->comb(), false);
    player.release();
}

}  // namespace
