/*
 * Draws sprites into a headless GL frame and checks the pixels that come back, together with the
 * state behind them, such as quads, blend functions and draw counts. Most tests hand their node to
 * show(), which puts it in a new scene and steps one frame; the screen can be read back only after
 * that. Node positions count upwards from the bottom while pixel rows count downwards from the
 * top, so with a 64-pixel frame, height y is row 63 - y. The last group tests the harness itself:
 * repeatable frames, reference pictures, and shutdown while loads are pending.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "gl/engine/render/GLTestSupport.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/HeadlessApp.h"

using namespace engine;

namespace {

const std::string kData = PETSALON_TEST_DATA "/render/";
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

// The frame is the size in pixels, the design the size in scene units. Leaving the design at 64x64
// while passing a larger frame makes the same scene come out scaled.
HeadlessApp::Options glOptions(float w = 64, float h = 64, Size design = Size(64, 64)) {
    HeadlessApp::Options o;
    o.frame = Size(w, h);
    o.design = design;
    o.withGL = true;
    o.referenceFolder = kData;
    return o;
}

// A scene holding the node, shown for one frame.
Scene* show(HeadlessApp& app, Node* node) {
    Scene* scene = Scene::create();
    scene->addChild(node);
    app.director()->runWithScene(scene);
    app.step();
    return scene;
}

// The 4x4 orientation picture (red top-left, rest of the top row green, other rows blue)
// stored rotated 90 degrees clockwise at (2, 1) of an 8x8 sheet.
Texture* rotatedSheet() {
    Image picture;
    if (!picture.initWithImageFile(kData + "orientation.png")) return nullptr;
    std::vector<uint8_t> sheet(8 * 8 * 4, 0);
    for (int py = 0; py < 4; ++py)
        for (int px = 0; px < 4; ++px) {
            // A clockwise turn sends the picture's top row to the right-hand column. The red pixel
            // (0, 0) goes to sx = 2 + 3 = 5, sy = 1, the green (3, 0) to (5, 4), and the blue (0,
            // 3) to (2, 1).
            const int sx = 2 + (4 - 1 - py), sy = 1 + px;
            std::copy_n(picture.data() + (py * 4 + px) * 4, 4, sheet.data() + (sy * 8 + sx) * 4);
        }
    auto* t = new Texture();
    t->setSmooth(false);
    t->initWithData(sheet.data(), 8, 8, true);
    // The pool takes over the reference from new, so callers don't release this texture, unlike
    // those from solidTexture(). Whoever needs it for longer than the pool does must hold it.
    t->autorelease();
    return t;
}

}  // namespace

TEST(Sprite, RedTopLeftPixelShowsAtTheSpritesTopLeft) {
    HeadlessApp app(glOptions());
    ASSERT_TRUE(app.hasGL());
    // Lets the bare name "orientation.png" in the table be found; the other tests spell out the
    // full path.
    Files::getInstance().addSearchPath(kData);
    struct Row {
        const char* what;
        std::function<Sprite*()> make;
        Color4B topLeft, topRight, bottomLeft;
    };
    // Three corners are enough to tell the cases apart. The lower rows are all blue, so a flip in
    // x swaps only the top corners, while a flip in y puts blue in both top corners and red at the
    // bottom left. The rotated frame must look just like the plain one, which shows that the turn
    // is undone when drawing.
    const Row rows[] = {
        {"plain", [] { return Sprite::create("orientation.png"); }, kRed, kGreen, kBlue},
        {"flipped in x",
         [] {
             Sprite* s = Sprite::create("orientation.png");
             s->setFlippedX(true);
             return s;
         },
         kGreen, kRed, kBlue},
        {"flipped in y",
         [] {
             Sprite* s = Sprite::create("orientation.png");
             s->setFlippedY(true);
             return s;
         },
         kBlue, kBlue, kRed},
        {"a frame stored rotated in its sheet",
         [] { return Sprite::createWithTexture(rotatedSheet(), Rect(2, 1, 4, 4), true); }, kRed, kGreen, kBlue},
    };
    for (const Row& r : rows) {
        Sprite* sprite = r.make();
        ASSERT_NE(sprite, nullptr) << r.what;
        // With the anchor at the corner, the position is the sprite's lower-left pixel. Heights
        // 20..23 become rows 63 - 23 = 40 to 63 - 20 = 43.
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(10, 20);  // covers pixels x 10..13, rows 40..43 from the top
        sprite->setScale(1);
        show(app, sprite);
        EXPECT_EQ(app.pixelAt(10, 40), r.topLeft) << r.what;
        EXPECT_EQ(app.pixelAt(13, 40), r.topRight) << r.what;
        EXPECT_EQ(app.pixelAt(10, 43), r.bottomLeft) << r.what;
        // The pixel just left of the sprite must stay background, which catches a quad that is
        // shifted or too wide.
        EXPECT_EQ(app.pixelAt(9, 40), Color4B(0, 0, 0, 255)) << r.what;
    }
}

TEST(Sprite, BlendAndOpacityFollowTheTexturesPremultipliedFlag) {
    HeadlessApp app(glOptions());
    // The same half-transparent red in both conventions: 255 * 128 / 255 = 128 is already
    // multiplied in here, and left to the blend in the straight texture.
    Texture* premultiplied = testgl::solidTexture({128, 0, 0, 128}, true);
    Texture* straight = testgl::solidTexture({255, 0, 0, 128}, false);
    Sprite* a = Sprite::createWithTexture(premultiplied);
    Sprite* b = Sprite::createWithTexture(straight);
    EXPECT_EQ(a->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_TRUE(a->isOpacityModifyRGB());
    EXPECT_EQ(b->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_FALSE(b->isOpacityModifyRGB());
    a->setOpacity(128);
    b->setOpacity(128);
    EXPECT_EQ(a->getQuad().tl.color, Color4B(128, 128, 128, 128)) << "opacity scales RGB when premultiplied";
    EXPECT_EQ(b->getQuad().tl.color, Color4B(255, 255, 255, 128));
    // Both draw the same colour over opaque black at full opacity (the straight blend also
    // scales the destination alpha by the source alpha).
    a->setOpacity(255);
    b->setOpacity(255);
    a->setPosition(16, 32);
    b->setPosition(48, 32);
    Node* root = Node::create();
    root->addChild(a);
    root->addChild(b);
    show(app, root);
    EXPECT_EQ(app.pixelAt(16, 32), Color4B(128, 0, 0, 255));
    // Red is 255 * 128/255 = 128 as on the left. Alpha is 128 * 128/255 + 255 * 127/255, about 64
    // + 127 = 191, whereas the premultiplied blend adds the source alpha unscaled: 128 + 127 =
    // 255.
    EXPECT_EQ(app.pixelAt(48, 32), Color4B(128, 0, 0, 191));
    premultiplied->release();
    straight->release();
}

TEST(Sprite, QuadHasTheTwentyFourByteLayoutAndFollowsTheTextureRect) {
    HeadlessApp app(glOptions());
    Texture* t = testgl::solidTexture({255, 255, 255, 255}, true, 8, 4);
    // Columns 2..6 of 8 give u from 0.25 to 0.75, and rows 1..3 of 4 give v from 0.25 to 0.75. The
    // top vertex has the smaller v because texture row 0 is the top of the picture.
    Sprite* s = Sprite::createWithTexture(t, Rect(2, 1, 4, 2));
    static_assert(sizeof(Quad) == 96, "four 24-byte vertices");
    const Quad& q = s->getQuad();
    EXPECT_EQ(s->getContentSize(), Size(4, 2));
    EXPECT_FLOAT_EQ(q.tl.u, 0.25f);
    EXPECT_FLOAT_EQ(q.tl.v, 0.25f);
    EXPECT_FLOAT_EQ(q.br.u, 0.75f);
    EXPECT_FLOAT_EQ(q.br.v, 0.75f);
    EXPECT_FLOAT_EQ(q.tr.x, 4);
    EXPECT_FLOAT_EQ(q.tr.y, 2);
    // The content size alone never stretches the quad.
    s->setContentSize(Size(40, 20));
    EXPECT_FLOAT_EQ(s->getQuad().tr.x - s->getQuad().tl.x, 4);

    // A sprite without texture has a size and draws nothing, without failing.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    empty->setContentSize(Size(30, 30));
    // Clears what was counted earlier, so that the zero below speaks for this frame alone.
    Renderer::getInstance()->resetCounters();
    show(app, empty);
    EXPECT_EQ(Renderer::getInstance()->drawCalls(), 0u);
    t->release();
}

// Initialising again splits the state in two. Placement, tag, name, z order, running actions,
// children and parent survive; flip, opacity, colour and anchor return to their defaults, and
// content size and blend function come from the new texture.
TEST(Sprite, ReinitialisingKeepsPlacementIdentityAndActions) {
    HeadlessApp app(glOptions());
    Texture* first = testgl::solidTexture({255, 0, 0, 255}, true, 4, 4);
    Texture* second = testgl::solidTexture({0, 255, 0, 128}, false, 6, 2);
    Sprite* s = Sprite::createWithTexture(first);
    Scene* scene = show(app, s);
    s->setPosition(30, 40);
    s->setScale(2);
    s->setRotation(15);
    s->setTag(7);
    s->setName("pet");
    s->setLocalZOrder(3);
    s->setFlippedX(true);
    s->setOpacity(10);
    s->setColor(Color3B(1, 2, 3));
    s->setAnchorPoint(Vec2(0, 0));
    // No frame is stepped after this, so the action is running but has not moved the sprite, and
    // the position can be compared exactly with (30, 40).
    s->runAction(MoveBy::create(10, Vec2(100, 0)));
    s->addChild(Node::create());
    ASSERT_TRUE(s->initWithTexture(second, Rect(0, 0, 6, 2)));
    EXPECT_EQ(s->getPosition(), Vec2(30, 40));
    EXPECT_EQ(s->getScale(), 2);
    EXPECT_EQ(s->getRotation(), 15);
    EXPECT_EQ(s->getTag(), 7);
    EXPECT_EQ(s->getName(), "pet");
    EXPECT_EQ(s->getLocalZOrder(), 3);
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(s->getChildrenCount(), 1u);
    EXPECT_EQ(s->getParent(), scene);
    // From here on come the values that must not survive; each was set to something other than its
    // default above, or differs between the two textures.
    EXPECT_FALSE(s->isFlippedX());
    EXPECT_EQ(s->getOpacity(), 255);
    EXPECT_EQ(s->getColor(), Color3B::WHITE);
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getContentSize(), Size(6, 2));
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    first->release();
    second->release();
}

TEST(Sprite, RenderTextureSpriteShowsThePictureUprightAndAPlainOneUpsideDown) {
    HeadlessApp app(glOptions());
    RenderTexture* rt = RenderTexture::create(4, 4);
    Sprite* picture = Sprite::create(kData + "orientation.png");
    ASSERT_TRUE(rt && picture);
    // A parentless visit inside begin/end draws by the local transform in the texture's pixels.
    picture->setAnchorPoint(Vec2(0, 0));
    picture->setPosition(0, 0);
    rt->beginWithClear(0, 0, 0, 0);
    picture->visit();
    rt->end();
    // Visiting only queues draw commands. They have to be rendered before the texture's pixels are
    // read.
    Renderer::getInstance()->render();
    const std::vector<uint8_t> rtTop = app.renderTexturePixels(rt);
    EXPECT_EQ(testgl::pixelOf(rtTop, 4, 0, 0), (testgl::Pixel{255, 0, 0, 255}));

    Sprite* upright = rt->sprite();
    ASSERT_NE(upright, nullptr);
    // Rendering leaves the picture's bottom row in texture row 0, the reverse of a loaded image.
    // The render texture's own sprite makes up for that with a flip in y; a plain sprite on the
    // same texture doesn't, so its red corner ends up at the bottom left.
    EXPECT_TRUE(upright->isFlippedY());
    EXPECT_EQ(upright->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    Sprite* plain = Sprite::createWithTexture(rt->texture());
    upright->setAnchorPoint(Vec2(0, 0));
    upright->setPosition(8, 8);  // rows 52..55 from the top
    plain->setAnchorPoint(Vec2(0, 0));
    plain->setPosition(40, 8);
    Node* root = Node::create();
    root->addChild(upright);
    root->addChild(plain);
    show(app, root);
    EXPECT_EQ(app.pixelAt(8, 52), kRed) << "render texture's sprite: top-left";
    EXPECT_EQ(app.pixelAt(40, 55), kRed) << "plain sprite on the GL-ordered texture: bottom-left";
}

TEST(Sprite, CommandsQueuedOutsideAFrameLandInTheRenderTextureAndLeaveTheScreen) {
    HeadlessApp app(glOptions());
    Sprite* bg = Sprite::createWithTexture(rotatedSheet());
    bg->setPosition(32, 32);
    show(app, bg);
    // Taken before any off-screen drawing, to show later that none of it reached the screen.
    const std::vector<uint8_t> before = app.screenPixels();

    // As a touch handler would: draw into a render texture, then render().
    RenderTexture* rt = RenderTexture::create(16, 16);
    Sprite* stamp = Sprite::create(kData + "orientation.png");
    stamp->setAnchorPoint(Vec2(0, 0));
    stamp->setPosition(-2, -3);  // puts the picture's (2, 3) at the lower-left pixel
    rt->begin();
    stamp->visit();
    rt->end();
    Renderer::getInstance()->render();
    EXPECT_EQ(app.screenPixels(), before);
    const std::vector<uint8_t> rtPixels = app.renderTexturePixels(rt);
    // The picture covers x -2..2, y -3..1: only its top row's right half (green, columns 2 and
    // 3) reaches the texture, in its bottom row (the last of the top-first pixels).
    EXPECT_EQ(testgl::pixelOf(rtPixels, 16, 0, 15), (testgl::Pixel{0, 255, 0, 255}));
    EXPECT_EQ(testgl::pixelOf(rtPixels, 16, 1, 15), (testgl::Pixel{0, 255, 0, 255}));
    EXPECT_EQ(testgl::pixelOf(rtPixels, 16, 2, 15), (testgl::Pixel{0, 0, 0, 0}));
    EXPECT_EQ(testgl::pixelOf(rtPixels, 16, 0, 14), (testgl::Pixel{0, 0, 0, 0}));
    // Only the base matrix is left, so begin() and end() have balanced their pushes. A leftover
    // matrix would displace whatever is drawn next.
    EXPECT_EQ(app.director()->getMatrixDepth(MatrixStack::ModelView), 1u);
}

TEST(HeadlessAppGL, FramesAreDeterministicAndMatchTheReference) {
    // Each run has an app of its own, destroyed when the lambda returns. Pixels and image are
    // therefore handed out as a copy and a counted reference that outlast it.
    auto run = [](float w, float h) {
        HeadlessApp app(glOptions(w, h));
        Node* root = Node::create();
        for (int i = 0; i < 5; ++i) {
            Sprite* s = Sprite::create(kData + (i % 2 ? "alpha.png" : "orientation.png"));
            // Position, scale and angle all grow with i: the first sprite is at (8, 10), scale
            // 2.5, unturned, and the last at (52, 46), scale 4.5, turned by 68 degrees. The mix
            // exercises filtering, overlap and blending.
            s->setPosition(8.f + i * 11.f, 10.f + i * 9.f);
            s->setScale(2.5f + i * 0.5f);
            s->setRotation(i * 17.f);
            root->addChild(s);
        }
        show(app, root);
        RefPtr<Image> image = app.screenImage();
        return std::make_pair(app.screenPixels(), image);
    };
    const auto first = run(64, 64);
    const auto second = run(64, 64);
    EXPECT_EQ(first.first, second.first) << "two runs draw identical pixels";

    // This app draws nothing itself; it only compares the images kept from the runs above.
    HeadlessApp app(glOptions());
    const HeadlessApp::CompareResult same = app.compareReference("sprites-64", first.second.get());
    EXPECT_TRUE(same) << same.message;

    // At a frame of another scale the picture is scaled, and matches its own reference.
    const auto scaled = run(128, 96);
    const HeadlessApp::CompareResult scaledSame = app.compareReference("sprites-128x96", scaled.second.get());
    EXPECT_TRUE(scaledSame) << scaledSame.message;
}

TEST(HeadlessAppGL, OnePixelChangeFailsTheComparisonAndWritesADiff) {
    // While references are being rewritten a mismatch isn't reported as one, so the failure this
    // test expects could not be relied on.
    if (const char* update = std::getenv("PETSALON_UPDATE_REFERENCES"); update && std::string(update) == "1")
        GTEST_SKIP() << "references are being rewritten";
    HeadlessApp::Options options = glOptions();
    options.diffFolder = "";
    HeadlessApp app(options);
    app.director()->runWithScene(Scene::create());
    app.step();
    Image* image = app.screenImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 64);
    // The reference of an empty frame is opaque black everywhere: make it here.
    ASSERT_TRUE(image->saveToFile(app.writableFolder() + "black.png"));
    // Byte (5 * 64 + 7) * 4 = 1308 is the red channel of pixel (7, 5). Going from 0 to 1 is the
    // smallest change possible, and it touches only the image in memory, not the file saved just
    // before.
    image->data()[(5 * 64 + 7) * 4] = 1;
    // The name is given without its extension; the comparison finds the black.png saved above.
    HeadlessApp::CompareResult r = app.compareReference(app.writableFolder() + "black", image);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.differingPixels, 1);
    EXPECT_NE(r.message.find("(7, 5)"), std::string::npos) << r.message;
    const std::string diff = std::filesystem::temp_directory_path().string() + "/petsalon-diffs/black.diff.png";
    Image written;
    ASSERT_TRUE(written.initWithImageFile(diff, false)) << diff;
    EXPECT_EQ(testgl::pixelOf(written.data(), 64, 7, 5), (testgl::Pixel{255, 0, 0, 255}));
    // The channel differs by 1, so a tolerance of 1 accepts the image that was refused without
    // one. A reference that doesn't exist fails too, rather than passing for want of anything to
    // compare.
    EXPECT_TRUE(app.compareReference(app.writableFolder() + "black", image, 1)) << "within tolerance";
    EXPECT_FALSE(app.compareReference(app.writableFolder() + "missing", image));
}

TEST(HeadlessAppGL, PendingAsyncLoadsFinishInsideTheirHarnessAndLeakNothing) {
    // Declared outside the block because the callbacks still write to it while the app shuts down.
    int loaded = 0;
    {
        HeadlessApp app(glOptions());
        Sprite* holder = Sprite::create();
        Scene* scene = show(app, holder);
        // The callbacks may run after the sprite is gone. A weak pointer lets them notice that; a
        // plain one would dangle, and a strong one would keep the node alive and spoil the leak
        // count below.
        WeakPtr<Sprite> weak(holder);
        for (const char* name : {"orientation.png", "alpha.png", "opaque.png"}) {
            TextureCache::getInstance().loadAsync(
                kData + name,
                [&loaded, weak](Texture* t) {
                    ++loaded;
                    if (Sprite* s = weak.get()) s->setTexture(t);
                },
                nullptr);
        }
        // The scene goes before the results arrive.
        (void)scene;
        app.director()->replaceScene(Scene::create());
        app.step();
    }
    // Checked only after the block has ended, since destroying the app is what finishes the loads
    // and lets go of scenes and cached textures.
    EXPECT_EQ(loaded, 3) << "every callback ran before the harness was gone";
    EXPECT_FALSE(TextureCache::getInstance().isLoading());
    EXPECT_EQ(LiveObjects::count(ObjectKind::Texture), 0);
    EXPECT_EQ(LiveObjects::count(ObjectKind::Node), 0);
}
