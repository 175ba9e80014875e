/*
 * Draws a picture as a three by three grid of quads whose corner cells keep their size while the
 * rest stretches. An init loads or takes a texture and keeps it in an undrawn sprite, which
 * supplies the rectangle, the rotated flag and the first blend function. Nothing is cached between
 * frames: draw() calls quads(), which splits both axes of the picture and of the content into
 * spans and pairs them cell by cell. Changes to insets, size or slicing therefore show at the next
 * draw without any dirty flag.
 */
#include "engine/scene/NineSliceSprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Program.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Vertices.h"

namespace engine {

namespace {
const char* kTag = "NineSliceSprite";

// Runs the given init on a new node and hands it out autoreleased, or deletes it and answers null.
// Callers spell out the argument types, which selects the right initWithFile overload and keeps
// references as references.
template <class... Args>
NineSliceSprite* make(bool (NineSliceSprite::*initFn)(Args...), Args... args) {
    auto* node = new NineSliceSprite();
    if (!(node->*initFn)(args...)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// The three spans of one axis of the picture (first cap, middle, last cap) from the insets.
void pictureSpans(float size, float capStart, float middle, bool middleThird, float out[3]) {
    if (middleThird) {
        // A size of 30 gives 10, 10 and 10.
        out[0] = size / 3;
        out[1] = size / 3;
    } else {
        // Each span is limited to what the earlier one leaves, so none is negative and the three
        // add up to the size. With size 30, a cap of 10 and a middle of 40 the result is 10, 20
        // and 0.
        out[0] = std::min(std::max(capStart, 0.f), size);
        out[1] = std::min(std::max(middle, 0.f), size - out[0]);
    }
    out[2] = size - out[0] - out[1];
}

// The three spans of the content along one axis: the caps keep their size and the middle takes
// the rest; a content smaller than both caps shrinks them in proportion.
void contentSpans(float size, const float picture[3], float out[3]) {
    const float caps = picture[0] + picture[2];
    if (size >= caps) {
        out[0] = picture[0];
        out[2] = picture[2];
        out[1] = size - caps;
        return;
    }
    // Caps of 10 and 20 in a content of 15 give k = 0.5, so they become 5 and 10 and the middle
    // vanishes.
    const float k = caps > 0 ? size / caps : 0;
    out[0] = picture[0] * k;
    out[2] = picture[2] * k;
    out[1] = 0;
}
}  // namespace

NineSliceSprite* NineSliceSprite::create() { return make<>(&NineSliceSprite::init); }
NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    return make<const std::string&, const Rect&>(&NineSliceSprite::initWithFile, file, capInsets);
}
NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return make<const std::string&, const Rect&, const Rect&>(&NineSliceSprite::initWithFile, file, rect, capInsets);
}
NineSliceSprite* NineSliceSprite::createWithTexture(Texture* texture, const Rect& capInsets) {
    if (!texture) {
        log(kLogError, kTag, "no texture");
        return nullptr;
    }
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false, capInsets);
}
NineSliceSprite* NineSliceSprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated,
                                                    const Rect& capInsets) {
    return make<Texture*, const Rect&, bool, const Rect&>(&NineSliceSprite::initWithTexture, texture, rect, rotated,
                                                          capInsets);
}

NineSliceSprite::NineSliceSprite() {
    // The fields are written directly: a new node has no children to pass a cascade on to.
    m_anchorPoint = Vec2(0.5f, 0.5f);
    m_cascadeColor = true;
    m_cascadeOpacity = true;
}

NineSliceSprite::~NineSliceSprite() = default;

bool NineSliceSprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool NineSliceSprite::initWithFile(const std::string& file, const Rect& capInsets) {
    Texture* texture = TextureCache::getInstance().load(file);
    if (!texture) {
        logf(kLogError, kTag, "cannot load \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false, capInsets);
}

bool NineSliceSprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture* texture = TextureCache::getInstance().load(file);
    if (!texture) {
        logf(kLogError, kTag, "cannot load \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture, rect, false, capInsets);
}

bool NineSliceSprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated, const Rect& capInsets) {
    if (!texture) {
        log(kLogError, kTag, "no texture");
        return false;
    }
    Sprite* sprite = Sprite::createWithTexture(texture, rect, rotated);
    // No member has changed up to here, so a failed init leaves an earlier picture in place.
    if (!sprite) return false;
    m_sprite = sprite;
    // A new picture brings its own blend function, replacing one set earlier with setBlendFunc.
    m_blend = sprite->getBlendFunc();
    m_capInsets = capInsets;
    setContentSize(rect.size);
    return true;
}

void NineSliceSprite::setCapInsets(const Rect& capInsets) { m_capInsets = capInsets; }

Size NineSliceSprite::getOriginalSize() const { return m_sprite ? m_sprite->getTextureRect().size : Size::ZERO; }

void NineSliceSprite::setState(State state) { m_stateKind = state; }

std::vector<Quad> NineSliceSprite::quads() const {
    std::vector<Quad> out;
    if (!m_sprite || !m_sprite->getTexture()) return out;
    const Size original = getOriginalSize();
    // Empty sizes stop here, so the span code below works with positive sizes only.
    if (original.width <= 0 || original.height <= 0 || m_contentSize.width <= 0 || m_contentSize.height <= 0)
        return out;

    const Texture* texture = m_sprite->getTexture();
    const float tw = float(texture->pixelsWide()), th = float(texture->pixelsHigh());
    const Rect& r = m_sprite->getTextureRect();
    const bool rotated = m_sprite->isTextureRectRotated();
    // Texture coordinates of a point (s, t) of the picture in its pixels, s rightwards, t
    // downwards; a rotated frame is stored turned 90 degrees clockwise.
    auto uv = [&](float s, float t, Vertex& v) {
        if (rotated) {
            // A rotated frame of width w and height h covers h by w pixels of the texture. For a
            // 20 by 10 picture stored at (100, 50), its top-left (0, 0) is read at (110, 50) and
            // its bottom-left (0, 10) at (100, 50).
            v.u = (r.origin.x + r.size.height - t) / tw;
            v.v = (r.origin.y + s) / th;
        } else {
            v.u = (r.origin.x + s) / tw;
            v.v = (r.origin.y + t) / th;
        }
    };
    const Color4B color = vertexColor(getDisplayedColor(), getDisplayedOpacity(), m_sprite->isOpacityModifyRGB());
    // One quad: picture [s0, s1] x [t0, t1] (t down) onto content [x0, x1] x [y0, y1] (y up).
    auto add = [&](float s0, float s1, float t0, float t1, float x0, float x1, float y0, float y1) {
        Quad q;
        q.tl = {x0, y1, 0, color, 0, 0};
        q.bl = {x0, y0, 0, color, 0, 0};
        q.tr = {x1, y1, 0, color, 0, 0};
        q.br = {x1, y0, 0, color, 0, 0};
        // The corners above fix the place on screen; these calls fill in the matching texture
        // coordinates. The top edge takes t0 because t runs down while y runs up.
        uv(s0, t0, q.tl);
        uv(s0, t1, q.bl);
        uv(s1, t0, q.tr);
        uv(s1, t1, q.br);
        out.push_back(q);
    };

    if (!m_slicing) {
        add(0, original.width, 0, original.height, 0, m_contentSize.width, 0, m_contentSize.height);
        return out;
    }
    const bool middleThird = m_capInsets.equals(Rect::ZERO);
    float ps[3], pt[3], cx[3], cy[3];
    pictureSpans(original.width, m_capInsets.origin.x, m_capInsets.size.width, middleThird, ps);
    pictureSpans(original.height, m_capInsets.origin.y, m_capInsets.size.height, middleThird, pt);
    contentSpans(m_contentSize.width, ps, cx);
    contentSpans(m_contentSize.height, pt, cy);
    // Rows start at the top of the content and move down. With a height of 100 and a top cap of
    // 10, the first row covers t 0 to 10 and y 90 to 100.
    float t0 = 0, yTop = m_contentSize.height;
    for (int row = 0; row < 3; ++row) {
        float s0 = 0, x0 = 0;
        for (int col = 0; col < 3; ++col) {
            // Cells with an empty span are added as well, so the count stays at nine.
            add(s0, s0 + ps[col], t0, t0 + pt[row], x0, x0 + cx[col], yTop - cy[row], yTop);
            s0 += ps[col];
            x0 += cx[col];
        }
        t0 += pt[row];
        yTop -= cy[row];
    }
    return out;
}

void NineSliceSprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    if (!renderer) return;
    std::vector<Quad> qs = quads();
    if (qs.empty()) return;
    // Each state has its own program state, made at its first draw and kept, so switching back and
    // forth creates nothing new.
    RefPtr<ProgramState>& state = m_stateKind == State::Grey ? m_greyState : m_normalState;
    if (!state)
        state = ProgramState::forProgram(m_stateKind == State::Grey ? programs::kPositionTextureGreyNoMvp
                                                                    : programs::kPositionTextureColorNoMvp);
    if (!state) return;
    // The renderer call below is given no matrix, so the vertices must be transformed here. The
    // call treats the four corners of a quad as one run starting at tl.
    for (Quad& q : qs) transformVertices(transform, &q.tl, 4);
    // m_sprite and its texture are set here, since quads() returns nothing without them.
    renderer->addQuads(m_globalZOrder, m_sprite->getTexture(), state.get(), m_blend, qs.data(), qs.size());
}

}  // namespace engine
