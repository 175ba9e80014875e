/*
 * Builds colour layers and draws each as a single untextured quad. The create functions go through
 * one helper that runs the chosen init and hands back an autoreleased node, or null if init fails.
 * The draw method is shared: it asks the virtual quad method for corners in node space, so the
 * gradient changes only the vertex colours and inherits sizing, blending and submission. Colours
 * are worked out afresh at each draw, so a changed colour, opacity or vector needs no refresh
 * call.
 */
#include "engine/scene/LayerColor.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Program.h"
#include "engine/render/Shaders.h"
#include "engine/scene/Vertices.h"

namespace engine {

namespace {
const char* kTag = "LayerColor";

// A node whose init fails is deleted here directly, as it has not yet been autoreleased.
template <class T, class... Args>
T* make(bool (T::*initFn)(Args...), Args... args) {
    auto* node = new T();
    if (!(node->*initFn)(args...)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Zero when there is no director; a layer made then draws nothing until it is given a size.
Size windowSize() {
    Director* director = Director::peekInstance();
    return director ? director->getWinSize() : Size::ZERO;
}

// Expects t in 0..1, since a result outside 0..255 would not fit the byte. Rounds to nearest: 0 to
// 255 at t = 0.5 is 127.5 and gives 128.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(float(a) + (float(b) - float(a)) * t));
}
}  // namespace

// ---- LayerColor ----

LayerColor* LayerColor::create() { return make<LayerColor>(&LayerColor::init); }
LayerColor* LayerColor::create(const Color4B& color) {
    // The explicit argument types pick one overload of initWithColor, whose bare address would be
    // ambiguous.
    return make<LayerColor, const Color4B&>(&LayerColor::initWithColor, color);
}
LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return make<LayerColor, const Color4B&, float, float>(&LayerColor::initWithColor, color, width, height);
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size window = windowSize();
    return initWithColor(color, window.width, window.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    changeWidthAndHeight(width, height);
    return true;
}

void LayerColor::changeWidth(float width) { changeWidthAndHeight(width, m_contentSize.height); }
void LayerColor::changeHeight(float height) { changeWidthAndHeight(m_contentSize.width, height); }
void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(std::max(0.f, width), std::max(0.f, height)));
}

Quad LayerColor::quad() const {
    const Color4B c(getDisplayedColor(), getDisplayedOpacity());
    const float w = m_contentSize.width, h = m_contentSize.height;
    Quad q;
    q.tl = {0, h, 0, c, 0, 0};
    q.bl = {0, 0, 0, c, 0, 0};
    q.tr = {w, h, 0, c, 0, 0};
    q.br = {w, 0, 0, c, 0, 0};
    return q;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    if (!renderer || m_contentSize.width <= 0 || m_contentSize.height <= 0) return;
    // Fetched on the first draw and then kept; while none is available the layer is skipped and
    // the next draw tries again.
    if (!m_state) m_state = ProgramState::forProgram(programs::kPositionColorNoMvp);
    if (!m_state) return;
    Quad q = quad();
    // Corners are moved to their final place here because the program applies no matrix. The call
    // walks four vertices from tl, so it relies on the quad's corners lying next to each other.
    transformVertices(transform, &q.tl, 4);
    renderer->addQuads(m_globalZOrder, nullptr, m_state.get(), m_blend, &q, 1);
}

// ---- LayerGradient ----

LayerGradient* LayerGradient::create() { return make<LayerGradient>(&LayerGradient::init); }
LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return make<LayerGradient, const Color4B&, const Color4B&>(&LayerGradient::initWithColor, start, end);
}
LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    return make<LayerGradient, const Color4B&, const Color4B&, const Vec2&>(&LayerGradient::initWithColor, start,
                                                                             end, vector);
}

bool LayerGradient::init() { return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255)); }

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end) {
    return initWithColor(start, end, Vec2(0, -1));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector) {
    // The node's opacity stays at 255 because quad() multiplies it into both ends. Passing a start
    // alpha of 128 here would count it twice, giving about 64.
    if (!LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255))) return false;
    m_startColor = Color3B(start.r, start.g, start.b);
    m_endColor = Color3B(end.r, end.g, end.b);
    m_startOpacity = start.a;
    m_endOpacity = end.a;
    m_vector = vector == Vec2::ZERO ? Vec2(0, -1) : vector;
    return true;
}

void LayerGradient::setVector(const Vec2& vector) {
    if (vector == Vec2::ZERO) {
        log(kLogError, kTag, "refused a zero gradient vector");
        return;
    }
    m_vector = vector;
}

Quad LayerGradient::quad() const {
    Quad q = LayerColor::quad();
    // Each corner's place along the vector, from the centre, scaled so that the furthest corner
    // back is 0 and the furthest forward is 1.
    const Vec2 direction = m_vector.normalized();
    const Vec2 centre(m_contentSize.width / 2, m_contentSize.height / 2);
    // Corners lie symmetrically about the centre, so the largest absolute projection serves both
    // directions. For 200 x 100 and vector (1, -1), top-left gets t = 0, bottom-left 1/3,
    // top-right 2/3 and bottom-right 1.
    float reach = 0;
    for (const Vertex* v : {&q.tl, &q.bl, &q.tr, &q.br})
        reach = std::max(reach, std::fabs((Vec2(v->x, v->y) - centre).dot(direction)));
    const float displayed = getDisplayedOpacity() / 255.f;
    for (Vertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
        // A zero reach, as with an empty size, would divide by zero; every corner then takes the
        // midpoint colour.
        const float along = reach > 0 ? (Vec2(v->x, v->y) - centre).dot(direction) / reach : 0;
        const float t = along * 0.5f + 0.5f;
        v->color.r = lerpByte(m_startColor.r, m_endColor.r, t);
        v->color.g = lerpByte(m_startColor.g, m_endColor.g, t);
        v->color.b = lerpByte(m_startColor.b, m_endColor.b, t);
        // Rounded once, after both factors: opacities 255 to 0 at t = 2/3 give 85, and a displayed
        // opacity of 128 makes that 43. RGB is left unscaled, as straight alpha blending expects.
        v->color.a = static_cast<uint8_t>(std::lround(
            (float(m_startOpacity) + (float(m_endOpacity) - float(m_startOpacity)) * t) * displayed));
    }
    return q;
}

}  // namespace engine
