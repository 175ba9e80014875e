// The skeleton node drawn headless: a slot texture map entry serves as the page texture (ahead
// of a file of the same name), and slots draw at the node's place with premultiplied colour.
#include <gtest/gtest.h>

#include "gl/engine/render/GLTestSupport.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonTextures.h"

using namespace engine;

namespace {
const std::string kFolder = std::string(PETSALON_TEST_DATA) + "/render/";
}

TEST(SkeletonDraw, SlotTextureMapEntryBeatsTheFileAndDrawsAtTheNode) {
    ASSERT_TRUE(testgl::screen(64, 64));
    Atlas::setPageTextureHook(nullptr);  // the glue's own look-up
    RefPtr<Texture> red = RefPtr<Texture>::adopt(testgl::solidTexture(Color4B(255, 0, 0, 255), true, 4, 4));
    ASSERT_TRUE(red);
    // opaque.png exists beside the atlas folder; the map entry under its full path wins.
    SlotTextureMap::add(kFolder + "opaque.png", red.get());
    auto atlas = Atlas::createFromText("\nopaque.png\nsize: 4,4\nbox\n  xy: 0, 0\n  size: 4, 4\n", kFolder);
    SlotTextureMap::remove(kFolder + "opaque.png");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->pages()[0]->texture, red.get());
    EXPECT_EQ(red->referenceCount(), 2);  // the page holds it

    AttachmentLoader loader(atlas.get());
    SkeletonJsonReader reader(&loader);
    auto data = reader.readText(R"({"bones":[{"name":"root"}],
        "slots":[{"name":"a","bone":"root","attachment":"box"},
                 {"name":"b","bone":"root","attachment":"box","color":"ffffff80","blend":"additive"}],
        "skins":{"default":{"a":{"box":{"x":-8,"width":10,"height":10}},"b":{"box":{"x":8,"width":10,"height":10}}}}})");
    ASSERT_TRUE(data) << reader.error();

    RefPtr<SkeletonAnimation> node = SkeletonAnimation::createWithData(data.get());
    AutoreleasePool::drain();
    ASSERT_TRUE(node);
    node->setPosition(32, 32);
    node->update(0);
    Renderer renderer;
    renderer.resetCounters();
    node->visit(&renderer, Mat4(), 0);
    renderer.render();
    // Normal slot at x 19..29: opaque red. Additive slot at 35..45 with alpha 0.5: premultiplied
    // half red added to the cleared screen.
    EXPECT_EQ(testgl::readPixel(24, 32), (testgl::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(testgl::readPixel(40, 32), (testgl::Pixel{128, 0, 0, 128}));
    EXPECT_EQ(testgl::readPixel(32, 32), (testgl::Pixel{0, 0, 0, 0}));
    EXPECT_EQ(testgl::readPixel(24, 40), (testgl::Pixel{0, 0, 0, 0}));
    EXPECT_EQ(renderer.drawCalls(), 2u) << "one batch per blend mode";
    node = nullptr;
    atlas.reset();
    EXPECT_EQ(red->referenceCount(), 1);  // released with the page
}
