// Sprite filters on the headless GL: every filter against its formula and a reference image, the
// shared program cache, blend equations reaching only their sprite, parameter setters, the grey
// mode drawing through the grey filter, and the sources within the GLSL ES 1.00 limits.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/render/Image.h"
#include "engine/render/Program.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "framework/drawing/XFSpriteFilter.h"
#include "gl/framework/drawing/CanvasTestSupport.h"

using canvastest::CanvasGL;
using engine::Color4B;
using engine::RefPtr;
using engine::RenderTexture;

namespace {

// Sprite, mask and render target all have this side, so one texel lands on one pixel and results
// can be compared without scaling.
constexpr int kSide = 16;

struct RGBA {
    float r, g, b, a;
};

RGBA channels(const uint8_t* p) { return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f}; }

// HSL as the filters define it.
void toHsl(const RGBA& c, float out[3]) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    const float l = (mx + mn) / 2;
    float h = 0, s = 0;
    // Equal channels mean grey: d would be 0 and could not divide, so hue and saturation stay 0.
    if (mx > mn) {
        const float d = mx - mn;
        // The divisor depends on the lightness so that saturation stays within 0 to 1. For (200,
        // 60, 40) the lightness is 240 / 510 = 0.47, so the saturation is 160 / 240 = 0.667.
        s = l < 0.5f ? d / (mx + mn) : d / (2 - mx - mn);
        if (c.r >= mx) {
            // Adding 6 keeps the hue positive when blue exceeds green. For (200, 60, 40) it is 20
            // / 160 = 0.125 sixths, or 0.021 after the division by 6 below.
            h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
        } else if (c.g >= mx) {
            h = (c.b - c.r) / d + 2;
        } else {
            h = (c.r - c.g) / d + 4;
        }
        h /= 6;
    }
    out[0] = h;
    out[1] = s;
    out[2] = l;
}

// Gives one channel for hue position t: rising from p to q in the first sixth, q up to a half,
// falling back until two thirds, then p. Callers pass a hue of 0 to 1 shifted by at most a third,
// so wrapping once in either direction is enough.
float hueChannel(float p, float q, float t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.f / 6) return p + (q - p) * 6 * t;
    if (t < 0.5f) return q;
    if (t < 2.f / 3) return p + (q - p) * (2.f / 3 - t) * 6;
    return p;
}

RGBA fromHsl(float h, float s, float l, float a) {
    if (s <= 0) return {l, l, l, a};
    // p and q are the lowest and highest channel. Saturation 0.667 and lightness 0.47 give q =
    // 0.784 and p = 0.157, which are 200 and 40 of 255. With hue 0.021 green comes out at 60, so
    // (200, 60, 40) survives the round trip.
    const float q = l < 0.5f ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
    return {hueChannel(p, q, h + 1.f / 3), hueChannel(p, q, h), hueChannel(p, q, h - 1.f / 3), a};
}

// What each point filter makes of a sprite texel t and a mask texel m (white vertex colour).
using Formula = std::function<RGBA(const RGBA& t, const RGBA& m)>;

// Each argument picks the source of one component: 0 for the sprite, 1 for the mask. So (1, 0, 0)
// takes the mask's hue and keeps the sprite's saturation and lightness. The lambda captures by
// value because it outlives this call.
Formula hslTransfer(int hueFrom, int saturationFrom, int lightnessFrom) {
    return [=](const RGBA& t, const RGBA& m) {
        // A transparent texel on either side leaves the sprite's texel as it is. The mask image
        // has such texels, so this branch is exercised.
        if (m.a == 0 || t.a == 0) return t;
        float ht[3], hm[3];
        toHsl(t, ht);
        toHsl(m, hm);
        const float* from[2] = {ht, hm};
        return fromHsl(from[hueFrom][0], from[saturationFrom][1], from[lightnessFrom][2], t.a);
    };
}

// Dark sprite values are multiplied and light ones use the inverted product. With m = 0.5 a t of
// 0.25 stays 0.25 and 0.75 stays 0.75. Both branches give m at t = 0.5, so there is no jump
// between them.
float overlay(float t, float m) { return t < 0.5f ? 2 * t * m : 1 - 2 * (1 - t) * (1 - m); }

class SpriteFilters : public CanvasGL {
protected:
    SpriteFilters() : CanvasGL(64) {}

    void SetUp() override {
        // The base set-up has to come first: it creates the canvas folder and adds the search path
        // that writing and loading these images need.
        CanvasGL::SetUp();
        // The factors keep the channels within a byte: x * 16 and y * 16 reach 240 at most, and
        // the blue product is wrapped by the remainder. Different patterns per axis make a flipped
        // or swapped result show up.
        m_spriteFile = writeImage("filter-sprite.png", kSide, kSide, [](int x, int y) {
            return Color4B(uint8_t(x * 16), uint8_t(255 - y * 16), uint8_t((x * y * 7) % 256), 255);
        });
        m_maskFile = writeImage("filter-mask.png", kSide, kSide, [](int x, int y) {
            // Every fifth diagonal is fully transparent, so the filters also meet mask texels with
            // alpha 0.
            if ((x + y) % 5 == 0) return Color4B(0, 0, 0, 0);
            return Color4B(uint8_t(255 - x * 12), uint8_t(y * 15), uint8_t(90 + x * 5), 255);
        });
        m_mask = engine::TextureCache::getInstance().load(m_maskFile);
        ASSERT_NE(m_mask.get(), nullptr);
    }

    // The sprite drawn alone into a texture of its size; GL rows.
    std::vector<uint8_t> drawAlone(engine::Sprite* sprite) {
        RefPtr<RenderTexture> rt = RenderTexture::create(kSide, kSide);
        // A sprite centred in a target of its own size fills it exactly, one texel per pixel.
        sprite->setPosition(kSide / 2.f, kSide / 2.f);
        rt->begin();
        sprite->visit();
        rt->end();
        // The renderer has to run before the pixels are read, because the drawing between begin()
        // and end() may still be waiting in its queue.
        m_app.director()->getRenderer()->render();
        return glRows(rt.get());
    }

    // Compares with the reference "filter-<name>" (upright, as files are).
    void expectReference(const std::string& name, const std::vector<uint8_t>& glRowsOf) {
        std::vector<uint8_t> upright(glRowsOf.size());
        const size_t row = kSide * 4;
        // GL rows start at the bottom, so output row 0 is copied from row 15 and the picture is
        // upright for the comparison.
        for (int y = 0; y < kSide; ++y) std::copy_n(&glRowsOf[(kSide - 1 - y) * row], row, &upright[y * row]);
        engine::Image image;
        // A failing ASSERT leaves just this helper, not the test that called it, so the test goes
        // on with its next statement.
        ASSERT_TRUE(image.initWithRawData(kSide, kSide, upright.data(), true));
        const auto result = m_app.compareReference("filter-" + name, &image);
        EXPECT_TRUE(result.matched) << result.message;
    }

    // Each pixel against the formula, within 2 of 255 per channel.
    void expectFormula(const std::string& name, const std::vector<uint8_t>& rows, const Formula& formula) {
        engine::Image sprite, mask;
        ASSERT_TRUE(sprite.initWithImageFile(m_spriteFile));
        ASSERT_TRUE(mask.initWithImageFile(m_maskFile));
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // The same pixel has two offsets: file rows count from the top and GL rows from
                // the bottom, so GL row 0 pairs with file row 15.
                const size_t file = (size_t(kSide - 1 - y) * kSide + x) * 4, gl = (size_t(y) * kSide + x) * 4;
                const RGBA e = formula(channels(sprite.data() + file), channels(mask.data() + file));
                const float expected[4] = {e.r, e.g, e.b, e.a};
                for (int c = 0; c < 4; ++c) {
                    // The expected value is clamped and rounded to a byte first, as a render
                    // target stores it. The tolerance covers differences in shader precision. The
                    // ASSERT stops at the first bad channel, which avoids a message for each
                    // remaining pixel.
                    ASSERT_NEAR(rows[gl + c], std::round(std::clamp(expected[c], 0.f, 1.f) * 255), 2)
                        << name << " at " << x << ", " << y << " channel " << c;
                }
            }
    }

    std::string m_spriteFile, m_maskFile;
    RefPtr<engine::Texture> m_mask;
};

template <class T>
T* withMask(T* sprite, engine::Texture* mask) {
    // Null is passed through untouched, so a failed create() reaches the test's own check and is
    // reported with the filter's name.
    if (sprite) sprite->setMaskTexture(mask);
    return sprite;
}

TEST_F(SpriteFilters, PointFiltersFollowTheirFormulas) {
    struct Case {
        std::string name;
        // The sprite is made when its case runs, not when the table is built. The lambdas hold
        // mask and file by reference, which works because both outlive the loop.
        std::function<XFSpriteShader*()> make;
        Formula formula;
    };
    engine::Texture* mask = m_mask.get();
    const std::string& file = m_spriteFile;
    const std::vector<Case> cases = {
        {"hue", [&] { return withMask(XFSpriteShaderHue::create(file), mask); }, hslTransfer(1, 0, 0)},
        {"saturation", [&] { return withMask(XFSpriteShaderSaturation::create(file), mask); }, hslTransfer(0, 1, 0)},
        {"color", [&] { return withMask(XFSpriteShaderColor::create(file), mask); }, hslTransfer(1, 1, 0)},
        {"luminosity", [&] { return withMask(XFSpriteShaderLuminosity::create(file), mask); }, hslTransfer(0, 0, 1)},
        {"screen", [&] { return withMask(XFSpriteShaderScreen::create(file), mask); },
         [](const RGBA& t, const RGBA& m) {
             // This filter takes the plain product of the two texels, alpha included. Where the
             // mask is transparent, all its channels being 0, the result is fully empty.
             return RGBA{t.r * m.r, t.g * m.g, t.b * m.b, t.a * m.a};
         }},
        {"multiply", [&] { return withMask(XFSpriteShaderMultiply::create(file), mask); },
         [](const RGBA& t, const RGBA& m) {
             // Here the inverted channels are multiplied: a black mask texel leaves the sprite's
             // colour as it is and a white one gives white. Alpha comes from the sprite alone.
             return RGBA{1 - (1 - t.r) * (1 - m.r), 1 - (1 - t.g) * (1 - m.g), 1 - (1 - t.b) * (1 - m.b), t.a};
         }},
        {"overlay", [&] { return withMask(XFSpriteShaderOverlay::create(file), mask); },
         [](const RGBA& t, const RGBA& m) {
             return RGBA{overlay(t.r, m.r), overlay(t.g, m.g), overlay(t.b, m.b), t.a};
         }},
        {"colorhsl",
         [&] {
             // This filter works from one colour instead of a mask texture, so withMask is not
             // used and the formula ignores its second argument.
             XFSpriteShaderColorHSL* s = XFSpriteShaderColorHSL::create(file);
             s->setMaskColor(engine::Color3B(200, 60, 40));
             s->setSaturationScale(0.8f);
             s->setLuminosityScale(1.2f);
             return s;
         },
         [](const RGBA& t, const RGBA&) {
             float k[3], h[3];
             toHsl({200 / 255.f, 60 / 255.f, 40 / 255.f, 1}, k);
             toHsl(t, h);
             // The hue comes from the mask colour, while saturation and lightness are products of
             // both sides and the scale. For (200, 60, 40) the sprite's saturation is multiplied
             // by 0.667 * 0.8 = 0.53 and its lightness by 0.47 * 1.2 = 0.56.
             return fromHsl(k[0], k[1] * h[1] * 0.8f, h[2] * k[2] * 1.2f, t.a);
         }},
    };
    for (const Case& c : cases) {
        XFSpriteShader* sprite = c.make();
        ASSERT_NE(sprite, nullptr) << c.name;
        // The name serves three purposes: the filter must report it, failures print it, and it
        // selects the reference image.
        EXPECT_EQ(sprite->getShaderName(), c.name);
        const std::vector<uint8_t> rows = drawAlone(sprite);
        expectFormula(c.name, rows, c.formula);
        expectReference(c.name, rows);
    }
}

TEST_F(SpriteFilters, BlursAndTheMosaicMatchTheirReferences) {
    XFSpriteShaderBlur* blur = XFSpriteShaderBlur::create(m_spriteFile);
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->getBlurRadius(), 5);
    EXPECT_EQ(blur->getBlurSampleNum(), 3);
    // Values the setters refuse leave the defaults standing, so the reference below is drawn with
    // radius 5 and 3 samples.
    blur->setBlurSampleNum(1);
    blur->setBlurRadius(0);
    EXPECT_EQ(blur->getBlurSampleNum(), 3) << "a sample count of 1 is ignored";
    EXPECT_EQ(blur->getBlurRadius(), 5);
    expectReference("blur", drawAlone(blur));

    XFSpriteShaderBlurQuick* quick = XFSpriteShaderBlurQuick::create(m_spriteFile);
    ASSERT_NE(quick, nullptr);
    // Radius 5 in steps of 5/3: the same samples as the unrolled quick blur.
    const std::vector<uint8_t> quickRows = drawAlone(quick);
    expectReference("blurQuick", quickRows);
    const std::vector<uint8_t> blurRows = drawAlone(blur);
    // The two shaders reach the same samples by different arithmetic, so a difference of 1 per
    // byte is allowed for rounding.
    for (size_t i = 0; i < quickRows.size(); ++i) ASSERT_NEAR(quickRows[i], blurRows[i], 1) << i;

    XFSpriteShaderMosaic* mosaic = XFSpriteShaderMosaic::create(m_spriteFile);
    ASSERT_NE(mosaic, nullptr);
    EXPECT_EQ(mosaic->getMosaic(), 12);
    mosaic->setMosaic(0);
    EXPECT_EQ(mosaic->getMosaic(), 12);
    // Cells of 4 divide the 16 pixels evenly. The loop below compares each pixel with the first of
    // its run: x = 6 gives 6 / 4 * 4 = 4 in whole numbers.
    mosaic->setMosaic(4);
    const std::vector<uint8_t> cells = drawAlone(mosaic);
    expectReference("mosaic", cells);
    // The cells follow window pixels: along a row every run of 4 pixels is one colour. (Along a
    // column the window's y runs against the texture's v, so a column's cell is not one colour.)
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(cells[(size_t(y) * kSide + x) * 4 + c], cells[(size_t(y) * kSide + x / 4 * 4) * 4 + c]);
}

TEST_F(SpriteFilters, FiltersOfOneClassShareOneProgram) {
    EXPECT_EQ(XFSpriteShader::getShader("no program of this name"), nullptr);
    XFSpriteShaderHue* a = XFSpriteShaderHue::create(m_spriteFile);
    XFSpriteShaderHue* b = XFSpriteShaderHue::create(m_spriteFile);
    ASSERT_TRUE(a && b);
    // Comparing pointers shows that the second sprite reused the compiled program, and the next
    // line that this is the one cached under the name "hue".
    EXPECT_EQ(a->getProgramState()->program(), b->getProgramState()->program());
    EXPECT_EQ(a->getProgramState()->program(), XFSpriteShader::getShader("hue"));
    // GL answers -1 for a uniform a program does not have. The hue filter reads a mask and has a
    // location; the blur has none.
    EXPECT_NE(a->getMaskLocation(), -1);
    EXPECT_EQ(XFSpriteShaderBlur::create(m_spriteFile)->getMaskLocation(), -1);
    EXPECT_EQ(XFSpriteShaderHue::create("canvas/no-such-file.png"), nullptr);
    EXPECT_EQ(XFSpriteShader::addShader("broken", "void main() { nonsense }"), nullptr);
    // A source that fails to compile must not leave an entry behind, or later lookups of that name
    // would find an unusable program.
    EXPECT_EQ(XFSpriteShader::getShader("broken"), nullptr);
}

// A filter whose fragment source does not compile.
class BrokenFilter : public XFSpriteShader {
public:
    const char* getShaderFrag() const override { return "void main() { nonsense }"; }
    // The name is the key the test below looks up to show that nothing was cached.
    const char* getShaderName() const override { return "brokenFilter"; }
};

TEST_F(SpriteFilters, AFilterWhoseShaderDoesNotCompileIsNotMade) {
    // Clearing the log first makes the count below cover this one creation and nothing from the
    // set-up.
    m_app.logSink().clear();
    EXPECT_EQ(XFSpriteShader::createFilter<BrokenFilter>(m_spriteFile), nullptr);
    EXPECT_EQ(m_app.logLines().size(), 1u) << "the compiler's message, once";
    EXPECT_EQ(XFSpriteShader::getShader("brokenFilter"), nullptr) << "nothing cached";
    // The second way of making a filter starts from a loaded texture. Checking the texture first
    // means the null that follows comes from the shader, not from a missing image.
    engine::Texture* texture = engine::TextureCache::getInstance().load(m_spriteFile);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(XFSpriteShader::createFilterWithTexture<BrokenFilter>(texture), nullptr);
    // A working filter after the broken one still builds and draws.
    EXPECT_NE(XFSpriteShaderHue::create(m_spriteFile), nullptr);
}

// The pack's hue-saturation-lightness shader is generated with the filters' own conversions, so
// the two cannot drift apart.
TEST_F(SpriteFilters, ThePacksHslShaderCarriesTheFiltersConversions) {
    const std::string filter = XFSpriteShaderHue::create(m_spriteFile)->getShaderFrag();
    const size_t from = filter.find("vec3 rgbToHsl(");
    const size_t to = filter.find("void main()");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // The slice runs from the first conversion up to main(), so it takes in whatever lies between.
    // The next check makes sure that the reverse conversion is part of it.
    const std::string conversions = filter.substr(from, to - from);
    ASSERT_NE(conversions.find("vec3 hslToRgb("), std::string::npos);
    const std::string pack = engine::Files::getInstance().readText("shader/HSLadjust.fsh");
    ASSERT_FALSE(pack.empty());
    // The text has to match character for character, spaces included, so a change to the
    // conversions on one side alone fails here.
    EXPECT_NE(pack.find(conversions), std::string::npos) << "shader/HSLadjust.fsh:\n" << pack;
}

TEST_F(SpriteFilters, ABlendEquationReachesOnlyItsOwnSprite) {
    const std::string grey = writeImage("grey.png", 4, 4, [](int, int) { return Color4B(128, 128, 128, 255); });
    const std::string dark = writeImage("dark.png", 4, 4, [](int, int) { return Color4B(64, 64, 64, 255); });
    const std::string faint = writeImage("faint.png", 4, 4, [](int, int) { return Color4B(32, 32, 32, 255); });
    struct Case {
        int mode;
        uint8_t underEquation;
    } cases[] = {{0, 192}, {1, 0}, {2, 64}};
    // The dark sprite (64) is drawn on grey (128). Adding gives 192, source minus destination is
    // below zero and clamps to 0, and destination minus source gives 64.
    for (const Case& c : cases) {
        // The cases share one scene, so the sprites of the previous case have to go before new
        // ones are placed.
        m_scene->removeAllChildren();
        auto place = [&](engine::Sprite* s, float x, float scaleX, engine::BlendFunc blend) {
            // The images are 4 pixels wide and high, so a scale of 16 spans the 64-pixel window. A
            // horizontal scale of 8 gives 32 pixels: centred at 16 it fills the left half and at
            // 48 the right half.
            s->setScale(scaleX, 16);
            s->setPosition(x, 32);
            s->setBlendFunc(blend);
            m_scene->addChild(s);
        };
        // With blending disabled the background replaces what was there, so both halves start from
        // exactly 128.
        place(XFSprite::create(grey), 32, 16, engine::BlendFunc::DISABLE);
        XFSpriteBlendEquation* eq = XFSpriteBlendEquation::create(dark.c_str());
        if (c.mode == 1) eq->setBlendGlFuncSubtract();
        if (c.mode == 2) eq->setBlendGlFuncReverseSutract();
        place(eq, 16, 8, {engine::kGL_ONE, engine::kGL_ONE});
        // This sprite is added after the one with its own equation. Reaching 128 + 32 = 160 shows
        // that the equation was set back before it was drawn.
        place(XFSprite::create(faint), 48, 8, {engine::kGL_ONE, engine::kGL_ONE});
        m_app.step();
        EXPECT_EQ(m_app.pixelAt(16, 32).r, c.underEquation) << "mode " << c.mode;
        EXPECT_EQ(m_app.pixelAt(48, 32).r, 160) << "the sprite after it adds again, mode " << c.mode;
        GLint equation = 0;
        // Asking GL directly after the frame shows that the state itself is back to adding.
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation);
        EXPECT_EQ(equation, GL_FUNC_ADD);
    }
    EXPECT_NE(XFSpriteBlendEquation::create("canvas/no-such-file.png"), nullptr) << "answered without its image";
}

TEST_F(SpriteFilters, GreyModeDrawsThroughTheGreyFilter) {
    const std::string white = writeImage("white.png", 4, 4, [](int, int) { return Color4B(255, 255, 255, 255); });
    XFSprite* tinted = XFSprite::create(white);
    tinted->setColor(engine::Color3B(255, 0, 0));
    tinted->setScale(8);
    tinted->setPosition(16, 32);
    m_scene->addChild(tinted);
    tinted->setGrayEnabled(true);
    ASSERT_NE(XFSpriteShaderGray::getShader(), nullptr);
    // Grey mode swaps the sprite's program for the shared grey one, so its tint, scale and
    // position stay in use.
    EXPECT_EQ(tinted->getProgramState()->program(), XFSpriteShaderGray::getShader());

    XFSpriteShaderGray* grey = XFSpriteShaderGray::create(m_spriteFile);
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(grey->isGrayEnabled());
    // The 16-pixel image doubled fills x from 32 to 64 and the tinted one fills 0 to 32, so each
    // probe reads one sprite alone.
    grey->setScale(2);
    grey->setPosition(48, 32);
    m_scene->addChild(grey);
    m_app.step();
    // The vertex colour is part of the grey: red tint on white is 0.299 of full.
    EXPECT_EQ(m_app.pixelAt(16, 32), Color4B(76, 76, 76, 255));
    const Color4B g = m_app.pixelAt(48, 32);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_TRUE(m_app.compareReference("grey-filter", m_app.screenImage()));

    tinted->setGrayEnabled(false);
    m_app.step();
    // Leaving grey mode has to bring back the normal program with the tint that was set before,
    // without setting the colour again.
    EXPECT_EQ(m_app.pixelAt(16, 32), Color4B(255, 0, 0, 255));
}

TEST_F(SpriteFilters, EveryFilterSourceValidatesAsGlslEs100WithinEs2Limits) {
    const std::string& f = m_spriteFile;
    std::vector<std::pair<std::string, std::string>> sources = {
        {"hue", XFSpriteShaderHue::create(f)->getShaderFrag()},
        {"saturation", XFSpriteShaderSaturation::create(f)->getShaderFrag()},
        {"color", XFSpriteShaderColor::create(f)->getShaderFrag()},
        {"luminosity", XFSpriteShaderLuminosity::create(f)->getShaderFrag()},
        {"screen", XFSpriteShaderScreen::create(f)->getShaderFrag()},
        {"multiply", XFSpriteShaderMultiply::create(f)->getShaderFrag()},
        {"overlay", XFSpriteShaderOverlay::create(f)->getShaderFrag()},
        {"colorhsl", XFSpriteShaderColorHSL::create(f)->getShaderFrag()},
        {"blur", XFSpriteShaderBlur::create(f)->getShaderFrag()},
        {"blurQuick", XFSpriteShaderBlurQuick::create(f)->getShaderFrag()},
        {"mosaic", XFSpriteShaderMosaic::create(f)->getShaderFrag()},
        {"gray", XFSpriteShaderGray::getShaderFrag()},
    };
    const std::string limits = std::string(PETSALON_TEST_DATA) + "/render/gles2-limits.conf";
    for (const auto& s : sources) {
        const std::string path = m_app.writableFolder() + s.first + ".frag";
        // The version line has to come before the rest of the shader. The stream is a temporary,
        // so it is closed and the file complete at the end of this statement, before the validator
        // reads it.
        std::ofstream(path) << "#version 100\n" << s.second;
        // The validator's error stream is joined to its output so that failures can quote it. The
        // quotes keep paths with spaces in one piece.
        const std::string command = "glslangValidator -S frag '" + limits + "' '" + path + "' 2>&1";
        // The pointer closes the pipe if the test leaves early.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        ASSERT_TRUE(pipe);
        std::string output;
        char buffer[512];
        while (fgets(buffer, sizeof(buffer), pipe.get())) output += buffer;
        // release() gives up ownership so that pclose runs once and its status can be kept. The
        // output has been read to its end by then.
        const int status = pclose(pipe.release());
        // The validator has to end normally with status 0. If the tool is not installed the shell
        // reports a non-zero status, so the test fails and does not pass unnoticed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << s.first << ":\n" << output;
    }
}

}  // namespace
