// The framework skeleton node drawn headless: slot images from a texture or a name of any
// length, upside down when flipped, replaced and cleared; pixels written into an attachment's
// atlas region; and a skeleton of the generated asset pack against its reference image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gl/engine/render/GLTestSupport.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonTextures.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/skeleton/XFSkeletonDataCache.h"

using engine::Color4B;
using engine::HeadlessApp;
using engine::RefPtr;
using engine::Texture;

namespace {

// Ends in a slash, so file names are appended directly.
const std::string kData = PETSALON_TEST_DATA "/skelnode/";

// 4 x 4, top two rows red, bottom two blue.
Texture* twoBandTexture() {
    // Row 0 of the bytes is the top of the image. The caller receives the one reference and has to
    // adopt it; the result is null if the upload fails.
    std::vector<uint8_t> bytes;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (row < 2) {
                bytes.insert(bytes.end(), {255, 0, 0, 255});
            } else {
                bytes.insert(bytes.end(), {0, 0, 255, 255});
            }
        }
    }
    auto* t = new Texture();
    // Without smoothing the 4 x 4 image keeps two solid bands when stretched over the 40 x 20
    // body, so the sampled pixels match exactly.
    t->setSmooth(false);
    if (!t->initWithData(bytes.data(), 4, 4, true)) {
        t->release();
        return nullptr;
    }
    return t;
}

class XFSkeletonGL : public ::testing::Test {
protected:
    XFSkeletonGL() : m_app(options()) {}

    static HeadlessApp::Options options() {
        HeadlessApp::Options o;
        o.frame = engine::Size(64, 64);
        o.design = engine::Size(64, 64);
        o.withGL = true;
        o.referenceFolder = kData;
        return o;
    }

    void SetUp() override {
        ASSERT_TRUE(m_app.hasGL());
        // The hook is static and would outlast a test that had set one, so each test starts
        // without it.
        engine::Atlas::setPageTextureHook(nullptr);
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    // The cache is a singleton that outlives the fixture, so unused data is dropped here and not
    // carried into later tests.
    void TearDown() override { XFSkeletonDataCache::getInstance()->removeUnusedSkeletonData(); }

    // The rig with a grey 64 x 64 page (a slot texture map entry under the page's path).
    XFSkeletonAnimation* rig() {
        RefPtr<Texture> page = RefPtr<Texture>::adopt(testgl::solidTexture(Color4B(128, 128, 128, 255), true, 64, 64));
        // The entry must be in place before the node is created, because the page is looked up by
        // path while the atlas loads. It is removed straight afterwards so that the shared map
        // keeps nothing from this rig.
        XFSkeletonDataCache::_addSlotAttachmentTexture(kData + "rig.png", page.get());
        XFSkeletonAnimation* node = XFSkeletonAnimation::createWithFile(kData + "rig.json", kData + "rig.atlas", 1);
        XFSkeletonDataCache::_removeSlotAttachmentTexture(kData + "rig.png");
        // EXPECT and not ASSERT, since gtest's ASSERT macros only compile in functions returning
        // void. Callers therefore check the pointer themselves.
        EXPECT_TRUE(node);
        if (node) m_scene->addChild(node);
        return node;
    }

    // Here y counts frame rows from the top, while node positions count upwards: height 20 is row
    // 63 - 20 = 43, and height 39 is row 24.
    testgl::Pixel at(int x, int y) {
        const Color4B c = m_app.pixelAt(x, y);
        return testgl::Pixel{c.r, c.g, c.b, c.a};
    }

    HeadlessApp m_app;
    RefPtr<engine::Scene> m_scene;
};

const testgl::Pixel kRed{255, 0, 0, 255};
const testgl::Pixel kBlue{0, 0, 255, 255};
const testgl::Pixel kNone{0, 0, 0, 255};  // the cleared screen

}  // namespace

TEST_F(XFSkeletonGL, SlotImageOfAnyNameFlipsAndIsReplacedAndCleared) {
    XFSkeletonAnimation* node = rig();
    ASSERT_TRUE(node);
    node->setPosition(32, 20);  // body: x 12..52, y 20..40 (frame rows 24..43)
    RefPtr<Texture> first = RefPtr<Texture>::adopt(twoBandTexture());
    RefPtr<Texture> second = RefPtr<Texture>::adopt(twoBandTexture());
    ASSERT_TRUE(first && second);

    // A name far longer than a fixed atlas buffer would hold.
    const std::string name = "slot/" + std::string(700, 'n') + ".png";
    // The name has 5 + 700 + 4 = 709 characters. It only needs to be registered during the
    // setSlotTexture call; the slot keeps the texture after the entry is gone.
    XFSkeletonDataCache::_addSlotAttachmentTexture(name, first.get());
    node->setSlotTexture("body", name);
    XFSkeletonDataCache::_removeSlotAttachmentTexture(name);
    // One reference is the test's own pointer, the other the page's.
    EXPECT_EQ(first->referenceCount(), 2) << "the slot atlas page holds it";
    m_app.step();
    // The body covers rows 24 to 43, so its upper half ends at row 33. Rows 27 and 40 lie well
    // inside one band each.
    EXPECT_EQ(at(32, 27), kRed) << "top";
    EXPECT_EQ(at(32, 40), kBlue) << "bottom";

    node->setSlotTexture("body", second.get(), true);
    EXPECT_EQ(first->referenceCount(), 1) << "the first replacement was disposed";
    // The overload that takes a texture must leave no entry under this key in the shared map.
    EXPECT_EQ(engine::SlotTextureMap::find(XFSkeletonAnimation::kSlotTextureKey), nullptr);
    m_app.step();
    EXPECT_EQ(at(32, 27), kBlue) << "flipped: top";
    EXPECT_EQ(at(32, 40), kRed) << "flipped: bottom";

    node->clearSlotTexture("body");
    EXPECT_EQ(second->referenceCount(), 1);
    m_app.step();
    // Clearing empties the slot: the screen shows through, not the grey attachment the rig started
    // with.
    EXPECT_EQ(at(32, 32), kNone);

    // Unknown slots and images leave the node as it is.
    node->setSlotTexture("noslot", second.get());
    // This slot exists and only the image is missing, unlike the call before it, where the slot is
    // unknown.
    node->setSlotTexture("badge", "missing/none.png");
    EXPECT_EQ(second->referenceCount(), 1);
}

TEST_F(XFSkeletonGL, PixelsAreWrittenIntoAnAttachmentRegion) {
    XFSkeletonAnimation* node = rig();
    ASSERT_TRUE(node);
    // The badge's centre is at (100, 50) from the node's origin, so the node goes to (-68, -18) to
    // bring it to (32, 32).
    node->setPosition(32 - 100, 32 - 50);  // the badge (10 x 10 on the arm) centred on the screen
    node->setSlotOpacity("body", 0);

    RefPtr<engine::Image> green = RefPtr<engine::Image>::adopt(new engine::Image());
    std::vector<uint8_t> bytes;
    // 10 x 10 pixels of four bytes, the exact size of the badge's region; any other size is
    // refused.
    for (int i = 0; i < 100; ++i) bytes.insert(bytes.end(), {0, 255, 0, 255});
    ASSERT_TRUE(green->initWithRawData(10, 10, bytes.data(), true));
    RefPtr<engine::Image> small = RefPtr<engine::Image>::adopt(new engine::Image());
    // No pixel data is passed, as this image is only used in calls that must be refused.
    ASSERT_TRUE(small->initWithRawData(4, 8, nullptr, true));

    EXPECT_FALSE(node->setSlotAttachmentTexture("noslot", "", green.get()));
    EXPECT_FALSE(node->setSlotAttachmentTexture("badge", "", small.get())) << "size differs from the region";
    EXPECT_FALSE(node->setSlotAttachmentTexture("turned", "", small.get())) << "rotated region";
    EXPECT_FALSE(node->setSlotAttachmentTexture("badge", "missing/none.png"));
    m_app.step();
    // Still the grey of the page, so none of the refused calls wrote anything.
    EXPECT_EQ(at(32, 32), (testgl::Pixel{128, 128, 128, 255}));

    ASSERT_TRUE(node->setSlotAttachmentTexture("badge", "", green.get()));
    m_app.step();
    EXPECT_EQ(at(32, 32), (testgl::Pixel{0, 255, 0, 255}));
    // The attachment is named this time; the empty name in the call before reached the same one.
    // The null image overwrites the green, and being transparent it lets the cleared screen show.
    ASSERT_TRUE(node->setSlotAttachmentTexture("badge", "badge", nullptr));
    m_app.step();
    EXPECT_EQ(at(32, 32), kNone) << "a null image writes transparent black";
}

TEST_F(XFSkeletonGL, PackSkeletonLoadsThroughTheCacheAndDraws) {
    XFSkeletonAnimation* heart = XFSkeletonAnimation::createWithFile("game/common/sk/heart");
    ASSERT_TRUE(heart);
    // The node was created from a path without extension, but the cache holds the data under the
    // name with ".json".
    EXPECT_TRUE(XFSkeletonDataCache::getInstance()->getSkeletonData("game/common/sk/heart.json").get());
    heart->setPosition(32, 32);
    m_scene->addChild(heart);
    heart->playAnimation("aniIdle", true);
    // The reference image holds the pose after exactly this many steps at this position, so
    // changing either one needs a new image.
    m_app.step(15);  // a quarter of the idle beat
    // "heart" is looked up in the referenceFolder set in options().
    EXPECT_TRUE(m_app.compareReference("heart", m_app.screenImage()));
}
