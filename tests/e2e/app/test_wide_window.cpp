// A window wider than the design's 16:9 (2340 x 1080) keeps the whole design height and the
// work area in its middle; the scene fills the window beside it: no bars cover the window's sides
// (and what stands at the work area's edges), and no side is left undrawn.
#include <string>
#include <vector>

#include "AppFixture.h"
#include "engine/platform/View.h"
#include "scene/switcher/PLoader.h"

namespace {

class WideWindow : public AppFixture {
protected:
    WideWindow() : AppFixture(engine::Size(2340, 1080)) {}

    // The shares of pure white and pure black pixels in the window's columns left and right of
    // the work area.
    struct Sides {
        double white = 0, black = 0;
    };
    Sides sides(PBase* scene) {
        const std::vector<uint8_t> pixels = app.screenPixels();
        const int width = 2340, height = 1080;
        const int strip = static_cast<int>(scene->getAreaRect().getMinX() * app.view()->getScaleX()) - 2;
        long white = 0, black = 0, all = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (x >= strip && x < width - strip) continue;
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                white += p[0] == 255 && p[1] == 255 && p[2] == 255;
                black += p[0] == 0 && p[1] == 0 && p[2] == 0;
                ++all;
            }
        }
        return Sides{100.0 * white / all, 100.0 * black / all};
    }
    void expectFilledSides(PBase* scene, const char* what) {
        ASSERT_NE(scene, nullptr) << what;
        EXPECT_GT(scene->getAreaRect().getMinX(), 100) << what << ": the work area stands in the middle";
        const Sides s = sides(scene);
        EXPECT_LT(s.white, 10) << what << ": " << s.white << " % of the sides white";
        EXPECT_LT(s.black, 0.5) << what << ": " << s.black << " % of the sides undrawn";
    }
};

TEST_F(WideWindow, TheFrontEndFillsTheWindowBesideTheWorkArea) {
    launchToHomePage();
    expectFilledSides(runningScene<PBase>(), "home page");

    P051* house = enterPetHouse();
    run(3.5);
    expectFilledSides(house, "pet house");

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(PLoader::getLoader(game_number::kAlbum)->getCreateSceneSelector()(nullptr));
    app.director()->replaceScene(scene);
    app.step(2);
    run(1.0);
    expectFilledSides(runningScene<PBase>(), "album");
}

}  // namespace
