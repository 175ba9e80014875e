// A sprite: a textured quad showing a rectangle of a texture (optionally stored rotated by 90
// degrees clockwise, as sheets pack frames), with flips, a blend function that follows the
// texture's premultiplied flag, colour and opacity. The quad follows the texture rectangle; the
// content size alone never stretches it. A sprite without texture draws nothing.
// Relies on scene/Node, render/ (Renderer, Texture, TextureCache, ProgramState).
// Threads: GL thread only.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class ProgramState;
class SpriteFrame;
class Texture;

class Sprite : public Node {
public:
    // Autoreleased; null when the file does not load or the texture is null.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    // Null for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    Sprite();
    ~Sprite() override;

    // The init family. On a live sprite they reset only texture, rectangle, rotated flag,
    // content size, anchor (0.5, 0.5), colour white, opacity 255, flips and blend function;
    // everything else (position, scale, rotation, z, visibility, name, tag, children,
    // listeners, actions) stays.
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    // The frame's texture, packed rectangle and rotation; content size = the original size, the
    // packed part drawn at the frame's trim offset. False for a null frame.
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows another frame (texture, rectangle, rotation, trim offset, original size); colour,
    // opacity, flips and the rest stay. A null frame changes nothing.
    void setSpriteFrame(SpriteFrame* frame);

    // Keeps the rectangle unless it is zero, then takes the whole texture. The blend function
    // follows the texture: (1, 771) premultiplied, (770, 771) straight.
    void setTexture(Texture* texture);
    void setTexture(const std::string& file);
    Texture* getTexture() const { return m_texture.get(); }

    // Rectangle in texture pixels, origin top-left of the image. The content size becomes the
    // rectangle's size (the untrimmed size when given).
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rotated; }
    // Offset of the trimmed rectangle from the untrimmed centre (sheet frames).
    void setOffsetFromCenter(const Vec2& offset);
    const Vec2& getOffsetFromCenter() const { return m_offset; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    // Whether opacity scales the vertex RGB (on for premultiplied textures).
    void setOpacityModifyRGB(bool modify) override { m_opacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const override { return m_opacityModifyRGB; }

    // The program state its draws use (the sprite program by default).
    void setProgramState(ProgramState* state);
    ProgramState* getProgramState() const;

    // The quad in node space with the displayed colour: four vertices of 24 bytes each,
    // top-left, bottom-left, top-right, bottom-right, drawn as a triangle strip.
    const Quad& getQuad() const;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    void resetDisplay();
    void updateBlendFromTexture();

    RefPtr<Texture> m_texture;
    mutable RefPtr<ProgramState> m_state;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool m_opacityModifyRGB = false;
    mutable Quad m_quad;
};

}  // namespace engine
