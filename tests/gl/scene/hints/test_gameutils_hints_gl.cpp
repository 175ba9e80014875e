// The rarer game utilities drawn headless: the collision debug layer, opaque points and runs
// read back from drawn images, particles placed in a node, the count-down, slot images and
// skeleton hit boxes, the black look, cloned and keyed labels; and the two tutorial hints (the
// tap particle sprite and the moving finger) over the stepped clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/VirtualAudioBackend.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonTextures.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/bridge/XFUtils.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/skeleton/XFSkeletonAnimation.h"
#include "framework/skeleton/XFSkeletonDataCache.h"
#include "gl/engine/render/GLTestSupport.h"
#include "scene/hints/NoviceFinger.h"
#include "scene/hints/ParticleSystemQuadEx.h"
#include "scene/hints/TipParticles.h"
#include "scene/utils/GameUtils.h"
#include "services/Common.h"
#include "services/ConfigDataTemplate.h"
#include "services/SoundTemplate.h"

using engine::Color4B;
using engine::HeadlessApp;
using engine::RefPtr;
using engine::Vec2;

namespace {

// Seconds per step: 20 steps make one second. The step counts below stop just before or just after
// an event, such as 19 steps for 0.95 s, so another value here would move all those checks.
constexpr double kDt = 0.05;
// The macro has to expand to a string literal, since it is joined with the text after it at
// compile time.
const std::string kData = PETSALON_TEST_DATA "/hitbox/";

// Gives every test a small window with GL, a silent audio backend, a folder for generated images
// and a running scene. The finger tests further down build on it as well.
class GameUtilsHintsGL : public GameFixture {
protected:
    GameUtilsHintsGL() : m_app(options()) {}

    // Static, because it is called to construct m_app, before the fixture's own members exist.
    // Frame and design size are equal, so one design point is one pixel; at() depends on that.
    static HeadlessApp::Options options() {
        HeadlessApp::Options o;
        o.frame = engine::Size(320, 240);
        o.design = engine::Size(320, 240);
        o.withGL = true;
        return o;
    }

    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(m_app.hasGL());
        // The page hook and the audio engine belong to the whole process, not to this fixture, so
        // both are put into a known state before each test. The old audio engine is ended first,
        // then the virtual backend is set.
        engine::Atlas::setPageTextureHook(nullptr);
        engine::AudioEngine::end();
        ASSERT_TRUE(engine::AudioEngine::setBackend(std::make_unique<engine::VirtualAudioBackend>()));
        // Lets the generated images be loaded by the relative names that writeImage returns. The
        // gu3 folder is made here, before a test saves into it.
        engine::Files::getInstance().addSearchPath(m_app.writableFolder(), true);
        std::filesystem::create_directories(m_app.writableFolder() + "gu3/");
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    // Stops the sounds and drops unused skeleton data before the base class tears down, the
    // reverse of the order in SetUp.
    void TearDown() override {
        Common::sound.stopAllSounds();
        XFSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
        GameFixture::TearDown();
    }

    // Writes gu3/<name>.png of width x height whose column x has alpha alphaOf(x), colour rgb.
    template <class F>
    std::string writeImage(const std::string& name, int width, int height, Color4B rgb, F alphaOf) {
        // Four bytes per pixel, row after row with x running fastest. The alpha of (x, y) is byte
        // 4 * (y * width + x) + 3: for x 4, y 1 and width 8 that is byte 51. alphaOf is given both
        // coordinates, though the callers here use only x or neither.
        std::vector<uint8_t> bytes;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bytes.insert(bytes.end(), {rgb.r, rgb.g, rgb.b, static_cast<uint8_t>(alphaOf(x, y))});
        engine::Image image;
        EXPECT_TRUE(image.initWithRawData(width, height, bytes.data(), false));
        const std::string file = "gu3/" + name + ".png";
        EXPECT_TRUE(image.saveToFile(m_app.writableFolder() + file, false));
        // Returned relative to the writable folder; the search path added in SetUp finds it again.
        return file;
    }

    // The tiny rig: a 16 x 16 region "face" on the root (skeleton space 0..16), the triangle
    // hit box "hit" (40, 30), (60, 30), (40, 50), and "empty" without an attachment.
    XFSkeletonAnimation* hitRig() {
        // adopt takes over the reference that came with the new texture instead of adding one, so
        // the page is freed when its last holder lets go.
        RefPtr<engine::Texture> page =
            RefPtr<engine::Texture>::adopt(testgl::solidTexture(Color4B(0, 255, 0, 255), true, 16, 16));
        // The green texture must be registered under the page's path before the rig is created, as
        // that is how it becomes the atlas page. It is removed again right after the load, so
        // later lookups under this path do not find it.
        XFSkeletonDataCache::_addSlotAttachmentTexture(kData + "hitbox.png", page.get());
        XFSkeletonAnimation* node =
            XFSkeletonAnimation::createWithFile(kData + "hitbox.json", kData + "hitbox.atlas", 1);
        XFSkeletonDataCache::_removeSlotAttachmentTexture(kData + "hitbox.png");
        EXPECT_TRUE(node);
        // A failed load is recorded but null is still returned, so callers assert on the result
        // before they use the rig.
        if (node) m_scene->addChild(node);
        return node;
    }

    // The screen pixel at a design point (y up).
    testgl::Pixel at(float x, float y) {
        // pixelAt counts rows from the top while design points count from the bottom: y 76 is row
        // 240 - 1 - 76 = 163. Fractions are cut off, not rounded.
        const Color4B c = m_app.pixelAt(static_cast<int>(x), 240 - 1 - static_cast<int>(y));
        return testgl::Pixel{c.r, c.g, c.b, c.a};
    }

    // Declared before m_scene on purpose: members are destroyed in reverse order, so the scene is
    // let go while the app and its GL context still exist.
    HeadlessApp m_app;
    RefPtr<engine::Scene> m_scene;
};

// True when the key has a sound record. It says nothing about whether the sound can still be
// heard.
bool soundPlayed(const std::string& key) { return Common::sound.findConParam(key) != nullptr; }

TEST_F(GameUtilsHintsGL, DebugLayerCoversTheCollisionRectangleAndIsReused) {
    XFLayer* board = XFLayer::create();
    // The layer's expected tag 100007 goes with this 7, so the two must be changed together.
    board->setTag(7);
    board->setPosition(Vec2(20, 10));
    m_scene->addChild(board);
    XFSprite* item = XFSprite::create("base/none.png");
    ASSERT_NE(item, nullptr);
    item->setContentSize(engine::Size(40, 20));
    item->setPosition(Vec2(50, 60));
    board->addChild(item);

    // Null in-node: the item's parent.
    engine::LayerColor* layer = GameUtils::createLayerColor(item, nullptr, Vec2(0.5f, 1));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), board);
    EXPECT_EQ(layer->getTag(), 100007);
    EXPECT_EQ(layer->getLocalZOrder(), 99999);
    // The position is compared with the utility's own rectangle, so that check only shows that the
    // two functions agree. The size is also checked in plain numbers: 40 x 20 scaled by (0.5, 1)
    // gives 20 x 20.
    const engine::Rect rect = GameUtils::getCollideRectInNode(item, board, Vec2(0.5f, 1));
    EXPECT_EQ(layer->getContentSize(), rect.size);
    EXPECT_EQ(layer->getPosition(), rect.origin);
    EXPECT_EQ(layer->getContentSize(), engine::Size(20, 20));
    EXPECT_EQ(layer->getOpacity(), 50);
    // No fixed colour is expected, only that each channel is either fully off or fully on.
    for (uint8_t c : {layer->getColor().r, layer->getColor().g, layer->getColor().b}) EXPECT_TRUE(c == 0 || c == 255);

    // Found again by its tag, resized to the new rectangle.
    item->setPosition(Vec2(80, 60));
    // The same pointer has to come back: a second call for this board must not stack another layer
    // on top.
    EXPECT_EQ(GameUtils::createLayerColor(item, board, Vec2(1, 1)), layer);
    EXPECT_EQ(layer->getContentSize(), engine::Size(40, 20));
    EXPECT_EQ(layer->getPosition(), GameUtils::getCollideRectInNode(item, board, Vec2(1, 1)).origin);

    // Without a parent the null in-node has nothing to fall back on, so the result is null.
    engine::Node* orphan = engine::Node::create();
    EXPECT_EQ(GameUtils::createLayerColor(orphan, nullptr, Vec2(1, 1)), nullptr) << "no space to show it in";
}

TEST_F(GameUtilsHintsGL, OpacityPointReadsTheDrawnAlphaAndLeavesTheVisibilityAsAsked) {
    // 8 x 8: the left half alpha 51, the right half 50 (alpha 50 or less is transparent).
    const std::string file = writeImage("halves", 8, 8, Color4B(200, 100, 50, 255),
                                        [](int x, int) { return static_cast<uint8_t>(x < 4 ? 51 : 50); });
    XFSprite* sprite = XFSprite::create(file);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(Vec2(100, 100));
    // Hidden from the start, so the first case shows that the check draws the sprite whatever its
    // visibility.
    sprite->setVisible(false);
    m_scene->addChild(sprite);

    // The point is given in the sprite's space after scaling. At scale 2 the 8 x 8 image covers 16
    // x 16, so x 14 reads column 7 in the right half and x 6 reads column 3 in the left half.
    struct Case {
        Vec2 point;
        Vec2 scale;
        bool visibleAfter;
        bool opaque;
    };
    const Case cases[] = {
        {Vec2(1, 1), Vec2(1, 1), true, true},     // drawn though hidden before the call
        {Vec2(6, 6), Vec2(1, 1), false, false},   // alpha 50
        {Vec2(14, 2), Vec2(2, 2), true, false},   // right half at scale 2
        {Vec2(6, 2), Vec2(2, 2), false, true},    // left half at scale 2
        {Vec2(8, 1), Vec2(1, 1), true, false},    // x = width: outside
        {Vec2(-1, 1), Vec2(1, 1), true, false},   // outside
    };
    for (const Case& c : cases) {
        // visibleAfter is handed in as a wish and then checked as the result. The scale is only
        // borrowed for the drawing, so it must be 1 again after each call.
        EXPECT_EQ(GameUtils::isOpacityPoint(sprite, c.point, c.scale, c.visibleAfter), c.opaque)
            << c.point.x << "," << c.point.y << " scale " << c.scale.x;
        EXPECT_EQ(sprite->isVisible(), c.visibleAfter);
        EXPECT_EQ(sprite->getScaleX(), 1) << "the scale is put back";
    }
}

TEST_F(GameUtilsHintsGL, CollideWidthMeasuresTheOpaqueRunInTheProbeSpan) {
    // The probe's world content rectangle spans x 10 .. 30.
    const std::string probeFile = writeImage("probe", 20, 2, Color4B(0, 0, 0, 255), [](int, int) { return 255; });
    XFSprite* probe = XFSprite::create(probeFile);
    ASSERT_NE(probe, nullptr);
    // With the anchor at the lower left corner the position is the left edge, which makes the span
    // start exactly at x 10.
    probe->setAnchorPoint(Vec2());
    probe->setPosition(Vec2(10, 100));
    m_scene->addChild(probe);

    // Both ends of the span count, so 10 .. 30 is 21 columns. With columns 14 to 21 opaque, the
    // lead-in 10 .. 13 gives the offset 4 and the run gives the count 8.
    struct Case {
        const char* name;
        int opaqueFrom, opaqueTo;  // inclusive columns of alpha 51; the rest alpha 50
        int count;
        float offset;  // 99: left untouched
    };
    // A negative count marks a run that touches the right edge but not the left one: columns 25 ..
    // 30 are six, reported as -6. A run that fills the whole span stays positive, at 21.
    const Case cases[] = {
        {"opaque at the left edge", 10, 17, 8, 0},
        {"runs past the right edge", 5, 40, 21, 0},
        {"after a transparent lead-in", 14, 21, 8, 4},
        {"opaque at the right edge", 25, 40, -6, 14},
        {"nothing opaque", 50, 60, 0, 21},  // the lead-in fills the span
    };
    int index = 0;
    for (const Case& c : cases) {
        // Each case gets a file name of its own, so a texture cached under an earlier name cannot
        // stand in for the new strip.
        const std::string file = writeImage("strip" + std::to_string(index++), 64, 8, Color4B(255, 255, 255, 255),
                                            [&](int x, int) {
                                                return static_cast<uint8_t>(x >= c.opaqueFrom && x <= c.opaqueTo ? 51 : 50);
                                            });
        XFSprite* strip = XFSprite::create(file);
        ASSERT_NE(strip, nullptr);
        strip->setAnchorPoint(Vec2());
        // As large as the strip, whose anchor is at the corner, so column x of the image lands in
        // column x of the texture.
        RefPtr<engine::RenderTexture> texture(engine::RenderTexture::create(64, 8));
        ASSERT_TRUE(texture);
        texture->beginWithClear(0, 0, 0, 0);
        static_cast<engine::Node*>(strip)->visit();
        texture->end();
        // Visiting the strip only queues its draw commands. They have to be carried out here, or
        // there would be no pixels to read back.
        m_app.director()->getRenderer()->render();

        float offset = 99;
        EXPECT_EQ(GameUtils::getCollideWidth(texture.get(), probe, offset), c.count) << c.name;
        EXPECT_FLOAT_EQ(offset, c.offset) << c.name;
    }
    // A null texture gives the count 0 and leaves the offset as it was, hence the marker value 99
    // again.
    float offset = 99;
    EXPECT_EQ(GameUtils::getCollideWidth(nullptr, probe, offset), 0);
    EXPECT_FLOAT_EQ(offset, 99);
}

// The board is scaled and moved so that its own space differs from world space. Using the world
// point directly as the particle's position would therefore fail.
TEST_F(GameUtilsHintsGL, ParticleToNodeSitsAtTheWorldPointAndRemovesItself) {
    XFLayer* board = XFLayer::create();
    board->setScale(2);
    board->setPosition(Vec2(40, 20));
    m_scene->addChild(board);

    // The silent round comes first and old sounds are stopped before each round, so a sound record
    // found later belongs to the round being checked.
    for (bool withSound : {false, true}) {
        Common::sound.stopAllSounds();
        ParticleSystemQuadEx* particle =
            GameUtils::playParticleToNode(board, "particles/step04.plist", Vec2(140, 120), withSound, 6);
        ASSERT_NE(particle, nullptr);
        EXPECT_EQ(particle->getParent(), board);
        EXPECT_EQ(particle->getLocalZOrder(), 6);
        EXPECT_EQ(board->convertToWorldSpace(particle->getPosition()), Vec2(140, 120));
        // Checked only if this sound is configured; otherwise neither round could leave a record.
        if (isSoundExist("Effect:step04")) {
            EXPECT_EQ(soundPlayed("Effect:step04"), withSound);
        }
        // Holds the particle after it has removed itself from the board, so that the wait can
        // still ask for its parent.
        RefPtr<ParticleSystemQuadEx> watched(particle);
        EXPECT_TRUE(m_app.runUntil([&] { return watched->getParent() == nullptr; }, 2000)) << withSound;
    }
    // A particle file that cannot be found gives null instead of an empty particle node.
    EXPECT_EQ(GameUtils::playParticleToNode(board, "particles/missing.plist", Vec2(), false, 0), nullptr);
}

TEST_F(GameUtilsHintsGL, CountDownShowsEachNumberASecondApartThenCallsBack) {
    XFLayer* layer = XFLayer::create();
    m_scene->addChild(layer);
    int done = 0;
    GameUtils::playBeginNum(layer, [&] { ++done; });
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* sprite = dynamic_cast<XFSprite*>(layer->getChildren().front());
    ASSERT_NE(sprite, nullptr);
    // The sprite leaves the layer when the count ends, but its parent is still checked after that,
    // so a reference is kept here.
    RefPtr<XFSprite> kept(sprite);
    EXPECT_EQ(sprite->getLocalZOrder(), 999);
    EXPECT_EQ(sprite->getPosition(), Vec2(160, 120));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.01f);

    // Loading a path that is already cached returns the same texture object, which is why the
    // images can be compared by pointer.
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    struct Step {
        const char* sound;
        const char* image;
    };
    const Step steps[] = {{"Common:020", "game/k01_ui/count/num3.png"},
                          {"Common:019", "game/k01_ui/count/num2.png"},
                          {"Common:018", "game/k01_ui/count/num1.png"},
                          {"Common:021", "game/k01_ui/count/go.png"}};
    // The first number appears after one second, not at once. From 0.95 s each round of the loop
    // adds 2 steps and then 18, so changes are looked for at 1.05, 2.05, 3.05 and 4.05 s and the
    // loop ends at 4.95 s.
    m_app.step(19, kDt);  // 0.95 s
    EXPECT_FALSE(soundPlayed("Common:020"));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.01f);
    for (const Step& s : steps) {
        m_app.step(2, kDt);  // just past the whole second
        if (isSoundExist(s.sound)) {
            EXPECT_TRUE(soundPlayed(s.sound)) << s.sound;
        }
        EXPECT_EQ(sprite->getTexture(), cache.load(s.image)) << s.image;
        m_app.step(18, kDt);
        EXPECT_GT(sprite->getScaleX(), 0.5f) << s.image << " popped in";
    }
    EXPECT_EQ(done, 0);
    m_app.step(2, kDt);  // 5.05 s
    EXPECT_EQ(done, 1);
    EXPECT_EQ(sprite->getParent(), nullptr);
    // One more second makes sure that the callback does not run again.
    m_app.step(20, kDt);
    EXPECT_EQ(done, 1);
}

TEST_F(GameUtilsHintsGL, SlotImageReplacesTheSlotOrReportsWhatIsMissing) {
    XFUtils::start();
    XFSkeletonAnimation* rig = hitRig();
    ASSERT_NE(rig, nullptr);
    rig->setPosition(100, 60);
    rig->setScale(2);  // face: world 100..132 x 60..92
    m_app.step();
    EXPECT_EQ(at(116, 76), (testgl::Pixel{0, 255, 0, 255})) << "the atlas page";

    const std::string red = writeImage("red", 4, 4, Color4B(255, 0, 0, 255), [](int, int) { return 255; });
    EXPECT_TRUE(GameUtils::setSlotTexture(rig, "face", red));
    m_app.step();
    EXPECT_EQ(at(116, 76), (testgl::Pixel{255, 0, 0, 255}));
    // Close to the corner of the 32 x 32 box: the 4 x 4 image must be stretched over the whole
    // region, not drawn at its own size in the middle.
    EXPECT_EQ(at(102, 62), (testgl::Pixel{255, 0, 0, 255})) << "in the whole box of the slot";

    RefPtr<engine::Texture> blue =
        RefPtr<engine::Texture>::adopt(testgl::solidTexture(Color4B(0, 0, 255, 255), true, 4, 4));
    // The overload that takes a ready texture instead of a file name; both must have the same
    // effect on the slot.
    EXPECT_TRUE(GameUtils::setSlotTexture(rig, "face", blue.get()));
    // Nothing may stay registered under the shared key after the call, or a later lookup with that
    // key would get this texture.
    EXPECT_EQ(engine::SlotTextureMap::find(XFSkeletonAnimation::kSlotTextureKey), nullptr);
    m_app.step();
    EXPECT_EQ(at(116, 76), (testgl::Pixel{0, 0, 255, 255}));

    // Missing slot or setup attachment: one message with the skeleton file, nothing changed.
    m_app.host().clearRequests();
    // Changes the file name quoted in the messages. The rig that is already loaded keeps drawing,
    // as the last pixel check shows.
    rig->setSkeletonDataFile("pets/hitbox.json");
    const std::string file = "pets/hitbox.json";
    struct Case {
        const char* slot;
        std::string message;
    };
    // Two different failures: "nosuch" is no slot of the rig, while "empty" is a slot without an
    // attachment. Each has its own wording, and the texts are compared exactly, spaces and line
    // breaks included.
    const Case cases[] = {
        {"nosuch", "skeleton : [" + file + "] \nslot: [nosuch] \nnot found!"},
        {"empty", "skeleton : [" + file + "] \nspRegionAttachment : [empty] \nnot found!"},
    };
    for (const Case& c : cases) {
        m_app.host().clearRequests();
        EXPECT_FALSE(GameUtils::setSlotTexture(rig, c.slot, red)) << c.slot;
        EXPECT_FALSE(GameUtils::setSlotTexture(rig, c.slot, blue.get())) << c.slot;
        // Code 7 picks these messages out of the requests sent to the host. The file overload and
        // the texture overload each send one, which makes two.
        const std::vector<engine::BridgeRequest> sent = m_app.host().requestsWithCode(7);
        ASSERT_EQ(sent.size(), 2u) << c.slot;
        EXPECT_EQ(sent[0].text, c.message);
        EXPECT_EQ(sent[1].text, c.message);
    }
    m_app.step();
    // The blue image from the last successful call must still be there: a failed call leaves the
    // slots alone.
    EXPECT_EQ(at(116, 76), (testgl::Pixel{0, 0, 255, 255}));
}

TEST_F(GameUtilsHintsGL, SkeletonHitBoxFollowsThePolygonNotItsBox) {
    XFSkeletonAnimation* rig = hitRig();
    ASSERT_NE(rig, nullptr);
    rig->setPosition(100, 60);
    rig->setScale(2);  // the triangle in world space: (180, 120), (220, 120), (180, 160)

    struct Case {
        Vec2 world;
        bool inside;
    };
    // The slanted side runs from (220, 120) to (180, 160), where x + y is 340. (198, 138) adds up
    // to 336 and is just inside; (215, 155) adds up to 370 and is outside, though still in the
    // bounding box.
    const Case cases[] = {
        {Vec2(185, 125), true},
        {Vec2(198, 138), true},
        {Vec2(215, 155), false},  // inside the triangle's bounding box, outside the triangle
        {Vec2(175, 130), false},
        {Vec2(42, 32), false},    // the skeleton-space point given as a world point
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtils::isTouchInSkeletonBox(rig, c.world, "hit"), c.inside) << c.world.x << "," << c.world.y;
        // Undoes the rig's position and scale by hand: world (185, 125) becomes (42.5, 32.5). Both
        // functions must agree on the same spot, one given world and the other skeleton
        // coordinates.
        const Vec2 local((c.world.x - 100) / 2, (c.world.y - 60) / 2);
        EXPECT_EQ(GameUtils::isClickInSkeleton(rig, local, "hit"), c.inside) << local.x << "," << local.y;
    }
    // The point that failed above as a world point is inside when it is given in skeleton space.
    EXPECT_TRUE(GameUtils::isClickInSkeleton(rig, Vec2(42, 32), "hit"));
    // Only a bounding-box attachment answers.
    for (const char* slot : {"face", "empty", "nosuch"}) {
        // (8, 8) is the middle of the face region and (116, 76) is the same spot in the world. The
        // point does hit the image, so the answer is false because of the kind of attachment, not
        // the place.
        EXPECT_FALSE(GameUtils::isClickInSkeleton(rig, Vec2(8, 8), slot)) << slot;
        EXPECT_FALSE(GameUtils::isTouchInSkeletonBox(rig, Vec2(116, 76), slot)) << slot;
    }
    // The point is inside for a real rig, so only the null skeleton makes this false.
    EXPECT_FALSE(GameUtils::isTouchInSkeletonBox(nullptr, Vec2(185, 125), "hit"));
}

TEST_F(GameUtilsHintsGL, BlackLookDrawsTheShapeInBlackWithOneCachedProgram) {
    // The white ground makes the blend measurable: black at opacity 128 leaves 255 * (1 - 128 /
    // 255) = 127 in each channel.
    engine::LayerColor* white = engine::LayerColor::create(Color4B(255, 255, 255, 255), 320, 240);
    m_scene->addChild(white);
    const std::string file = writeImage("solid", 8, 8, Color4B(255, 0, 0, 255), [](int, int) { return 255; });
    XFSprite* first = XFSprite::create(file);
    XFSprite* second = XFSprite::create(file);
    ASSERT_TRUE(first && second);
    first->setScale(4);
    first->setPosition(Vec2(80, 120));
    second->setScale(4);
    second->setPosition(Vec2(200, 120));
    m_scene->addChild(first);
    m_scene->addChild(second);

    GameUtils::changeSpriteToBlack(first, 255);
    GameUtils::changeSpriteToBlack(second, 128);
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(second->getOpacity(), 128);
    // The program is kept in the cache under its fragment shader's path; both sprites must point
    // to this one object.
    engine::Program* program = engine::ProgramCache::getInstance().get("shader/black.fsh");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(first->getProgramState()->program(), program);
    EXPECT_EQ(second->getProgramState()->program(), program) << "built once, then taken from the cache";

    m_app.step();
    EXPECT_EQ(at(80, 120), (testgl::Pixel{0, 0, 0, 255}));
    const testgl::Pixel half = at(200, 120);
    EXPECT_NEAR(half.r, 127, 3) << "black at half opacity over white, not red";
    EXPECT_NEAR(half.g, 127, 3);
    // Red left over from the image would raise only the red channel, so equal red and blue show
    // that the colour is really gone.
    EXPECT_EQ(half.r, half.b);
    EXPECT_EQ(at(20, 20), (testgl::Pixel{255, 255, 255, 255}));
}

TEST_F(GameUtilsHintsGL, ClonedLabelKeepsTheLookAndTakesItsOutlineFromTheName) {
    engine::Label* source = engine::Label::createWithTTF("Mine", "fonts/wqy-microhei.ttc", 20);
    ASSERT_NE(source, nullptr);
    // From here on the source is given unusual values, so a property that the clone fails to copy
    // shows up as a difference from its default.
    source->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM);
    source->setDimensions(120, 40);
    source->setTextColor(Color4B(10, 20, 30, 255));
    source->setOpacity(120);
    source->setOpacityModifyRGB(false);
    source->setBlendFunc(engine::BlendFunc{engine::kGL_SRC_ALPHA, engine::kGL_ONE});
    source->setScaleX(1.5f);
    source->setScaleY(0.5f);
    source->setSkewX(10);
    source->setSkewY(-5);

    struct Case {
        const char* name;
        bool fromMessages;
        const char* text;
        int outline;
    };
    // With the flag set, the name selects both the message text and the outline width. "great" has
    // a null text, so only its look is compared. The last row repeats "perfect" without the flag
    // and must keep the source's own text.
    const Case cases[] = {
        {"perfect", true, "Perfect", 8}, {"great", true, nullptr, 6}, {"good", true, "Good", 5},
        {"yes", true, "Yes", 4},         {"perfect", false, "Mine", 0},  // no outline without the flag
    };
    for (const Case& c : cases) {
        engine::Label* copy = GameUtils::cloneTTFLabel(source, c.name, c.fromMessages, engine::Color3B::RED, 3);
        ASSERT_NE(copy, nullptr) << c.name;
        if (c.text) {
            EXPECT_EQ(copy->getString(), c.text) << c.name;
        }
        EXPECT_EQ(copy->getFontConfig().outlineSize, c.outline) << c.name << " " << c.fromMessages;
        if (c.outline > 0) {
            EXPECT_EQ(copy->getOutlineColor(), Color4B::WHITE);
        }
        EXPECT_EQ(copy->getFontConfig().fontFilePath, source->getFontConfig().fontFilePath);
        EXPECT_EQ(copy->getFontConfig().fontSize, source->getFontConfig().fontSize);
        EXPECT_EQ(copy->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);
        EXPECT_EQ(copy->getVerticalAlignment(), engine::TextVAlignment::BOTTOM);
        EXPECT_EQ(copy->getDimensions(), engine::Size(120, 40));
        EXPECT_EQ(copy->getTextColor(), Color4B(10, 20, 30, 255));
        EXPECT_EQ(copy->getOpacity(), 120);
        EXPECT_FALSE(copy->isOpacityModifyRGB());
        EXPECT_EQ(copy->getBlendFunc().src, engine::kGL_SRC_ALPHA);
        EXPECT_EQ(copy->getBlendFunc().dst, engine::kGL_ONE);
        // Equal although the texts differ, because the copied dimensions of 120 x 40 fix the size
        // of the label.
        EXPECT_EQ(copy->getContentSize(), source->getContentSize());
        EXPECT_EQ(copy->getScaleX(), 1.5f);
        EXPECT_EQ(copy->getScaleY(), 0.5f);
        EXPECT_EQ(copy->getSkewX(), 10);
        EXPECT_EQ(copy->getSkewY(), -5);
        EXPECT_EQ(copy->getColor(), engine::Color3B::WHITE) << "the colour argument is not used";
    }
    EXPECT_EQ(source->getString(), "Mine");

    // The key is looked up and replaced by its message; the key itself must not be shown.
    GameUtils::setLableString(source, "common:no");
    EXPECT_EQ(source->getString(), "No");
}

TEST_F(GameUtilsHintsGL, TapParticlesShowAtTheWorldPointOnlyWhenAsked) {
    XFLayer* board = XFLayer::create();
    board->setScale(2);
    board->setPosition(Vec2(30, 30));
    m_scene->addChild(board);

    // A null path is allowed and falls back to a default particle file, whereas a path to a
    // missing file further down gives null.
    TipParticles* byDefault = TipParticles::create(nullptr);
    ASSERT_NE(byDefault, nullptr);
    TipParticles* tip = TipParticles::create((kData + "tap.plist").c_str());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(TipParticles::create((kData + "missing.plist").c_str()), nullptr);
    board->addChild(tip);
    // A new tip stays hidden until one of the play calls asks for it, even when it is already in
    // the scene.
    EXPECT_FALSE(tip->isVisible());
    ASSERT_EQ(tip->getChildrenCount(), 1u);
    auto* particles = dynamic_cast<engine::ParticleSystemQuad*>(tip->getChildren().front());
    ASSERT_NE(particles, nullptr);
    const engine::Size size = tip->getContentSize();
    EXPECT_EQ(particles->getPosition(), Vec2(size.width / 2, size.height / 2));

    tip->playTipRapeat(Vec2(130, 90));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(board->convertToWorldSpace(tip->getPosition()), Vec2(130, 90));

    tip->stopTipAni();
    EXPECT_FALSE(tip->isVisible());
    tip->playTipDelay(Vec2(70, 50), 1);
    m_app.step(19, kDt);
    EXPECT_FALSE(tip->isVisible()) << "waits its delay";
    // The tip keeps its old place during the wait and moves to the new point only when it shows.
    EXPECT_EQ(board->convertToWorldSpace(tip->getPosition()), Vec2(130, 90));
    m_app.step(2, kDt);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(board->convertToWorldSpace(tip->getPosition()), Vec2(70, 50));

    // Stopped while waiting: it never shows.
    tip->stopTipAni();
    // Stopping has to cancel the wait as well. One second passes, twice the delay, and the tip
    // must be neither shown nor moved to (10, 10).
    tip->playTipDelay(Vec2(10, 10), 0.5f);
    tip->stopTipAni();
    m_app.step(20, kDt);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(board->convertToWorldSpace(tip->getPosition()), Vec2(70, 50));
}

// Adds a finger layer in the middle of the small window. The scene owns the layer; m_layer is only
// a plain pointer to it.
class NoviceFingerGL : public GameUtilsHintsGL {
protected:
    void SetUp() override {
        GameUtilsHintsGL::SetUp();
        m_layer = NoviceFinger::create();
        ASSERT_NE(m_layer, nullptr);
        m_layer->setPosition(Vec2(160, 120));
        m_scene->addChild(m_layer);
    }
    // The finger's position is relative to its layer, while the tests give their points in world
    // space, so it is converted before comparing.
    Vec2 fingerWorld() const { return m_layer->convertToWorldSpace(m_layer->getFinger()->getPosition()); }
    // Both conditions are needed: the moving passes hide the finger through its opacity, the
    // blinking through its visibility.
    bool shown() const { return m_layer->getFinger()->getOpacity() > 0 && m_layer->getFinger()->isVisible(); }

    NoviceFinger* m_layer = nullptr;
};

TEST_F(NoviceFingerGL, StartsHiddenInACentredScreenSizedLayer) {
    EXPECT_EQ(m_layer->getContentSize(), engine::Size(1363, 768));
    EXPECT_EQ(m_layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(m_layer->isIgnoreAnchorPointForPosition());
    // The layer is far larger than the window, but its centre anchor keeps its middle at x 160,
    // where SetUp placed it.
    EXPECT_EQ(m_layer->getBoundingBox().getMidX(), 160);
    XFSprite* finger = m_layer->getFinger();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->getParent(), m_layer);
    EXPECT_EQ(finger->getLocalZOrder(), 10);
    EXPECT_EQ(finger->getOpacity(), 0);
    EXPECT_EQ(m_layer->getUserTag(), NoviceFinger::kHiddenTag);
}

TEST_F(NoviceFingerGL, PassesMoveAtFiveHundredPointsASecondAndRepeatAsAsked) {
    const Vec2 from(60, 100), to(260, 100);  // 200 points: 0.4 s, then 0.1 s fade and the pause
    // The arguments after the points are the number of passes and the pause. One pass takes 200 /
    // 500 = 0.4 s of moving, 0.1 s of fading and 0.5 s of pause: 1 s in all, so two passes end at
    // 2 s.
    m_layer->startMoveFingerTips(from, to, 2, 0.5f);
    EXPECT_EQ(m_layer->getFromPoint(), from);
    EXPECT_EQ(m_layer->getToPoint(), to);
    ASSERT_NE(m_layer->getFinger()->getActionByTag(NoviceFinger::kActionTag), nullptr);
    // 0.2 s of the 0.4 s move: 60 + 200 / 2 = 160.
    m_app.step(4, kDt);  // 0.2 s: half way
    EXPECT_TRUE(shown());
    EXPECT_EQ(m_layer->getUserTag(), NoviceFinger::kShownTag);
    EXPECT_NEAR(fingerWorld().x, 160, 1);
    EXPECT_NEAR(fingerWorld().y, 100, 1e-3);
    m_app.step(7, kDt);  // 0.55 s: at the target, faded out
    EXPECT_NEAR(fingerWorld().x, 260, 1e-3);
    EXPECT_FALSE(shown());
    // 24 steps so far. The second pass began at 1 s, so the finger must have jumped back to the
    // start and be half way again.
    m_app.step(13, kDt);  // 1.2 s: the second pass
    EXPECT_TRUE(shown());
    EXPECT_NEAR(fingerWorld().x, 60 + 200 * 0.2f / 0.4f, 1);
    m_app.step(20, kDt);  // 2.2 s: both passes are over
    EXPECT_EQ(m_layer->getFinger()->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(shown());

    // Below 0 runs nothing; 0 repeats for ever.
    m_layer->startMoveFingerTips(from, to, -1, 0.5f);
    EXPECT_EQ(m_layer->getFinger()->getNumberOfRunningActions(), 0u);
    m_layer->startMoveFingerTipsForever(from, to, 0.5f);
    // Ten whole passes, after which the repeating action must still be running under its tag.
    m_app.step(200, kDt);  // 10 s
    EXPECT_NE(m_layer->getFinger()->getActionByTag(NoviceFinger::kActionTag), nullptr);
    m_app.step(4, kDt);    // 10.2 s: a pass is half way (a pass with its pause is 1 s)
    EXPECT_TRUE(shown());
    EXPECT_NEAR(fingerWorld().x, 160, 3);

    // Turned by hand first, so that the zero below proves that stopping resets the rotation.
    m_layer->getFinger()->setRotation(30);
    m_layer->stopMoveFingerTips();
    EXPECT_EQ(m_layer->getFinger()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(m_layer->getFinger()->getOpacity(), 0);
    EXPECT_EQ(m_layer->getFinger()->getRotation(), 0);
    EXPECT_EQ(m_layer->getUserTag(), NoviceFinger::kHiddenTag);
    // Stopping also clears the remembered points, so they read as zero until the next start.
    EXPECT_EQ(m_layer->getFromPoint(), Vec2());
    EXPECT_EQ(m_layer->getToPoint(), Vec2());
}

TEST_F(NoviceFingerGL, DelayedStartsWaitAndStopCancelsThem) {
    const Vec2 from(60, 100), to(260, 100);
    // One pass without a pause, after a wait of one second. The pass starts at 1 s, so 24 steps,
    // or 1.2 s, find it half way.
    m_layer->delayStartMoveFingerTips(from, to, 1, 0, 1);
    m_app.step(19, kDt);
    EXPECT_FALSE(shown()) << "waits its delay";
    m_app.step(5, kDt);  // 1.2 s: 0.2 s into the pass
    EXPECT_TRUE(shown());
    EXPECT_NEAR(fingerWorld().x, 160, 1);

    // Called while the earlier pass is still moving. The finger must vanish at once, not run on
    // through the new wait.
    m_layer->delayStartMoveFingerTips(from, to, 1, 0, 1);
    EXPECT_FALSE(shown()) << "the running pass is stopped first";
    m_layer->stopMoveFingerTips();
    m_app.step(40, kDt);
    EXPECT_FALSE(shown()) << "a stopped wait never starts";

    // Two passes (0.5 s each), then after the pause the same again.
    m_layer->startPlayFingerAndDelayForever(from, to, 1);
    // A round is 2 * 0.5 s of passes and 1 s of pause, 2 s together: 1.2 s falls in the pause and
    // 2.2 s is 0.2 s into the next round.
    m_app.step(24, kDt);  // 1.2 s: both passes over, in the pause
    EXPECT_FALSE(shown());
    m_app.step(20, kDt);  // 2.2 s: 0.2 s into the next round
    EXPECT_TRUE(shown());
    EXPECT_NEAR(fingerWorld().x, 160, 1);
    m_layer->stopMoveFingerTips();

    // Shown at the point, anchored at its top middle, blinking.
    m_layer->delayStartBlinkFingerTipsForever(Vec2(100, 150), 1);
    // In spite of its name, the delay does not hold back the first showing: the finger is there
    // before any step. The pause comes after the blinks.
    EXPECT_TRUE(shown());
    EXPECT_EQ(m_layer->getUserTag(), NoviceFinger::kShownTag);
    // With the anchor at the top middle, the finger's position is its upper edge, so the picture
    // hangs below the given point.
    EXPECT_EQ(m_layer->getFinger()->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_NEAR(fingerWorld().x, 100, 1e-3);
    EXPECT_NEAR(fingerWorld().y, 150, 1e-3);
    m_app.step(6, kDt);  // 0.3 s: the first blink is off
    EXPECT_FALSE(m_layer->getFinger()->isVisible());
    m_app.step(5, kDt);  // 0.55 s: back on
    EXPECT_TRUE(m_layer->getFinger()->isVisible());
    // 44 steps in all. By 2.2 s the blinks are over and the finger is hidden through its
    // visibility, not its opacity.
    m_app.step(33, kDt);  // 2.2 s: hidden for the pause
    EXPECT_FALSE(m_layer->getFinger()->isVisible());
    m_layer->stopMoveFingerTips();
    // Stopping must put the centre anchor back, or a later moving pass would run with the finger
    // hanging below its path.
    EXPECT_EQ(m_layer->getFinger()->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

}  // namespace
