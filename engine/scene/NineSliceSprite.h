// A sprite cut into nine parts by cap insets so it can be resized without distorting its
// borders: corners keep their size, the edges stretch along their side and the centre stretches
// both ways to fill the content size. With slicing off the whole picture stretches over the
// content size. Colour and opacity cascade to children by default; the quads carry the displayed
// colour and opacity.
// Relies on scene/Sprite (the picture, kept as a sprite that is never drawn itself), render/
// (Renderer, ProgramState and the standard programs). Threads: GL thread only.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class ProgramState;
class Sprite;
class Texture;

class NineSliceSprite : public Node {
public:
    enum class State { Normal, Grey };

    // Cap insets are a rectangle in the picture's pixels, origin at its top-left: the centre
    // part. Left cap = x, top cap = y, right cap = original width - (x + width), bottom cap =
    // original height - (y + height). A zero rectangle stands for the middle third of each axis;
    // insets that leave the picture are clamped into it.
    //
    // Autoreleased; null when the file does not load or the texture is null.
    static NineSliceSprite* create();
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    // `rect` in texture pixels, origin top-left, as for Sprite.
    static NineSliceSprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static NineSliceSprite* createWithTexture(Texture* texture, const Rect& capInsets = Rect::ZERO);
    // A frame of a sheet: its rectangle, and whether it is stored turned 90 degrees clockwise.
    static NineSliceSprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated,
                                              const Rect& capInsets);

    NineSliceSprite();
    ~NineSliceSprite() override;

    // The init family sets the picture, the insets and the content size (the picture's size);
    // the rest of the node stays. They answer false for a missing file or texture, leaving the
    // node as it was.
    bool init() override;
    bool initWithFile(const std::string& file, const Rect& capInsets = Rect::ZERO);
    bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated, const Rect& capInsets);

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }
    void setScale9Enabled(bool enabled) { m_slicing = enabled; }
    bool isScale9Enabled() const { return m_slicing; }
    void setSlicing(bool enabled) { m_slicing = enabled; }
    // The size of the picture (the frame rectangle's size).
    Size getOriginalSize() const;
    // The sprite holding the picture (its texture, rectangle and rotated flag); null before an
    // init with a picture.
    Sprite* getSprite() const { return m_sprite.get(); }

    // Grey draws the luminance of the picture (the grey program).
    void setState(State state);
    State getState() const { return m_stateKind; }

    // Follows the texture's premultiplied flag until set.
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // The quads in node space, row by row from the top, left to right (9 with slicing on, 1 with
    // it off; none without a picture or with an empty content size).
    std::vector<Quad> quads() const;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    RefPtr<Sprite> m_sprite;
    Rect m_capInsets;
    bool m_slicing = true;
    State m_stateKind = State::Normal;
    BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
    RefPtr<ProgramState> m_normalState, m_greyState;
};

}  // namespace engine
