// Framework sprites on the headless screen: image variants by file-name suffix, lazy and
// asynchronous loading behind the placeholder, grey drawing, clones and the layer's content box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "framework/nodes/XFLayer.h"
#include "framework/nodes/XFSprite.h"
#include "framework/nodes/XFSpriteImageView.h"

using engine::Color4B;
using engine::HeadlessApp;
using engine::Node;
using engine::Texture;
using engine::TextureCache;
using engine::Vec2;

namespace {

// Writes small images of known colours to a writable folder, then drives framework sprites, layers
// and image views with touches, loads and frames. Results are read in two ways: by comparing a
// node's texture with the cache's texture for a file name, and by reading pixels of the drawn
// screen. The XFSpriteGL tests share one fixture, which must write the images and start the scene
// before a test body names a file. A drawn result shows only after a step, while names, sizes and
// textures of synchronous loads can be checked at once.
const std::string kData = PETSALON_TEST_DATA "/framework_nodes/";

// A 64 x 64 screen, a scene, and small solid images written to "fw/" in the writable folder.
class XFSpriteGL : public ::testing::Test {
protected:
    // The options are passed while the members are still being built, which is why options() is
    // static and uses no member.
    XFSpriteGL() : m_app(options()) {}

    static HeadlessApp::Options options() {
        HeadlessApp::Options o;
        o.frame = engine::Size(64, 64);
        o.design = engine::Size(64, 64);
        o.withGL = true;
        // The folder compareReference works with; the grey-drawing test compares its screen with
        // an image there.
        o.referenceFolder = kData;
        return o;
    }

    void SetUp() override {
        ASSERT_TRUE(m_app.hasGL());
        // Static, so it outlives a single test; a value left by an earlier test in the same
        // process would otherwise carry over into this one.
        XFBase::s_globalMovingTouchId = -1;
        // Makes names such as "fw/star.png" resolve inside the writable folder, where the images
        // are written below.
        engine::Files::getInstance().addSearchPath(m_app.writableFolder(), true);
        const std::string folder = m_app.writableFolder() + "fw/";
        std::filesystem::create_directories(folder);
        // The three star files differ only in the part after "_", so a suffix swap can be told by
        // colour: red is normal, green is "click", blue is "off".
        writeSolid(folder + "star.png", Color4B(255, 0, 0, 255));
        writeSolid(folder + "star_click.png", Color4B(0, 255, 0, 255));
        writeSolid(folder + "star_off.png", Color4B(0, 0, 255, 255));
        // 6 x 6 where the others are 4 x 4, so that a change of image also shows in the content
        // size.
        writeSolid(folder + "pressed.png", Color4B(255, 255, 0, 255), 6);
        writeFramed(folder + "framed.png");
        m_scene = engine::Scene::create();
        m_app.director()->runWithScene(m_scene.get());
        m_app.step();
    }

    // Returns void because ASSERT needs it. A failed ASSERT leaves only this helper, but it still
    // counts as a fatal failure of SetUp, so GoogleTest skips the test body.
    static void writeSolid(const std::string& path, Color4B c, int size = 4) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < size * size; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(size, size, rgba.data(), true));
        ASSERT_TRUE(image.saveToFile(path, false));
    }

    // 12 x 12: a red border 4 pixels wide around a green centre.
    static void writeFramed(const std::string& path) {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                // Columns and rows 0 to 3 and 8 to 11 are border, 4 to 7 are centre. The centre is
                // therefore Rect(4, 4, 4, 4), which the tests use as cap insets and as a sprite
                // frame.
                const bool border = x < 4 || y < 4 || x >= 8 || y >= 8;
                rgba.insert(rgba.end(), {uint8_t(border ? 255 : 0), uint8_t(border ? 0 : 255), 0, 255});
            }
        }
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(12, 12, rgba.data(), true));
        ASSERT_TRUE(image.saveToFile(path, false));
    }

    // Gives the cache's texture for a name. Comparing it by pointer with a sprite's texture tells
    // which image the sprite shows, without reading pixels.
    static Texture* texture(const std::string& name) { return TextureCache::getInstance().load(name); }

    // Must stay before m_scene: members are destroyed in reverse order, so the scene is released
    // while the app still lives.
    HeadlessApp m_app;
    engine::RefPtr<engine::Scene> m_scene;
};

TEST_F(XFSpriteGL, PressedAndDisabledVariantsBySuffix) {
    XFSprite* sprite = XFSprite::create("fw/star.png");
    ASSERT_NE(sprite, nullptr);
    // 4 x 4 scaled by 8 covers 16 to 48 on both axes, so the touches at (32, 32) land on it.
    sprite->setScale(8);
    sprite->setPosition(32, 32);
    m_scene->addChild(sprite);
    sprite->setOnClick([](Node*, XFTouchEvent*) {});
    // Separator and suffix go in before the extension: "fw/star.png" becomes "fw/star_click.png"
    // while pressed.
    sprite->setSelectedSpriteSuffix("_", "click", false);

    m_app.touchDown(1, {32, 32});
    EXPECT_EQ(sprite->getSpriteFileName(), "fw/star_click.png");
    EXPECT_EQ(sprite->getTexture(), texture("fw/star_click.png"));
    m_app.touchUp(1);
    EXPECT_EQ(sprite->getSpriteFileName(), "fw/star.png");
    EXPECT_EQ(sprite->getTexture(), texture("fw/star.png"));

    // "|": the suffix is a whole other image; the release goes back to the normal file name.
    sprite->setSelectedFileName("fw/pressed.png");
    sprite->setNormalFileName("fw/star.png");
    m_app.touchDown(1, {32, 32});
    EXPECT_EQ(sprite->getTexture(), texture("fw/pressed.png"));
    // The content size follows the image shown: 6 x 6 while pressed, against 4 x 4 for the star.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(6, 6));
    m_app.touchUp(1);
    EXPECT_EQ(sprite->getTexture(), texture("fw/star.png"));

    // A name that already carries a suffix after the separator has it replaced, both ways.
    sprite->setDisabledSpriteSuffix("_", "off");
    // The normal name now ends in "_click" itself. Disabling replaces that part by "off", and
    // enabling goes back to the bare "fw/star.png", not to the name loaded here.
    sprite->loadSpriteTexture("fw/star_click.png", false, true);
    sprite->setEnabled(false);
    EXPECT_EQ(sprite->getSpriteFileName(), "fw/star_off.png");
    EXPECT_EQ(sprite->getTexture(), texture("fw/star_off.png"));
    sprite->setEnabled(true);
    EXPECT_EQ(sprite->getSpriteFileName(), "fw/star.png");

    // Pressing a layer swaps the images of its framework children.
    XFLayer* layer = XFLayer::create();
    m_scene->addChild(layer);
    XFSprite* a = XFSprite::create("fw/star.png");
    XFSprite* b = XFSprite::create("fw/star.png");
    a->setPosition(10, 10);
    b->setPosition(50, 50);
    layer->addChild(a);
    layer->addChild(b);
    layer->setSelectedSpriteSuffix("_", "click", false);
    layer->setOnClick([](Node*, XFTouchEvent*) {});
    sprite->setVisible(false);
    // The touch hits only `a`, but the press belongs to the layer, so `b` swaps its image too.
    m_app.touchDown(1, {10, 10});
    EXPECT_EQ(a->getSpriteFileName(), "fw/star_click.png");
    EXPECT_EQ(b->getSpriteFileName(), "fw/star_click.png");
    m_app.touchUp(1);
    EXPECT_EQ(b->getSpriteFileName(), "fw/star.png");
    // The sprites are 4 x 4 around (10, 10) and (50, 50), covering 8 to 12 and 48 to 52. The box
    // runs from 8 to 52, which makes 44 on each side.
    const engine::Rect box = layer->getContentRectInWorld();
    EXPECT_EQ(box, engine::Rect(8, 8, 44, 44)) << "the box around both sprites";
}

TEST_F(XFSpriteGL, LazyLoadingBehindThePlaceholder) {
    XFSprite* sprite = XFSprite::spriteWithoutLoad("fw/star.png");
    ASSERT_NE(sprite, nullptr);
    m_scene->addChild(sprite);
    // Values unlike the usual defaults, so that a reset during a load or unload would show in the
    // checks below.
    sprite->setAnchorPoint(Vec2(0.2f, 0.3f));
    sprite->setOpacity(120);
    sprite->setColor(engine::Color3B(10, 200, 30));
    sprite->setFlippedX(true);
    EXPECT_FALSE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getTexture(), texture(XFSprite::kPlaceholderImage));
    // The argument asks for a load in the background; with false the texture is in place when the
    // call returns, and no frame has to be stepped.
    sprite->loadSpriteTexture(false);
    EXPECT_TRUE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getTexture(), texture("fw/star.png"));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(4, 4));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.2f, 0.3f));
    EXPECT_EQ(sprite->getOpacity(), 120);
    // Set only now, between load and unload, so the look that has to survive includes a change
    // made while the image was shown.
    sprite->setFlippedY(true);
    sprite->unloadSpriteTexture();
    EXPECT_FALSE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getTexture(), texture(XFSprite::kPlaceholderImage));
    // The placeholder keeps the whole look, not only the anchor (a plain re-init resets them).
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.2f, 0.3f));
    EXPECT_EQ(sprite->getOpacity(), 120);
    EXPECT_EQ(sprite->getColor(), engine::Color3B(10, 200, 30));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    sprite->loadSpriteTexture(false);
    EXPECT_EQ(sprite->getOpacity(), 120) << "an unload and reload keeps the sprite's look";
    EXPECT_EQ(sprite->getColor(), engine::Color3B(10, 200, 30));
    EXPECT_TRUE(sprite->isFlippedX() && sprite->isFlippedY());

    // A synchronous load of a missing file leaves it unloaded, so a later load can try again.
    XFSprite* missing = XFSprite::spriteWithoutLoad("fw/absent.png");
    m_scene->addChild(missing);
    missing->loadSpriteTexture(false);
    EXPECT_FALSE(missing->isSpriteLoaded());
    EXPECT_EQ(missing->getTexture(), texture(XFSprite::kPlaceholderImage));
}

TEST_F(XFSpriteGL, AsynchronousLoadsAndTheirFailure) {
    XFSprite* sprite = XFSprite::spriteWithoutLoad("fw/star.png");
    m_scene->addChild(sprite);
    // Drops the autorelease pool's reference, so that a later drain cannot change the count
    // compared below. It has to come after addChild: from then on the scene's reference keeps the
    // sprite alive.
    engine::AutoreleasePool::drain();
    const int refs = sprite->referenceCount();
    sprite->loadSpriteTexture(true);
    EXPECT_TRUE(sprite->isSpriteLoaded()) << "marked at once";
    sprite->loadSpriteTexture(true);  // no second load
    // One more reference, not two: the repeated call starts nothing and so holds nothing.
    EXPECT_EQ(sprite->referenceCount(), refs + 1) << "kept alive while loading";
    ASSERT_TRUE(m_app.runUntil([&] { return sprite->getTexture() == texture("fw/star.png"); }, 120));
    m_app.step();
    EXPECT_EQ(sprite->referenceCount(), refs);

    // A missing file: the placeholder stays, the sprite is unloaded and not leaked.
    XFSprite* missing = XFSprite::spriteWithoutLoad("fw/absent.png");
    m_scene->addChild(missing);
    engine::AutoreleasePool::drain();
    const int missingRefs = missing->referenceCount();
    missing->loadSpriteTexture(true);
    // The wait is on the cache, not on the sprite, because a failed load never changes the
    // sprite's texture.
    m_app.runUntil([] { return !TextureCache::getInstance().isLoading(); }, 120);
    m_app.step();
    EXPECT_FALSE(missing->isSpriteLoaded());
    EXPECT_EQ(missing->getTexture(), texture(XFSprite::kPlaceholderImage));
    EXPECT_EQ(missing->referenceCount(), missingRefs);

    // Two loads in a row: the second name wins whatever order the answers come in.
    TextureCache::getInstance().removeAll();
    XFSprite* twice = XFSprite::spriteWithoutLoad("fw/star_off.png");
    m_scene->addChild(twice);
    twice->loadSpriteTexture(true);
    // Renames the sprite while the load of star_off is still pending. When that answer arrives it
    // no longer matches the wanted name and must not replace star_click.
    twice->loadSpriteTexture("fw/star_click.png", true, true);
    m_app.runUntil([] { return !TextureCache::getInstance().isLoading(); }, 120);
    m_app.step();
    EXPECT_EQ(twice->getTexture(), texture("fw/star_click.png"));
    EXPECT_EQ(twice->getSpriteFileName(), "fw/star_click.png");
    EXPECT_TRUE(twice->isSpriteLoaded());

    // A sprite removed with its load pending lives until the answer, then goes.
    engine::WeakPtr<Node> weak;
    {
        XFSprite* orphan = XFSprite::spriteWithoutLoad("fw/pressed.png");
        weak = orphan;
        m_scene->addChild(orphan);
        orphan->loadSpriteTexture(true);
        // The scene gives up its reference here while the load still holds one. `orphan` goes out
        // of scope at once, since the pointer is not to be used after the answer.
        orphan->removeFromParent();
    }
    m_app.runUntil([] { return !TextureCache::getInstance().isLoading(); }, 120);
    m_app.step(2);
    EXPECT_TRUE(weak.expired());
}

TEST_F(XFSpriteGL, GreyModeDrawsGrey) {
    XFLayer* layer = XFLayer::create();
    m_scene->addChild(layer);
    XFSprite* left = XFSprite::create("fw/star.png");
    // 4 x 4 scaled by 6 is 24 wide: this sprite covers 4 to 28 in x and the other 36 to 60, so
    // each pixel read below belongs to one sprite only.
    left->setScale(6);
    left->setPosition(16, 32);
    layer->addChild(left);
    engine::Sprite* plain = engine::Sprite::create("fw/star_click.png");
    plain->setScale(6);
    plain->setPosition(48, 32);
    layer->addChild(plain);

    // One call on the layer reaches both children, the framework sprite and the plain engine
    // sprite.
    layer->setGrayEnabled(true, true);
    EXPECT_TRUE(left->isGrayEnabled());
    m_app.step();
    const Color4B a = m_app.pixelAt(16, 32), b = m_app.pixelAt(48, 32);
    EXPECT_EQ(a.r, a.g);
    EXPECT_EQ(a.g, a.b);
    EXPECT_EQ(b.r, b.g);
    EXPECT_GT(b.g, a.g) << "green is lighter than red in grey";
    EXPECT_TRUE(m_app.compareReference("grey-sprites", m_app.screenImage()));

    layer->setGrayEnabled(false, true);
    // The switch shows only in the next drawn frame; the exact source colours must then be back.
    m_app.step();
    EXPECT_EQ(m_app.pixelAt(16, 32), Color4B(255, 0, 0, 255));
    EXPECT_EQ(m_app.pixelAt(48, 32), Color4B(0, 255, 0, 255));
}

TEST_F(XFSpriteGL, CloneKeepsImageStateAndLook) {
    Texture* sheet = texture("fw/pressed.png");
    XFSprite* source = XFSprite::createWithTexture(sheet, "fw/pressed.png");
    ASSERT_NE(source, nullptr);
    // A part of the 6 x 6 image, so the clone has to copy the rectangle and its size as well;
    // copying the texture alone would show the whole image.
    source->setTextureRect(engine::Rect(1, 1, 3, 2), false, engine::Size(3, 2));
    source->setOpacity(90);
    source->setColor(engine::Color3B(10, 20, 30));
    source->setFlippedX(true);
    // The tags 77 and 78 are how the copies are found again in the clone; the z values 2 and -1
    // check that the drawing order is copied too.
    source->addChild(XFSprite::create("fw/star.png"), 2, 77);
    engine::Sprite* plain = engine::Sprite::createWithTexture(sheet, engine::Rect(2, 2, 2, 2));
    plain->setPosition(3, 4);
    plain->setScale(2);
    source->addChild(plain, -1, 78);
    m_scene->addChild(source);

    // The second argument decides about plain engine children. With false the framework child 77
    // is copied and the plain sprite 78 is left out.
    auto* copy = dynamic_cast<XFSprite*>(source->clone(true, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTexture(), sheet);
    EXPECT_EQ(copy->getTextureRect(), engine::Rect(1, 1, 3, 2));
    EXPECT_EQ(copy->getContentSize(), engine::Size(3, 2));
    EXPECT_EQ(copy->getSpriteFileName(), "fw/pressed.png");
    EXPECT_EQ(copy->getOpacity(), 90);
    EXPECT_EQ(copy->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_TRUE(copy->isFlippedX());
    ASSERT_NE(copy->getChildByTag(77), nullptr);
    EXPECT_EQ(copy->getChildByTag(77)->getLocalZOrder(), 2);
    EXPECT_EQ(copy->getChildByTag(78), nullptr) << "plain children only when asked";

    // Plain sprites are copied on request with their texture rectangle, place and look.
    auto* withPlain = dynamic_cast<XFSprite*>(source->clone(false, true));
    ASSERT_NE(withPlain, nullptr);
    auto* plainCopy = dynamic_cast<engine::Sprite*>(withPlain->getChildByTag(78));
    ASSERT_NE(plainCopy, nullptr);
    EXPECT_EQ(plainCopy->getTexture(), sheet);
    EXPECT_EQ(plainCopy->getTextureRect(), engine::Rect(2, 2, 2, 2));
    EXPECT_EQ(plainCopy->getPosition(), Vec2(3, 4));
    EXPECT_EQ(plainCopy->getScale(), 2.0f);
    EXPECT_EQ(plainCopy->getLocalZOrder(), -1);

    // The other plain kinds that can be copied: gradient and colour layers, nine-slice sprites.
    XFLayer* holder = XFLayer::create();
    // The end colour's alpha is kept apart from the colour: (0, 0, 255, 100) is read back below as
    // blue with opacity 100.
    auto* gradient = engine::LayerGradient::create(Color4B(255, 0, 0, 200), Color4B(0, 0, 255, 100), Vec2(1, 0));
    gradient->setContentSize(engine::Size(20, 10));
    holder->addChild(gradient, 0, 1);
    holder->addChild(engine::LayerColor::create(Color4B(1, 2, 3, 4), 7, 8), 0, 2);
    auto* nine = engine::NineSliceSprite::create("fw/framed.png", engine::Rect(4, 4, 4, 4));
    nine->setContentSize(engine::Size(30, 30));
    // Switched off after the size is set, so the clone must carry over both the 30 x 30 size and
    // the disabled slicing.
    nine->setScale9Enabled(false);
    holder->addChild(nine, 0, 3);
    // A bare Node is not one of the kinds that can be copied. It is passed over, and the other
    // children of the layer are still cloned.
    holder->addChild(Node::create(), 0, 4);
    auto* layerCopy = dynamic_cast<XFLayer*>(holder->clone(false, true));
    ASSERT_NE(layerCopy, nullptr);
    auto* g = dynamic_cast<engine::LayerGradient*>(layerCopy->getChildByTag(1));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getContentSize(), engine::Size(20, 10));
    EXPECT_EQ(g->getEndColor(), engine::Color3B(0, 0, 255));
    EXPECT_EQ(g->getEndOpacity(), 100);
    EXPECT_EQ(g->getVector(), Vec2(1, 0));
    auto* c = dynamic_cast<engine::LayerColor*>(layerCopy->getChildByTag(2));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(c->getOpacity(), 4);
    EXPECT_EQ(c->getContentSize(), engine::Size(7, 8));
    auto* n = dynamic_cast<engine::NineSliceSprite*>(layerCopy->getChildByTag(3));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getContentSize(), engine::Size(30, 30));
    EXPECT_EQ(n->getCapInsets(), engine::Rect(4, 4, 4, 4));
    EXPECT_FALSE(n->isScale9Enabled());
    EXPECT_EQ(n->getSprite()->getTexture(), texture("fw/framed.png"));
    EXPECT_EQ(layerCopy->getChildByTag(4), nullptr) << "other plain kinds are skipped";

    XFSprite* lazy = XFSprite::spriteWithoutLoad("fw/star.png");
    auto* lazyCopy = dynamic_cast<XFSprite*>(lazy->clone(false, false));
    ASSERT_NE(lazyCopy, nullptr);
    // Cloning loads nothing: the copy takes over the file name and the unloaded state, and its own
    // load then finds the image.
    EXPECT_FALSE(lazyCopy->isSpriteLoaded());
    lazyCopy->loadSpriteTexture(false);
    EXPECT_EQ(lazyCopy->getTexture(), texture("fw/star.png"));
}

// Clipped layers with a full-screen red child; pixels are read in design units from the bottom.
TEST_F(XFSpriteGL, ClippedLayersDrawOnlyInsideTheirAreas) {
    // The 4 x 4 star scaled by 16 fills the whole 64 x 64 screen, so a pixel that is not red was
    // cut off by a clip or covered by something else.
    auto redLayer = [&](Node* parent) {
        XFLayer* layer = XFLayer::create();
        layer->setContentSize(engine::Size(64, 64));
        XFSprite* fill = XFSprite::create("fw/star.png");
        fill->setScale(16);
        fill->setPosition(32, 32);
        layer->addChild(fill);
        parent->addChild(layer);
        return layer;
    };
    // pixelAt counts rows from the top, the tests from the bottom: y 4 is row 59.
    auto red = [&](int x, int y) { return m_app.pixelAt(x, 63 - y) == Color4B(255, 0, 0, 255); };

    XFLayer* outer = redLayer(m_scene.get());
    outer->setClipArea(engine::Rect(0, 0, 32, 32), false);
    m_app.step();
    EXPECT_TRUE(red(4, 4));
    EXPECT_FALSE(red(40, 40));
    EXPECT_FALSE(red(40, 4));

    // Nested: only the intersection; disjoint: nothing.
    outer->removeAllChildren();
    XFLayer* inner = redLayer(outer);
    // The outer clip covers 0 to 32 and this one 16 to 48, leaving 16 to 32. (4, 4) lies only in
    // the outer area and (40, 40) only in the inner one, so both must stay empty.
    inner->setClipArea(engine::Rect(16, 16, 32, 32), false);
    m_app.step();
    EXPECT_TRUE(red(20, 20));
    EXPECT_FALSE(red(4, 4));
    EXPECT_FALSE(red(40, 40));
    // 40 to 50 does not meet 0 to 32. (44, 44) would turn red if the inner clip replaced the outer
    // one instead of narrowing it.
    inner->setClipArea(engine::Rect(40, 40, 10, 10), false);
    m_app.step();
    EXPECT_FALSE(red(44, 44));
    EXPECT_FALSE(red(20, 20));

    // A sibling drawn after a clipped layer is not clipped.
    outer->removeFromParent();
    XFLayer* moved = redLayer(m_scene.get());
    moved->setPosition(16, 0);
    // With false the area is in the layer's own space. The layer stands at x 16, so 0 to 16
    // becomes 16 to 32 on screen, which holds the pixel at x 20.
    moved->setClipArea(engine::Rect(0, 0, 16, 16), false);
    XFSprite* after = XFSprite::create("fw/star_click.png");
    // The star covers 58 to 62, well outside the clip before it, and would vanish if that clip
    // stayed in force. Its centre is read at row 63 - 60 = 3.
    after->setPosition(60, 60);
    m_scene->addChild(after);
    m_app.step();
    EXPECT_TRUE(red(20, 4)) << "layer space follows the layer";
    EXPECT_FALSE(red(4, 4));
    EXPECT_EQ(m_app.pixelAt(60, 3), Color4B(0, 255, 0, 255));
    // With true the area is in the parent's space, 0 to 16 on screen. The red content begins at
    // 16, so the two do not overlap and nothing is drawn.
    moved->setClipArea(engine::Rect(0, 0, 16, 16), true);
    m_app.step();
    EXPECT_FALSE(red(20, 4)) << "parent space ignores the layer's own move";
    EXPECT_FALSE(red(4, 4)) << "the layer's content starts at x 16";
    // Now the area reaches 24 and overlaps the content from 16 to 24, so x 20 is red again.
    moved->setClipArea(engine::Rect(0, 0, 24, 16), true);
    m_app.step();
    EXPECT_TRUE(red(20, 4));
}

}  // namespace

#include "framework/nodes/DrawNode3D.h"

namespace {

TEST_F(XFSpriteGL, DrawNode3DDrawsItsLinesAndGrows) {
    DrawNode3D* lines = DrawNode3D::create();
    m_scene->addChild(lines);
    EXPECT_EQ(lines->capacity(), DrawNode3D::kInitialCapacity);
    const engine::Color4F green(0, 1, 0, 1);
    // The half puts the line on the middle of a pixel row: y 32.5 lies in row 32 from the bottom,
    // which is row 31 from the top.
    lines->drawLine(engine::Vec3(0, 32.5f, 0), engine::Vec3(64, 32.5f, 0), green);
    // Corners 0 to 3 are the front face at z 0. Its left edge at x 8.5 falls in pixel column 8,
    // and (14, 14) is near the middle of the face.
    const engine::Vec3 box[8] = {{8.5f, 8.5f, 0},   {8.5f, 20.5f, 0},   {20.5f, 20.5f, 0}, {20.5f, 8.5f, 0},
                                 {20.5f, 8.5f, -4}, {20.5f, 20.5f, -4}, {8.5f, 20.5f, -4}, {8.5f, 8.5f, -4}};
    lines->drawCube(box, engine::Color4F(1, 0, 0, 1));
    // Two vertices for the single line, and two for each of the cube's 12 edges.
    EXPECT_EQ(lines->vertexCount(), 2u + 24u);
    m_app.step();
    EXPECT_EQ(m_app.pixelAt(40, 31), Color4B(0, 255, 0, 255));
    EXPECT_EQ(m_app.pixelAt(8, 63 - 14).r, 255) << "a box edge";
    EXPECT_EQ(m_app.pixelAt(14, 63 - 14), Color4B(0, 0, 0, 255)) << "inside the box is empty";

    lines->clear();
    m_app.step();
    EXPECT_EQ(m_app.pixelAt(40, 31), Color4B(0, 0, 0, 255));

    // Past the first capacity: doubled while the request fits, else grown by the request.
    for (int i = 0; i < 300; ++i) lines->drawLine(engine::Vec3(), engine::Vec3(1, 1, 0), green);
    EXPECT_EQ(lines->capacity(), 2 * DrawNode3D::kInitialCapacity);
    m_app.director()->notifyEnterForeground();
    m_app.step();
}

}  // namespace

namespace {

TEST_F(XFSpriteGL, ImageViewStretchesBySlicesOrScales) {
    XFSpriteImageView* view = XFSpriteImageView::create("fw/framed.png");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize(), engine::Size(12, 12));
    EXPECT_TRUE(view->isSpriteLoaded());
    // With the anchor at the corner and the position at (2, 2), the view covers 2 to 62 in x and
    // fits the 64 pixel screen at its full width of 60.
    view->setAnchorPoint(Vec2(0, 0));
    view->setPosition(2, 2);
    // The rectangle is the green centre of the image, so the red border is what keeps its size
    // when the view is sliced.
    view->setCapInsets(engine::Rect(4, 4, 4, 4));
    view->setScale9Enabled(true);
    view->setContentSize(engine::Size(60, 30));
    m_scene->addChild(view);
    // Takes view coordinates from the bottom left: adds the view's offset of 2 and turns the row
    // round for pixelAt.
    auto at = [&](int x, int y) { return m_app.pixelAt(2 + x, 63 - (2 + y)); };
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255);
    m_app.step();
    // Sliced to 60 wide, the border fills 0 to 4 and 56 to 60 and the green centre takes the 52
    // between. So x 12 and 48 are green, while 1 and 58 are red.
    EXPECT_EQ(at(1, 15), red) << "corners and edges keep 4 pixels";
    EXPECT_EQ(at(12, 15), green);
    EXPECT_EQ(at(48, 15), green);
    EXPECT_EQ(at(58, 15), red);
    view->setScale9Enabled(false);
    m_app.step();
    // Without slices the factor is 60 / 12 = 5 in x and 30 / 12 = 2.5 in y. x 12 is then still
    // border, and (30, 15) is in the centre.
    EXPECT_EQ(at(12, 15), red) << "the whole image scaled: the border is 20 pixels wide";
    EXPECT_EQ(at(30, 15), green);

    // A kept size survives other images; the clone has its own nine-slice sprite.
    view->keepContentSize(true);
    view->loadSpriteTexture("fw/star.png", false, true);
    EXPECT_EQ(view->getContentSize(), engine::Size(60, 30));
    view->setContentSize(engine::Size(10, 10));
    EXPECT_EQ(view->getContentSize(), engine::Size(60, 30));
    auto* copy = dynamic_cast<XFSpriteImageView*>(view->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), engine::Size(60, 30));
    EXPECT_EQ(copy->getSpriteFileName(), "fw/star.png");
    EXPECT_EQ(copy->getCapInsets(), engine::Rect(4, 4, 4, 4));
    EXPECT_TRUE(copy->isKeepContentSize());
    EXPECT_NE(copy->getScale9Sprite(), view->getScale9Sprite());
    // The nine-slice sprite lives in the protected node. A count of 2 would mean that cloning
    // added one to the copy's own.
    EXPECT_EQ(copy->getProtectedNode()->getChildrenCount(), 1u);

    view->setGrayEnabled(true);
    EXPECT_EQ(view->getScale9Sprite()->getState(), engine::NineSliceSprite::State::Grey);
    m_app.step();
    // The view shows the red star by now, so equal channels here come from the grey state and not
    // from the image.
    const Color4B grey = at(30, 15);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);

    // Unloaded: the placeholder's size until the image loads.
    XFSpriteImageView* lazy = XFSpriteImageView::create();
    lazy->setSpriteFileName("fw/pressed.png");
    lazy->loadLazySpriteTexture();
    EXPECT_FALSE(lazy->isSpriteLoaded());
    EXPECT_EQ(lazy->getContentSize(), engine::Size(2, 2));
    // Asks for a background load, but the checks follow without a step: the image and its 6 x 6
    // size have to be there when the call returns.
    lazy->loadSpriteTexture(true);
    EXPECT_TRUE(lazy->isSpriteLoaded()) << "image views always load at once";
    EXPECT_EQ(lazy->getContentSize(), engine::Size(6, 6));
}

}  // namespace

#include "engine/render/Capture.h"
#include "framework/bridge/XFUtils.h"

namespace {

// The protected node draws above the children of negative z and below the others.
TEST_F(XFSpriteGL, ProtectedNodeDrawsBetweenTheChildren) {
    XFLayer* layer = XFLayer::create();
    m_scene->addChild(layer);
    // All squares are 16 x 16 and centred on the same point, so the one pixel read there shows
    // which of them is drawn last.
    auto square = [&](const char* file, Node* parent, int z) {
        XFSprite* s = XFSprite::create(file);
        s->setScale(4);
        s->setPosition(32, 32);
        parent->addChild(s, z);
        return s;
    };
    square("fw/star.png", layer, -1);                           // red, below
    square("fw/star_click.png", layer->getProtectedNode(), 0);  // green, protected
    XFSprite* above = square("fw/star_off.png", layer, 0);      // blue, above
    m_app.step();
    EXPECT_EQ(m_app.pixelAt(32, 31), Color4B(0, 0, 255, 255));
    above->setVisible(false);
    m_app.step();
    EXPECT_EQ(m_app.pixelAt(32, 31), Color4B(0, 255, 0, 255)) << "the protected node covers negative z";
    // Black rather than red: at opacity 0 the child at z -1 disappears together with the protected
    // node's square.
    layer->setOpacity(0);
    m_app.step();
    EXPECT_EQ(m_app.pixelAt(32, 31), Color4B(0, 0, 0, 255)) << "the protected node follows the layer's opacity";
}

// A capture at the frame's resolution of a layer with a clipped child and a sibling drawn after
// it: the clip moves with the capture offset, and the sibling is drawn in the render texture's
// viewport, as on screen.
TEST(XFLayerCapture, ClippedChildInsideACapture) {
    HeadlessApp::Options o;
    // Twice the design size: a design unit is two pixels on screen, and also in the capture, which
    // is made at the frame's resolution.
    o.frame = engine::Size(128, 128);
    o.design = engine::Size(64, 64);
    o.withGL = true;
    HeadlessApp app(o);
    ASSERT_TRUE(app.hasGL());
    auto* scene = engine::Scene::create();
    app.director()->runWithScene(scene);
    XFLayer* root = XFLayer::create();
    root->setContentSize(engine::Size(64, 64));
    scene->addChild(root);
    XFLayer* clipped = XFLayer::create();
    clipped->setContentSize(engine::Size(64, 64));
    clipped->setClipArea(engine::Rect(0, 0, 32, 32), false);
    root->addChild(clipped);
    // A single white pixel in memory replaces the image files of the other tests, as this test has
    // no fixture to write them. Colour and scale turn it into each rectangle.
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    // adopt takes over the reference that `new` gives, so the image is released when the pointer
    // goes out of scope.
    engine::RefPtr<engine::Image> whiteImage = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    ASSERT_TRUE(whiteImage->initWithRawData(1, 1, whitePixel, true));
    Texture* white = TextureCache::getInstance().add(whiteImage.get(), "xf-white");
    ASSERT_NE(white, nullptr);
    auto* fill = XFSprite::createWithTexture(white);
    fill->setColor(engine::Color3B::RED);
    fill->setScale(64);
    fill->setPosition(32, 32);
    clipped->addChild(fill);
    auto* sibling = XFSprite::createWithTexture(white);
    sibling->setColor(engine::Color3B::GREEN);
    // 8 x 8 around (32, 48) covers 28 to 36 in x and 44 to 52 in y. That is above the clip, which
    // ends at y 32, so red cannot show there.
    sibling->setScale(8);
    sibling->setPosition(32, 48);
    root->addChild(sibling);
    app.step();

    // Starts at x 8, not 0, so that the clip must be shifted with the capture. 48 design units
    // give the width of 96 pixels checked below.
    const engine::Rect rect(8, 0, 48, 64);
    // Set before the capture and put back right after it, ahead of the ASSERTs; a failed ASSERT
    // would otherwise leave the capture state on.
    XFUtils::setCaptureState(true, true, engine::captureNodePosition(rect, true));
    engine::RefPtr<engine::Image> image(engine::captureNode(root, rect, true));
    XFUtils::setCaptureState(false, false, Vec2());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 96);
    // Turns a design point into a pixel of the capture: takes off the rectangle's x of 8, doubles,
    // and counts rows from the top. (28, 16) is read at x 40, row 95, with 4 bytes for each pixel.
    auto px = [&](int designX, int designY) {
        const int x = (designX - 8) * 2, y = 127 - designY * 2;
        const uint8_t* p = image->data() + (y * image->width() + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    const Color4B screenSibling = app.pixelAt(64, 127 - 96);
    EXPECT_EQ(screenSibling.g, 255);
    EXPECT_EQ(px(28, 16).r, 255) << "inside the clip";
    EXPECT_NE(px(36, 16).r, 255) << "outside the clip";
    // Compared with the screen pixel instead of plain green, so a difference between drawing to
    // the screen and to the capture would show.
    EXPECT_EQ(px(32, 48), screenSibling) << "the sibling as on screen";
    // x 27 lies just left of the sibling's edge at 28. It is fully transparent there, so the
    // sibling was not drawn too wide or shifted.
    EXPECT_EQ(px(27, 48), Color4B(0, 0, 0, 0)) << "and no wider";
}

}  // namespace

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

TEST_F(XFSpriteGL, SpriteFrameNamesPickFrames) {
    Texture* sheet = texture("fw/framed.png");
    auto& frames = engine::SpriteFrameCache::getInstance();
    // The red corner and the green centre of the framed image become two frames whose names differ
    // by "_click". The suffix rule for files can then be checked on frame names.
    frames.addSpriteFrame(
        engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 4, 4), false, Vec2(), engine::Size(4, 4)),
        "sheet/corner.png");
    frames.addSpriteFrame(
        engine::SpriteFrame::create(sheet, engine::Rect(4, 4, 4, 4), false, Vec2(), engine::Size(4, 4)),
        "sheet/corner_click.png");
    EXPECT_EQ(XFSprite::createWithSpriteFrameName("sheet/absent.png"), nullptr);
    XFSprite* sprite = XFSprite::createWithSpriteFrameName("sheet/corner.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFromSpriteFrame());
    EXPECT_EQ(sprite->getSpriteFileName(), "sheet/corner.png");
    sprite->setScale(8);
    sprite->setPosition(32, 32);
    sprite->setOpacity(200);
    m_scene->addChild(sprite);
    sprite->setOnClick([](Node*, XFTouchEvent*) {});
    sprite->setSelectedSpriteSuffix("_", "click", false);
    // With the opacity effect off, a press changes only the frame, and the 200 set above must
    // stay.
    sprite->setEffectOpacityEnabled(false);

    m_app.touchDown(1, {32, 32});
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(4, 4, 4, 4)) << "the pressed frame";
    EXPECT_EQ(sprite->getOpacity(), 200);
    m_app.touchUp(1);
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 4, 4));

    sprite->unloadSpriteTexture();
    EXPECT_EQ(sprite->getTexture(), texture(XFSprite::kPlaceholderImage));
    // A background load is asked for, but the frame's texture is checked without a step in
    // between.
    sprite->loadSpriteTexture(true);
    EXPECT_EQ(sprite->getTexture(), sheet) << "frames load at once";
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 4, 4));

    // A trimmed frame: the clone keeps its untrimmed size and draws the same pixels.
    frames.addSpriteFrame(
        engine::SpriteFrame::create(sheet, engine::Rect(4, 0, 4, 4), true, Vec2(2, -1), engine::Size(8, 6)),
        "sheet/trimmed.png");
    XFSprite* trimmed = XFSprite::createWithSpriteFrameName("sheet/trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    trimmed->setScale(2);
    trimmed->setPosition(20, 32);
    m_scene->addChild(trimmed);
    auto* twin = dynamic_cast<XFSprite*>(trimmed->clone(false, false));
    ASSERT_NE(twin, nullptr);
    twin->setPositionX(44);
    m_scene->addChild(twin);
    EXPECT_EQ(twin->getContentSize(), engine::Size(8, 6));
    // The first sprite covers 16 to 48 and would hide parts of the two being compared.
    sprite->setVisible(false);
    m_app.step();
    // At scale 2 each sprite is 16 x 12 around y 32. The window of 22 x 20 pixels leaves a margin
    // on every side, so a pixel drawn outside the expected area is found too. The centres are 24
    // apart, so the two windows do not overlap.
    for (int y = 22; y < 42; ++y) {
        for (int dx = -11; dx < 11; ++dx) {
            ASSERT_EQ(m_app.pixelAt(20 + dx, 63 - y), m_app.pixelAt(44 + dx, 63 - y)) << dx << "," << y;
        }
    }
    frames.removeSpriteFrameByName("sheet/trimmed.png");

    sprite->loadSpriteTexture("sheet/absent.png", false, true);
    EXPECT_FALSE(sprite->isSpriteLoaded()) << "a missing frame leaves it unloaded";
    // The frame cache is a shared instance, so the names added here are taken out again and cannot
    // be found by a later test.
    frames.removeSpriteFrameByName("sheet/corner.png");
    frames.removeSpriteFrameByName("sheet/corner_click.png");
}

}  // namespace
