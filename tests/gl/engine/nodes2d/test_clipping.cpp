#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "gl/engine/nodes2d/NodesTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace nodes2d;

namespace {

// A node that queues a function as a custom command where it draws.
class CustomNode : public Node {
public:
    static CustomNode* create(std::function<void()> fn) {
        auto* n = createAutoreleased<CustomNode>();
        n->m_fn = std::move(fn);
        return n;
    }
    void draw(Renderer* renderer, const Mat4&, uint32_t) override { renderer->addCustom(m_globalZOrder, m_fn); }

private:
    std::function<void()> m_fn;
};

LayerColor* rect(Color4B c, float x, float y, float w, float h) {
    LayerColor* l = LayerColor::create(c, w, h);
    l->setIgnoreAnchorPointForPosition(false);
    l->setAnchorPoint(Vec2(0, 0));
    l->setPosition(x, y);
    return l;
}

// A 12 x 4 red stencil picture: columns 0-3 transparent, 4-7 at alpha 64, 8-11 opaque.
Sprite* alphaEdgedStencil() {
    Sprite* s = Sprite::createWithTexture(paintedTexture(12, 4, [](int x, int) {
        return x < 4 ? kClear : x < 8 ? Color4B(64, 0, 0, 64) : kRed;
    }));
    s->setAnchorPoint(Vec2(0, 0));
    return s;
}

// A clipping node at (10, 40) (rows 20..23 from the top hold the stencil) over a green layer
// reaching 2 pixels past the stencil on every side.
ClippingNode* clippedGreen(Node* stencil) {
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(10, 40);
    clip->addChild(rect(kGreen, -2, -2, 16, 8));
    return clip;
}

// Which of the 16 columns 8..23 of row 21 are green ('g'), black ('.') or anything else ('?').
std::string row21(const HeadlessApp& app) {
    std::string s;
    for (int x = 8; x < 24; ++x) {
        const Color4B c = app.pixelAt(x, 21);
        s += c == kGreen ? 'g' : c == kBlack ? '.' : '?';
    }
    return s;
}

}  // namespace

TEST(ClippingNode, AlphaThresholdAndInversionPickThePixelsTheChildrenDrawIn) {
    HeadlessApp app(glOptions());
    struct Row {
        float threshold;
        bool inverted;
        const char* columns;  // 8..23: 2 of margin, 12 of stencil, 2 of margin
    };
    const Row rows[] = {
        {1, false, "..gggggggggggg.."},    // every covered pixel counts, transparent ones too
        {0, false, "......gggggggg.."},    // alpha above 0: the half-transparent columns count
        {0.5f, false, "..........gggg.."},  // only the opaque columns
        {0, true, "gggggg........gg"},     // inverted: everywhere but where the stencil counts
        {1, true, "gg............gg"},
    };
    for (const Row& r : rows) {
        ClippingNode* clip = clippedGreen(alphaEdgedStencil());
        clip->setAlphaThreshold(r.threshold);
        clip->setInverted(r.inverted);
        show(app, clip);
        EXPECT_EQ(row21(app), r.columns) << "threshold " << r.threshold << (r.inverted ? ", inverted" : "");
        // Above and below the stencil rows only the inverted clip draws.
        EXPECT_EQ(app.pixelAt(12, 18), r.inverted ? kGreen : kBlack);
        EXPECT_EQ(app.pixelAt(12, 24), r.inverted ? kGreen : kBlack);
        if (r.threshold == 0 && !r.inverted) {
            RefPtr<Image> screen = app.screenImage();
            expectReference(app, "clipping-threshold-0", screen.get());
        }
    }
    // The stencil's own sprite draws normally afterwards (its program came back).
    Sprite* stencil = alphaEdgedStencil();
    ClippingNode* clip = clippedGreen(stencil);
    clip->setAlphaThreshold(0);
    ProgramState* own = stencil->getProgramState();
    show(app, clip);
    EXPECT_EQ(stencil->getProgramState(), own);
}

TEST(ClippingNode, WithoutAStencilChildrenDrawOnlyWhenInverted) {
    HeadlessApp app(glOptions());
    ClippingNode* clip = clippedGreen(nullptr);
    show(app, clip);
    EXPECT_EQ(app.pixelAt(12, 21), kBlack);
    clip->setInverted(true);
    app.step();
    EXPECT_EQ(app.pixelAt(12, 21), kGreen);
}

TEST(ClippingNode, NestedLevelsDrawInTheIntersectionUpToEightDeep) {
    HeadlessApp app(glOptions());
    // Two levels with colour-layer stencils: columns 0..19 and 10..29 leave 10..19.
    {
        ClippingNode* outer = ClippingNode::create(rect(kWhite, 0, 0, 20, 10));
        ClippingNode* inner = ClippingNode::create(rect(kWhite, 10, 0, 20, 10));
        outer->addChild(inner);
        inner->addChild(rect(kGreen, 0, 0, 40, 10));
        // A sibling after the nest is not clipped at all.
        Node* root = Node::create();
        root->addChild(outer);
        root->addChild(rect(kBlue, 0, 20, 40, 4));
        show(app, root);
        EXPECT_TRUE(allPixels(app, 10, 54, 20, 64, kGreen));
        EXPECT_EQ(app.pixelAt(9, 60), kBlack);
        EXPECT_EQ(app.pixelAt(20, 60), kBlack);
        EXPECT_TRUE(allPixels(app, 0, 40, 40, 44, kBlue));
    }
    // Level i clips to columns i..39: eight levels leave 7..39; a ninth draws unclipped itself,
    // still inside the eight around it, and says so once.
    for (int levels : {8, 9}) {
        Node* root = Node::create();
        Node* parent = root;
        for (int i = 0; i < levels; ++i) {
            ClippingNode* clip = ClippingNode::create(rect(kWhite, float(i), 0, 40.f - i, 10));
            parent->addChild(clip);
            parent = clip;
        }
        parent->addChild(rect(kGreen, 0, 0, 40, 10));
        app.logSink().clear();
        show(app, root);
        app.step();
        EXPECT_EQ(app.pixelAt(6, 60), kBlack) << levels << " levels";
        EXPECT_TRUE(allPixels(app, 7, 54, 40, 64, kGreen)) << levels << " levels";
        EXPECT_EQ(app.logLines("ClippingNode").size(), levels == 9 ? 1u : 0u);
    }
}

TEST(ClippingNode, RestoresTheStencilStateFoundBefore) {
    HeadlessApp app(glOptions());
    struct State {
        GLint func, ref, valueMask, writeMask, fail, zfail, zpass;
        GLboolean test;
        GLboolean colorMask[4];
        bool operator==(const State& o) const {
            return func == o.func && ref == o.ref && valueMask == o.valueMask && writeMask == o.writeMask &&
                   fail == o.fail && zfail == o.zfail && zpass == o.zpass && test == o.test &&
                   std::equal(colorMask, colorMask + 4, o.colorMask);
        }
    };
    auto read = [] {
        State s{};
        glGetIntegerv(GL_STENCIL_FUNC, &s.func);
        glGetIntegerv(GL_STENCIL_REF, &s.ref);
        glGetIntegerv(GL_STENCIL_VALUE_MASK, &s.valueMask);
        glGetIntegerv(GL_STENCIL_WRITEMASK, &s.writeMask);
        glGetIntegerv(GL_STENCIL_FAIL, &s.fail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &s.zfail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &s.zpass);
        s.test = glIsEnabled(GL_STENCIL_TEST);
        glGetBooleanv(GL_COLOR_WRITEMASK, s.colorMask);
        return s;
    };
    State before{}, after{}, outside{};
    Node* root = Node::create();
    root->addChild(CustomNode::create([&] {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 5, 0x0F);
        glStencilOp(GL_KEEP, GL_INCR, GL_DECR);
        glStencilMask(0xF0);
        before = read();
    }));
    ClippingNode* clip = clippedGreen(alphaEdgedStencil());
    clip->setAlphaThreshold(0);
    clip->addChild(ClippingNode::create(rect(kWhite, 0, 0, 4, 4)));
    root->addChild(clip);
    root->addChild(CustomNode::create([&] {
        after = read();
        glDisable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilMask(0xFF);
    }));
    show(app, root);
    EXPECT_TRUE(before == after);
    EXPECT_EQ(row21(app), "......gggggggg..") << "the enclosing stencil state did not disturb the clip";

    // With the stencil test off before, it is off after.
    RefPtr<ClippingNode> held(clip);
    clip->removeFromParent();
    show(app, clip);
    outside = read();
    EXPECT_EQ(outside.test, GL_FALSE);
}

TEST(ClippingNode, ClipsInADepthStencilRenderTextureAndDrawsUnclippedWithoutOne) {
    HeadlessApp app(glOptions());
    for (bool withStencil : {true, false}) {
        RenderTexture* rt =
            RenderTexture::create(32, 16, PixelFormat::RGBA8888, withStencil ? RenderTexture::kDepth24Stencil8 : 0);
        ASSERT_NE(rt, nullptr);
        ClippingNode* clip = clippedGreen(alphaEdgedStencil());
        clip->setPosition(2, 4);  // the green layer covers x 0..15, y 2..9 of the texture
        clip->setAlphaThreshold(0);
        app.logSink().clear();
        for (int frame = 0; frame < 2; ++frame) {
            rt->beginWithClear(0, 0, 0, 0);
            clip->visit();
            rt->end();
            Renderer::getInstance()->render();
        }
        const std::vector<uint8_t> px = app.renderTexturePixels(rt);
        auto at = [&](int x, int yUp) { return testPixel(px, 32, x, 15 - yUp); };
        // Row y = 5 (up) crosses the stencil: columns 2..5 transparent, 6..13 partly, 14..15 margin.
        std::string row;
        for (int x = 0; x < 16; ++x) {
            const Color4B c = at(x, 5);
            row += c == kGreen ? 'g' : c == kClear ? '.' : '?';
        }
        if (withStencil) {
            EXPECT_EQ(row, "......gggggggg..");
            EXPECT_TRUE(app.logLines("ClippingNode").empty());
            Image* image = rt->newImage(true);
            expectReference(app, "clipping-render-texture", image);
        } else {
            EXPECT_EQ(row, "gggggggggggggggg") << "unclipped, and the stencil never shows";
            EXPECT_EQ(app.logLines("ClippingNode").size(), 1u) << "logged once";
        }
    }
}
