// A sprite frame: one image packed into a sheet texture, as a sprite shows it: the texture, the
// packed rectangle in page pixels (origin top-left, size in the image's own orientation), whether
// it is stored turned 90 degrees clockwise, the offset of the trimmed part's centre from the
// original centre (pixels, y up) and the original (untrimmed) size.
// Relies on base/ and render/Texture. Threads: GL thread only (it holds a texture).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // Autoreleased; null for a null texture. The frame retains the texture.
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture* getTexture() const { return m_texture.get(); }
    // Packed rectangle; a rotated frame covers rect.size.height x rect.size.width page pixels.
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

private:
    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace engine
