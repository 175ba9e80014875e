// Sprites that draw through their own GL state: XFSpriteBlendEquation (an XFSprite drawn with the
// blend equation add, subtract or reverse subtract), XFSpriteShader (a blend-equation sprite drawn
// with a fragment shader named by its subclass, with an optional second texture, the mask) and
// the filter subclasses (hue, saturation, colour and luminosity transfer, screen, multiply and
// overlay mixes, tinted HSL recolouring, two blurs, mosaic). XFSpriteShaderGray holds the grey
// program that the grey mode of every framework node draws with (XFBase::setGrayEnabled).
// Programs pair the fragment sources below (GLSL ES 1.00) with the engine's position-texture-colour
// vertex shader without model-view-projection, and are shared through one class-wide cache by name.
// Relies on XFSprite, engine/render (Program, ProgramState, Renderer custom commands, Shaders).
// Threads: GL thread only (programs are made and uniforms set with the GL context current).
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "framework/nodes/XFSprite.h"

namespace engine {
class Program;
class ProgramState;
class Texture;
}  // namespace engine

// An XFSprite drawn with a blend equation of its choice. The equation is set by a renderer
// command queued before the sprite (and its children) and put back to add by one queued after,
// so it reaches exactly the draws between them.
class XFSpriteBlendEquation : public XFSprite {
public:
    enum Mode { kModeAdd = 0, kModeSubtract = 1, kModeReverseSubtract = 2 };

    // Autoreleased; answered whether or not the image loaded (a sprite without texture draws
    // nothing). Null only when the object cannot be initialised at all.
    static XFSpriteBlendEquation* create(const char* file);

    ~XFSpriteBlendEquation() override;

    void setBlendGlFuncAdd() { m_blendEquationMode = kModeAdd; }
    void setBlendGlFuncSubtract() { m_blendEquationMode = kModeSubtract; }
    void setBlendGlFuncReverseSutract() { m_blendEquationMode = kModeReverseSubtract; }
    int getBlendEquationMode() const { return m_blendEquationMode; }

    // Run from the renderer's command stream around the sprite: before sets the equation (mode 0
    // sets nothing), after puts GL_FUNC_ADD back for any other mode.
    virtual void onBeforeVisitScissor();
    virtual void onAfterVisitScissor();

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    XFSpriteBlendEquation() = default;

    int m_blendEquationMode = kModeAdd;
};

// A blend-equation sprite drawn with the program its subclass names. The program is chosen once,
// when the sprite gets its texture, and kept. The mask texture is retained.
class XFSpriteShader : public XFSpriteBlendEquation {
public:
    ~XFSpriteShader() override;

    // The cached program of that name, made (and cached) first when missing; null (logged by the
    // engine) when the source does not compile or link, and nothing is cached then.
    static engine::Program* addShader(const std::string& name, const std::string& fragmentSource);
    // The cached program, or null when none was made under the name yet.
    static engine::Program* getShader(const std::string& name);

    // Retains the new texture and releases the previous one; null removes the mask.
    void setMaskTexture(engine::Texture* texture);
    engine::Texture* getMaskTexture() const { return m_maskTexture.get(); }
    // -1 when the program has no "u_mask".
    int getMaskLocation() const { return m_maskLocation; }

    virtual const char* getShaderFrag() const = 0;
    virtual const char* getShaderName() const = 0;
    virtual void onInit() {}
    // Sets the subclass's uniforms on the state before each draw.
    virtual void onDrawBindParameters(engine::ProgramState* state) { (void)state; }
    virtual void onInitShaderEnded() {}
    // Binds the mask and the parameters; runs in the renderer's command stream before the sprite's
    // own quad.
    virtual void onDraw(const engine::Mat4& transform, uint32_t flags);

    // The texture initialisers pick the program once the texture is set.
    bool initWithFile(const std::string& file, bool premultiplied) override;
    bool initWithFile(const std::string& file, const engine::Rect& rect, bool premultiplied) override;
    bool initWithShaderTexture(engine::Texture* texture);

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    // A new autoreleased filter sprite of class T from the image file, or null when the file does
    // not load or the program cannot be made.
    template <class T>
    static T* createFilter(const std::string& file) {
        auto* sprite = engine::createAutoreleasedWith(
            new T(), [&](T* object) { return object->initWithFile(file, true) && object->m_shaderReady; });
        if (!sprite) return nullptr;
        sprite->onInit();
        return sprite;
    }
    template <class T>
    static T* createFilterWithTexture(engine::Texture* texture) {
        if (!texture) return nullptr;
        auto* sprite = engine::createAutoreleasedWith(
            new T(), [&](T* object) { return object->initWithShaderTexture(texture) && object->m_shaderReady; });
        if (!sprite) return nullptr;
        sprite->onInit();
        return sprite;
    }

protected:
    XFSpriteShader() = default;
    // Program from the cache, own program state, mask location, onInitShaderEnded.
    bool initShader();

    engine::RefPtr<engine::Texture> m_maskTexture;
    int m_maskLocation = -1;
    bool m_shaderReady = false;

private:
    static std::unordered_map<std::string, engine::RefPtr<engine::Program>>* s_glProgramCache;
};

// The filters without parameters.
#define XF_SPRITE_SHADER_CLASS(ClassName)                                                    \
    class ClassName : public XFSpriteShader {                                                \
    public:                                                                                  \
        static ClassName* create(const std::string& file) { return createFilter<ClassName>(file); } \
        static ClassName* createWithTexture(engine::Texture* texture) {                      \
            return createFilterWithTexture<ClassName>(texture);                              \
        }                                                                                    \
        const char* getShaderFrag() const override;                                          \
        const char* getShaderName() const override;                                          \
    };

// Hue of the mask with saturation and lightness of the sprite.
XF_SPRITE_SHADER_CLASS(XFSpriteShaderHue)
// Saturation of the mask with hue and lightness of the sprite.
XF_SPRITE_SHADER_CLASS(XFSpriteShaderSaturation)
// Hue and saturation of the mask with lightness of the sprite.
XF_SPRITE_SHADER_CLASS(XFSpriteShaderColor)
// Lightness of the mask with hue and saturation of the sprite.
XF_SPRITE_SHADER_CLASS(XFSpriteShaderLuminosity)
// Sprite times mask, all four channels.
XF_SPRITE_SHADER_CLASS(XFSpriteShaderScreen)
// 1 - (1 - sprite) (1 - mask) per colour channel.
XF_SPRITE_SHADER_CLASS(XFSpriteShaderMultiply)
// The overlay mix of sprite and mask.
XF_SPRITE_SHADER_CLASS(XFSpriteShaderOverlay)

#undef XF_SPRITE_SHADER_CLASS

// Recolours the sprite with the hue and saturation of a mask colour, scaled.
class XFSpriteShaderColorHSL : public XFSpriteShader {
public:
    static XFSpriteShaderColorHSL* create(const std::string& file) { return createFilter<XFSpriteShaderColorHSL>(file); }
    const char* getShaderFrag() const override;
    const char* getShaderName() const override;
    void onInitShaderEnded() override;
    void onDrawBindParameters(engine::ProgramState* state) override;

    void setSaturationScale(float scale) { m_saturationScale = scale; }
    void setLuminosityScale(float scale) { m_luminosityScale = scale; }
    // Stored as each byte / 255.
    void setMaskColor(const engine::Color3B& color);
    float getSaturationScale() const { return m_saturationScale; }
    float getLuminosityScale() const { return m_luminosityScale; }

private:
    float m_saturationScale = 1;
    float m_luminosityScale = 1;
    float m_maskColor[3] = {0, 0, 0};
    int m_sScaleLocation = -1, m_lScaleLocation = -1, m_cMaskLocation = -1;
};

// A weighted blur of radius "blurRadius" texels sampled "sampleNum" times per half axis.
// The shader loops at most 64 steps per axis; larger sample counts are cut there.
class XFSpriteShaderBlur : public XFSpriteShader {
public:
    static XFSpriteShaderBlur* create(const std::string& file) { return createFilter<XFSpriteShaderBlur>(file); }
    static engine::Program* getShader();
    const char* getShaderFrag() const override;
    const char* getShaderName() const override;
    // Radius 5, sample count 3 (set when the program is chosen, after earlier setter calls).
    void onInitShaderEnded() override;
    void onDrawBindParameters(engine::ProgramState* state) override;

    // Ignored unless above 0.
    void setBlurRadius(float radius);
    float getBlurRadius() const { return m_blurRadius; }
    // Ignored unless above 1.
    void setBlurSampleNum(float count);
    float getBlurSampleNum() const { return m_sampleNum; }

private:
    float m_blurRadius = 0;
    float m_sampleNum = 0;
};

// The blur with radius 5 and step 5/3 unrolled.
class XFSpriteShaderBlurQuick : public XFSpriteShader {
public:
    static XFSpriteShaderBlurQuick* create(const std::string& file) {
        return createFilter<XFSpriteShaderBlurQuick>(file);
    }
    static engine::Program* getShader();
    const char* getShaderFrag() const override;
    const char* getShaderName() const override;
    void onDrawBindParameters(engine::ProgramState* state) override;
};

// Averages cells of "mosaic" window pixels (the grid stays fixed on screen). The shader sums at
// most 64 x 64 samples per cell.
class XFSpriteShaderMosaic : public XFSpriteShader {
public:
    static XFSpriteShaderMosaic* create(const std::string& file) { return createFilter<XFSpriteShaderMosaic>(file); }
    static engine::Program* getShader();
    const char* getShaderFrag() const override;
    const char* getShaderName() const override;
    // Cell size 12.
    void onInitShaderEnded() override;
    void onDrawBindParameters(engine::ProgramState* state) override;

    // Ignored unless above 0.
    void setMosaic(float cell);
    float getMosaic() const { return m_mosaic; }

private:
    float m_mosaic = 0;
};

// A framework sprite that draws grey (its grey mode turned on with its children), and the home
// of the grey program.
class XFSpriteShaderGray : public XFSprite {
public:
    static XFSpriteShaderGray* create(const std::string& file);
    // The cached "gray" program (made on first call); null when it cannot be made.
    static engine::Program* getShader();
    static const char* getShaderFrag();
    virtual void onInit();

protected:
    XFSpriteShaderGray() = default;
};
