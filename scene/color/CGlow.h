// CGlow: a framework sprite with a glow halo behind it. The halo is the sprite's shape lit by the
// glow colour (drawn once through the pack's "shader/efx_brightness.fsh" into a render texture
// twice the sprite's size), blurred every frame into a second render texture through
// "shader/efx_blur.fsh" with a radius of glow range x an animation value, and drawn under the
// sprite. The animation value starts at 0 and, while animate(true), runs between 0 and 1 and
// back at one unit a second, so the halo pulses; with it at 0 the halo lies exactly under the
// sprite and does not show.
// Relies on XFSprite, engine/render (RenderTexture, Program, ProgramState, ProgramCache, the
// standard position-texture-colour vertex shader without model-view-projection) and engine/io
// (Files, for the shader sources). Threads: GL thread only.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "framework/nodes/XFSprite.h"

namespace engine {
class Program;
class ProgramState;
class RenderTexture;
}  // namespace engine

class CGlow : public XFSprite {
public:
    // Program cache names and the pack's shader files.
    static constexpr const char* kBrightnessProgram = "Shader_Brightness";
    static constexpr const char* kBrightnessFile = "shader/efx_brightness.fsh";
    static constexpr const char* kBlurProgram = "Shader_Blur";
    static constexpr const char* kBlurFile = "shader/efx_blur.fsh";

    // Autoreleased; null when the image does not load, a shader file is missing or does not
    // build (logged once), or a render texture cannot be made.
    static CGlow* create(const std::string& file, bool premultiplied = true);

    CGlow() = default;
    ~CGlow() override;

    // The sprite's initialisation, then the two render textures, the two programs and the
    // per-frame update.
    using XFSprite::initWithFile;
    bool initWithFile(const std::string& file, bool premultiplied) override;

    // The halo's colour; the lit shape is made again at the next draw.
    void setGlowColor(const engine::Color3B& color);
    const engine::Color3B& getGlowColor() const { return m_glowColor; }
    void EnableGlow(bool enabled) { m_glowEnabled = enabled; }
    bool isGlowEnabled() const { return m_glowEnabled; }
    // The blur radius at animation value 1 (4 at first).
    void setGlowRange(float range) { m_glowRange = range; }
    float getGlowRange() const { return m_glowRange; }
    void animate(bool on) { m_animate = on; }
    bool isAnimating() const { return m_animate; }
    float getAnimationValue() const { return m_animValue; }

    engine::RenderTexture* getLitTexture() const { return m_lit.get(); }
    engine::RenderTexture* getHaloTexture() const { return m_halo.get(); }

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
    void update(float dt) override;

private:
    bool initGlow();

    float m_width = 0;
    float m_height = 0;
    engine::RefPtr<engine::RenderTexture> m_lit;   // the lit shape, drawn once
    engine::RefPtr<engine::RenderTexture> m_halo;  // the blurred lit shape, every frame
    engine::RefPtr<engine::Sprite> m_litSource;    // this sprite's image, for the lit pass
    engine::RefPtr<engine::ProgramState> m_brightnessState;
    engine::RefPtr<engine::ProgramState> m_blurState;
    int m_glowColorLocation = -1;
    int m_resolutionLocation = -1;
    int m_blurRadiusLocation = -1;
    int m_sampleNumLocation = -1;
    engine::Color3B m_glowColor = engine::Color3B::BLACK;
    bool m_glowEnabled = true;
    float m_glowRange = 4.0f;
    bool m_animate = false;
    float m_animValue = 0;
    float m_animDirection = 1;
    bool m_litDone = false;
};
