// SpriteWithHue: a brush stamp sprite drawn through a shader that rotates the hue of its picture
// about the grey axis of colour space. The programs built from "shader/hueChange.vsh" and
// ".fsh" are kept in a class-wide cache by key. Relies on XFPenSprite, the engine's programs and
// program states, and the file reader. GL thread only.
//
// The stamp draws through the render queue (the canvas's default queue mode): its program takes
// vertices already in world space.
#pragma once

#include <string>

#include "framework/drawing/XFPen.h"

namespace engine {
class Program;
class Texture;
}  // namespace engine

class SpriteWithHue : public XFPenSprite {
public:
    // Autoreleased; null when the picture or the shader cannot be loaded.
    static SpriteWithHue* create(const std::string& file);
    // The hue (radians) is set first, then the sprite takes the whole texture. Null on failure.
    static SpriteWithHue* createWithTexture(engine::Texture* texture, float hue);

    // The hue rotation of colour space by h radians, rows m0..m8, without luminance correction.
    static void hueMatrix(float m[9], float h);
    // Drops every cached program (the cache is made again on next use).
    static void resetProgramCache();

    virtual float getHue() const { return m_hue; }
    virtual void setupDefaultSettings() { m_hue = 0; }
    virtual void getUniformLocations();
    // The hue matrix times alpha() to "u_hue".
    virtual void updateColorMatrix();
    // alpha() to "u_alpha".
    virtual void updateAlpha();
    // The displayed opacity / 255.
    virtual float alpha() const;
    // A program of its own (not cached) from the same shader files.
    virtual bool initShader();
    virtual void setHue(float radians);

    // Takes the cached program of `key`, building and caching it on first use.
    bool addShader(const std::string& key);
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void setOpacity(uint8_t opacity) override;

private:
    bool initWithHueTexture(engine::Texture* texture);
    bool useProgram(engine::Program* program);
    static engine::Program* buildProgram();

    int m_hueLocation = -1;
    int m_alphaLocation = -1;
    float m_hue = 0;
};
