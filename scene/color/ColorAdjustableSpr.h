// ColorAdjustableSpr: a framework sprite drawn through the hue-saturation-lightness shader of the
// asset pack ("shader/HSLadjust.fsh"), whose three amounts can be changed at any time: hue in
// degrees, saturation and lightness as changes in -100..100 (0 leaves the image as it is).
// Relies on XFSprite, engine/render (Program, ProgramState, ProgramCache, the standard
// position-texture-colour vertex shader) and engine/io (Files, to read the shader source).
// Threads: GL thread only.
#pragma once

#include <string>

#include "framework/nodes/XFSprite.h"

namespace engine {
class Texture;
}

class ColorAdjustableSpr : public XFSprite {
public:
    // The program cache's name of the shader, which is also the shader file in the pack.
    static constexpr const char* kShaderName = "shader/HSLadjust.fsh";

    // Autoreleased; null when the image does not load or the shader program cannot be built
    // (logged once).
    static ColorAdjustableSpr* create(const std::string& file, bool premultiplied = true);
    static ColorAdjustableSpr* createWithTexture(engine::Texture* texture);

    ColorAdjustableSpr() = default;

    // The framework sprite's initialisation, then initGLProgram(); false when either fails.
    using XFSprite::initWithFile;
    bool initWithFile(const std::string& file, bool premultiplied) override;
    using engine::Sprite::initWithTexture;
    bool initWithTexture(engine::Texture* texture);

    // Draws the sprite with the program cached under kShaderName, building and caching it from
    // the pack's shader file on first use, and resets the three amounts to 0. False (logged)
    // when the file is missing or does not compile; the sprite's program is then unchanged.
    bool initGLProgram();

    // Each stores the amount and passes it to the shader ("uH", "uS", "uL").
    void setHue(float value);
    void setSat(float value);
    void setL(float value);
    float getHue() const { return m_hue; }
    float getSat() const { return m_sat; }
    float getL() const { return m_l; }

private:
    void setUniform(const char* name, float value);

    float m_hue = 0;
    float m_sat = 0;
    float m_l = 0;
};
