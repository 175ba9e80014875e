// The design area on a frame it does not fit exactly: at 1920 x 1080 the no-border policy puts the
// 1363 x 768 area 0.92 pixels below the frame's bottom and 1.85 pixels taller than the frame, and
// every design edge must land on the screen where that placement puts it (to the nearest pixel
// boundary), not a pixel higher as a viewport cut toward zero would put it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/View.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;

namespace {

TEST(FrameViewport, DesignEdgesLandWhereTheResolutionPolicyPutsThemAt1920x1080) {
    HeadlessApp::Options o;
    o.frame = Size(1920, 1080);
    o.design = Size(1363, 768);
    o.withGL = true;
    HeadlessApp app(o);
    ASSERT_TRUE(app.hasGL());
    const Rect area = app.view()->getViewportRect();
    const float scale = app.view()->getScaleY();
    ASSERT_LT(area.origin.y, -0.9f) << "the area starts below the frame";

    Scene* scene = Scene::create();
    LayerColor* band = LayerColor::create(Color4B(255, 0, 0, 255), 1363, 1);
    scene->addChild(band);
    app.director()->runWithScene(scene);
    int checked = 0;
    for (float top : {8.f, 40.f, 100.f, 201.f, 300.f, 402.f, 555.f, 700.f, 768.f}) {
        // Rows whose centres lie below the band's top edge are red.
        const float edge = area.origin.y + top * scale;
        const float frac = edge - std::floor(edge);
        if (std::fabs(frac - 0.5f) < 0.15f) continue;  // a centre on the edge: either answer is right
        ++checked;
        band->setContentSize(Size(1363, top));
        app.step();
        const std::vector<uint8_t> screen = app.screenPixels();
        int red = 0;
        for (int row = 0; row < 1080; ++row) {  // from the bottom up
            const uint8_t* p = &screen[(size_t(1080 - 1 - row) * 1920 + 960) * 4];
            if (p[0] != 255) break;
            ++red;
        }
        EXPECT_EQ(red, std::min(1080, int(std::lround(edge)))) << "band top at design y " << top;
    }
    EXPECT_GE(checked, 6);
    EXPECT_EQ(app.pixelAt(960, 1079), Color4B(255, 0, 0, 255)) << "the full area reaches the bottom row";
}

}  // namespace
