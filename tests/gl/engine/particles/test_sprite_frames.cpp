#include <gtest/gtest.h>

#include <string>

#include "engine/actions/timeline/Frame.h"
#include "engine/actions/timeline/Timeline.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TimelineTextureHook.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;

namespace {

const std::string kData = PETSALON_TEST_DATA "/particles/";
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255),
    kBlack(0, 0, 0, 255);

HeadlessApp::Options glOptions() {
    HeadlessApp::Options o;
    o.frame = Size(64, 64);
    o.design = Size(64, 64);
    o.withGL = true;
    return o;
}

void show(HeadlessApp& app, Node* node) {
    Scene* scene = Scene::create();
    scene->addChild(node);
    app.director()->runWithScene(scene);
    app.step();
}

// Frames stay cached between tests unless dropped.
struct FrameCacheTest : ::testing::Test {
    void TearDown() override {
        SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
        TextureCache::getInstance().removeUnused();
    }
};

}  // namespace

// The sheet holds a 6x4 picture (red top-left, the rest of the top row green, the rest of the
// left column yellow, blue elsewhere) once upright at (0, 0) and once turned clockwise at (8, 0).
TEST_F(FrameCacheTest, FramesShowTheirPictureUprightAndTrimmedWhereTheOffsetPutsIt) {
    HeadlessApp app(glOptions());
    ASSERT_TRUE(app.hasGL());
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(kData + "sheet-f2.plist"));
    // The malformed frame and the two off the page were skipped, in one line.
    EXPECT_EQ(cache.getSpriteFrameByName("malformed.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("outside.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("turned-outside.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("missing.png"), nullptr);
    EXPECT_EQ(app.logLines("SpriteFrameCache").size(), 1u);

    struct Row {
        const char* frame;
        Vec2 topLeft;  // screen pixel (top-left origin) of the packed part's top-left
    };
    // Sprite at (10, 20), anchor (0, 0): an untrimmed 6x4 frame covers rows 40..43 from the top.
    // The trimmed frame (original 10x8, offset (1, -1)) has its packed part at (3, 1) inside the
    // original, y up: x 13..18, rows 39..42.
    for (const Row& r : {Row{"plain.png", {10, 40}}, Row{"turned.png", {10, 40}}, Row{"trimmed.png", {13, 39}}}) {
        Sprite* sprite = Sprite::createWithSpriteFrame(cache.getSpriteFrameByName(r.frame));
        ASSERT_NE(sprite, nullptr) << r.frame;
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(10, 20);
        show(app, sprite);
        const int x = int(r.topLeft.x), y = int(r.topLeft.y);
        EXPECT_EQ(app.pixelAt(x, y), kRed) << r.frame;
        EXPECT_EQ(app.pixelAt(x + 5, y), kGreen) << r.frame;
        EXPECT_EQ(app.pixelAt(x, y + 3), kYellow) << r.frame;
        EXPECT_EQ(app.pixelAt(x + 5, y + 3), kBlue) << r.frame;
        EXPECT_EQ(app.pixelAt(x - 1, y), kBlack) << r.frame;
        EXPECT_EQ(app.pixelAt(x + 6, y), kBlack) << r.frame;
        EXPECT_EQ(app.pixelAt(x, y + 4), kBlack) << r.frame;
    }
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(FrameCacheTest, EveryKeyLayoutGivesTheSameFrame) {
    HeadlessApp app(glOptions());
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    struct Row {
        const char* sheet;
        const char* frame;
        Rect rect;
        bool rotated;
    };
    const Row rows[] = {
        {"sheet-f0.plist", "trimmed.png", Rect(0, 0, 6, 4), false},
        {"sheet-f1.plist", "trimmed.png", Rect(0, 0, 6, 4), false},
        {"sheet-f2.plist", "trimmed.png", Rect(0, 0, 6, 4), false},
        {"sheet-f3.plist", "turned.png", Rect(8, 0, 6, 4), true},
        {"sheet-f3.plist", "turned-alias.png", Rect(8, 0, 6, 4), true},
    };
    for (const Row& r : rows) {
        // Layout 0 files carry no image name: the caller names the page.
        const bool ok = std::string(r.sheet) == "sheet-f0.plist"
                            ? cache.addSpriteFramesWithFile(kData + r.sheet, kData + "sheet.png")
                            : cache.addSpriteFramesWithFile(kData + r.sheet);
        ASSERT_TRUE(ok) << r.sheet;
        SpriteFrame* f = cache.getSpriteFrameByName(r.frame);
        ASSERT_NE(f, nullptr) << r.sheet;
        EXPECT_EQ(f->getRect(), r.rect) << r.sheet;
        EXPECT_EQ(f->isRotated(), r.rotated) << r.sheet;
        EXPECT_EQ(f->getOffset(), Vec2(1, -1)) << r.sheet;
        EXPECT_EQ(f->getOriginalSize(), Size(10, 8)) << r.sheet << " (absolute sizes)";
        EXPECT_EQ(f->getTexture()->pixelsWide(), 16) << r.sheet;
    }
    // The alias is the same frame as its image.
    EXPECT_EQ(cache.getSpriteFrameByName("turned-alias.png"), cache.getSpriteFrameByName("turned.png"));
}

TEST_F(FrameCacheTest, UnreadableSheetsFailWithOneLine) {
    HeadlessApp app(glOptions());
    const std::string dir = app.writableFolder();
    const std::string f = dir + "frames-not-a-dict.plist";
    ASSERT_TRUE(Files::getInstance().writeFileAtomic(f, {'<', 'p', 'l', 'i', 's', 't', '>', '<', 'a', 'r', 'r', 'a',
                                                         'y', '/', '>', '<', '/', 'p', 'l', 'i', 's', 't', '>'}));
    const std::string cases[] = {kData + "sheet-f9.plist", kData + "no-such.plist", kData + "sheet.png", f};
    for (const std::string& sheet : cases) {
        app.logSink().clear();
        EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        EXPECT_EQ(app.logLines().size(), 1u) << sheet;
    }
    // A page image that does not exist.
    app.logSink().clear();
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(kData + "sheet-f2.plist", kData + "nope.png"));
    EXPECT_EQ(app.logLines().size(), 1u);
}

TEST_F(FrameCacheTest, UnusedFramesAreDroppedAndUsedOnesKept) {
    HeadlessApp app(glOptions());
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(kData + "sheet-f3.plist"));
    Sprite* s = Sprite::createWithSpriteFrame(cache.getSpriteFrameByName("plain.png"));
    EXPECT_EQ(s, nullptr);
    ASSERT_TRUE(cache.addSpriteFramesWithFile(kData + "sheet-f2.plist"));
    RefPtr<SpriteFrame> held = cache.getSpriteFrameByName("plain.png");
    AutoreleasePool::drain();  // new frames are autoreleased until the frame ends
    cache.removeUnusedSpriteFrames();
    EXPECT_EQ(cache.getSpriteFrameByName("plain.png"), held.get());
    EXPECT_EQ(cache.getSpriteFrameByName("turned.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("turned-alias.png"), nullptr);
    held = nullptr;
    cache.removeUnusedSpriteFrames();
    EXPECT_EQ(cache.size(), 0u);
}

// Texture frames of editor timelines reach sprites through the hook: a frame name first, then an
// image file; other nodes and unknown names are left alone.
TEST_F(FrameCacheTest, TimelineTextureFramesSetFramesAndFilesOnSprites) {
    HeadlessApp app(glOptions());
    installTimelineTextureHook();  // an earlier test may have installed another setter
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(kData + "sheet-f2.plist"));
    Sprite* sprite = Sprite::createWithSpriteFrame(cache.getSpriteFrameByName("plain.png"));
    sprite->setColor(Color3B(10, 20, 30));
    Node* plain = Node::create();

    auto enter = [](Node* node, const std::string& name) {
        Timeline* timeline = Timeline::create();
        TextureFrame* f = TextureFrame::create();
        f->setTextureName(name);
        timeline->addFrame(f);
        timeline->setNode(node);
        f->onEnter(nullptr, 0);
    };
    enter(sprite, "turned.png");
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getTextureRect(), Rect(8, 0, 6, 4));
    EXPECT_EQ(sprite->getColor(), Color3B(10, 20, 30)) << "only the image changes";

    enter(sprite, kData + "spark.png");
    EXPECT_FALSE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 4, 4));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));

    app.logSink().clear();
    enter(sprite, "nothing-by-this-name.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 4, 4));
    EXPECT_EQ(app.logLines().size(), 1u);
    enter(plain, "turned.png");  // not a sprite: nothing happens
    EXPECT_EQ(plain->getContentSize(), Size::ZERO);
}
