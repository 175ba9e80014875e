/*
 * Turns lines, curves and point lists into evenly spaced stamps of a brush image. Shapes are
 * reduced to straight segments, drawLineSegment walks each segment in draw steps, and visitSprite
 * places, varies and draws one stamp. The last stamp point and the batch depth are shared by these
 * calls, so spacing carries on while an outer batch or stroke stays open. A stroke goes
 * beginDrawContinuousLine, any number of shapes, then endDrawContinuousLine. The double pen
 * repeats its shape and stroke calls on a second pen that has its own state.
 */
#include "framework/drawing/XFPen.h"

#include <GLES2/gl2.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/GLState.h"
#include "engine/render/Program.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"
#include "framework/drawing/XFCanvas.h"
#include "framework/drawing/XFDirection.h"

using engine::BlendFunc;
using engine::Color3B;
using engine::Mat4;
using engine::RefPtr;
using engine::Vec2;

namespace {

// In single precision, as the pens compute.
float directionDegrees(const Vec2& a, const Vec2& b) { return float(xfdrawing::directionDegrees(a, b)); }

}  // namespace

// ------------------------------------------------------------------------------- stamp sprite

XFPenSprite* XFPenSprite::create(const std::string& file) {
    auto* sprite = engine::createAutoreleasedWith(new XFPenSprite(),
                                                  [&](XFPenSprite* object) { return object->initWithFile(file); });
    if (!sprite) return nullptr;
    sprite->chooseProgram();
    return sprite;
}

XFPenSprite* XFPenSprite::createWithTexture(engine::Texture* texture) {
    if (!texture) return nullptr;
    auto* sprite = engine::createAutoreleasedWith(
        new XFPenSprite(), [&](XFPenSprite* object) { return object->initWithTexture(texture); });
    if (!sprite) return nullptr;
    sprite->chooseProgram();
    return sprite;
}

XFPenSprite::~XFPenSprite() = default;

// Runs once, at creation, while draw asks for the queue mode each time. A sprite created in one
// mode and drawn in the other therefore keeps the program of its creation.
void XFPenSprite::chooseProgram() {
    // The queued sprite program expects vertices the renderer transformed; immediate stamps
    // transform in the shader.
    if (!XFCanvas::isUseRenderQueueMode()) {
        if (engine::ProgramState* state = engine::ProgramState::forProgram(engine::programs::kPositionTextureColorMvp)) {
            setProgramState(state);
        }
    }
}

void XFPenSprite::draw(engine::Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (XFCanvas::isUseRenderQueueMode()) {
        engine::Sprite::draw(renderer, transform, flags);
        return;
    }
    engine::Texture* texture = getTexture();
    engine::ProgramState* state = getProgramState();
    if (!texture || !state) return;
    // The quad's vertices are used as the sprite holds them, so the transform has to reach the
    // shader through the program state before the draw.
    state->apply(transform);
    engine::gl::enableVertexAttribs(engine::gl::kAttribFlagPosColorTex);
    engine::gl::bindTexture2D(texture->name());
    engine::gl::blendFunc(getBlendFunc().src, getBlendFunc().dst);
    const engine::Quad& quad = getQuad();
    const auto* base = reinterpret_cast<const uint8_t*>(&quad);
    // With no buffer bound, the attribute pointers below are read as client memory addresses. A
    // buffer left bound would make GL take them as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(engine::gl::kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex), base);
    glVertexAttribPointer(engine::gl::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(engine::Vertex),
                          base + offsetof(engine::Vertex, color));
    glVertexAttribPointer(engine::gl::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                          base + offsetof(engine::Vertex, u));
    // The quad is read as four consecutive vertices in strip order, and GL reads them during this
    // call, so the sprite may be moved for the next stamp straight afterwards.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// ------------------------------------------------------------------------------- pen

XFPen* XFPen::create(const char* file) {
    return engine::createAutoreleasedWith(new XFPen(), [&](XFPen* object) { return object->init(file); });
}

XFPen::XFPen() = default;
XFPen::~XFPen() = default;

bool XFPen::init(const char* file) {
    if (!engine::Node::init()) return false;
    const std::string name = file ? file : "";
    XFPenSprite* sprite = XFPenSprite::create(name);
    if (!sprite) {
        xflog::logLine("XFPen::init", ("brush image not loaded: " + name));
        return false;
    }
    // This is a plain pointer; the reference that keeps the sprite alive is the first entry of
    // m_stampSprites. The getters use it unchecked, so a pen is usable only after init has
    // succeeded.
    m_mainSprite = sprite;
    m_stampSprites.clear();
    m_stampSprites.emplace_back(sprite);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    m_fileName = name;
    return true;
}

void XFPen::draw(engine::Renderer*, const Mat4&, uint32_t) {}

// ---- look

void XFPen::setPenColor(const Color3B& color) {
    for (auto& s : m_stampSprites) s->setColor(color);
}
// Per-stamp variations write to the sprite they stamp with, which can be the main one. After
// random or ramped colours this may answer the colour of a recent stamp and not the one last set;
// rotation and size behave alike.
Color3B XFPen::getPenColor() const { return m_mainSprite->getColor(); }

void XFPen::setPenOpacity(uint8_t opacity) {
    for (auto& s : m_stampSprites) s->setOpacity(opacity);
}
uint8_t XFPen::getPenOpacity() const { return m_mainSprite->getOpacity(); }

void XFPen::setPenRotate(float degrees) {
    for (auto& s : m_stampSprites) s->setRotation(degrees);
}
float XFPen::getPenRotation() const { return m_mainSprite->getRotation(); }

void XFPen::setPenBlendMode(const BlendFunc& blend) {
    for (auto& s : m_stampSprites) s->setBlendFunc(blend);
}
BlendFunc XFPen::getPenBlendMode() const { return m_mainSprite->getBlendFunc(); }

// Switching the eraser off sets the premultiplied blend function. It does not bring back a custom
// one set earlier.
void XFPen::setPenEraserMode(bool eraser) {
    setPenBlendMode(eraser ? BlendFunc{engine::kGL_ZERO, engine::kGL_ONE_MINUS_SRC_ALPHA}
                           : BlendFunc::ALPHA_PREMULTIPLIED);
}

void XFPen::setPenSize(float size) {
    m_minSize = m_maxSize = size;
    for (auto& s : m_stampSprites) s->setScale(size);
}
float XFPen::getPenSize() const { return m_mainSprite->getScale(); }

void XFPen::setRandomPenSize(float minSize, float maxSize) {
    m_minSize = minSize;
    m_maxSize = maxSize;
    // Different limits leave the present scale alone until the next stamp picks one. Equal limits
    // switch the variation off in visitSprite, so the size must be applied to the sprites here.
    if (minSize == maxSize) setPenSize(minSize);
}

int XFPen::getPenTextureSize() const {
    const engine::Size size = m_mainSprite->getContentSize();
    // A 64 by 32 brush at scale 0.75 measures 48 by 24 and answers 48.
    const float w = size.width * m_mainSprite->getScaleX(), h = size.height * m_mainSprite->getScaleY();
    return static_cast<int>(w > h ? w : h);
}

void XFPen::setAntiAliasTexParameters() {
    // Pooled stamps are created from this same texture, so one call reaches them too.
    if (engine::Texture* texture = m_mainSprite->getTexture()) texture->setSmooth(true);
}

// ---- variations

void XFPen::setDrawStep(int step) {
    // The step must stay at 1 or more: drawLineSegment adds it to advance its loop, and a step of
    // 0 would never reach the end.
    if (step > 0) m_drawStep = step;
}

void XFPen::setRandomPenRotate(bool on, int range) {
    m_randomRotate = on;
    m_randomRotateRange = range;
}

void XFPen::setPenColorArray(const std::vector<Color3B>& colors) { m_colors = colors; }

void XFPen::setSmoothPenColorEveryPoint(bool on, int stepsPerColour) {
    m_smoothColorEveryPoint = on;
    m_smoothStepsPerColor = stepsPerColour;
    // The random place is drawn from the current colour list and step count, so the list should be
    // set before this is switched on.
    if (on) randomSmoothPenColor();
}

void XFPen::randomSmoothPenColor() {
    m_smoothIndex = XFUtils::randomInt(static_cast<int>(m_colors.size()));
    m_smoothStep = XFUtils::randomInt(m_smoothStepsPerColor);
}

// Blends entry `index` towards the next one, the last entry leading back to the first. The list
// must not be empty and the index must be in range, as neither is checked here. From 200 to 100
// with 4 steps per colour, step 1 gives 200 - 100 * 0.25 = 175.
Color3B XFPen::rampColor(int index, int step) const {
    const int count = static_cast<int>(m_colors.size());
    const Color3B& a = m_colors[index];
    const Color3B& b = m_colors[(index + 1) % count];
    // A ramp needs at least one step per colour; fewer shows the entry itself.
    const float f = m_smoothStepsPerColor > 0 ? float(step) / float(m_smoothStepsPerColor) : 0.0f;
    auto channel = [f](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(static_cast<int>(float(from) + (float(to) - float(from)) * f));
    };
    return Color3B(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b));
}

Color3B XFPen::getNextSmoothPenColor() {
    if (m_colors.empty()) return Color3B::WHITE;
    const int count = static_cast<int>(m_colors.size());
    // Setting a new colour list does not move the index, so after a shorter list it may point past
    // the end.
    if (m_smoothIndex < 0 || m_smoothIndex >= count) m_smoothIndex = 0;
    ++m_smoothStep;
    // The step runs up to and including the steps per colour, where the blend has reached the next
    // entry. With 4 steps, step 4 of one entry and step 0 of the next show the same colour.
    if (m_smoothStep > m_smoothStepsPerColor) {
        m_smoothStep = 0;
        m_smoothIndex = (m_smoothIndex + 1) % count;
    }
    return rampColor(m_smoothIndex, m_smoothStep);
}

void XFPen::setSmoothPenColor(int64_t index, int64_t step) {
    const int64_t count = static_cast<int64_t>(m_colors.size());
    const int64_t steps = m_smoothStepsPerColor;
    // The step count is a divisor below, so it must be at least 1.
    if (count == 0 || steps < 1) return;
    if ((step < 0 ? -step : step) > steps) {
        // Whole multiples of the step count move the index on. With 3 colours and 10 steps, index
        // 0 and step 25 become index 2 and step 5. Adding the count before the second remainder
        // keeps the index from going negative, as C++ remainders take the sign of the dividend.
        index = ((step / steps + index) % count + count) % count;
        step = step % steps;
        if (step <= 0) step += steps;
    }
    if (index < 0 || index >= count) return;
    m_smoothIndex = static_cast<int>(index);
    m_smoothStep = static_cast<int>(step);
    setPenColor(rampColor(m_smoothIndex, m_smoothStep));
}

Color3B XFPen::getPenRandomColor() {
    if (!m_colors.empty()) return m_colors[XFUtils::randomInt(static_cast<int>(m_colors.size()))];
    // Drawing the three channels into variables fixes the order of the random calls; as
    // constructor arguments their order would be unspecified.
    const int r = XFUtils::randomInt(256), g = XFUtils::randomInt(256), b = XFUtils::randomInt(256);
    return Color3B(uint8_t(r), uint8_t(g), uint8_t(b));
}

void XFPen::randomPenColor() {
    if (m_smoothColorEveryPoint) {
        // In ramp mode only the place in the ramp moves. The new colour shows with the next stamp,
        // when visitSprite asks for it.
        randomSmoothPenColor();
    } else {
        setPenColor(getPenRandomColor());
    }
}

// Holds one level: a second backup replaces the first. The ramp position is saved along with the
// colour so that a restored pen continues its ramp from the same place.
void XFPen::backupPenColor() {
    m_backupColor = getPenColor();
    m_backupSmoothIndex = m_smoothIndex;
    m_backupSmoothStep = m_smoothStep;
}

void XFPen::restorePenColor() {
    setPenColor(m_backupColor);
    m_smoothIndex = m_backupSmoothIndex;
    m_smoothStep = m_backupSmoothStep;
}

// ---- batches

void XFPen::beginDrawStep() {
    // Only the outermost batch forgets the last stamp. Inside a stroke the depth is already 1, so
    // each shape goes to 2 and carries the spacing on from the shape before.
    if (++m_drawDepth == 1) {
        m_firstStamp = true;
        m_lastStampPoint = Vec2(-99999, -99999);
    }
}

void XFPen::endDrawStep() { --m_drawDepth; }

void XFPen::beginDraw() {
    if (m_continuousRender && m_drawingContinuousLine) {
        // The texture takes the canvas's mode before it is begun, and endDraw puts its queue mode
        // back on only after ending it, so begin and end run in the same mode.
        m_continuousRender->setQueueRenderMode(XFCanvas::isUseRenderQueueMode());
        m_continuousRender->begin();
    }
    beginDrawStep();
}

void XFPen::endDraw() {
    if (m_continuousRender && m_drawingContinuousLine) {
        m_continuousRender->end();
        m_continuousRender->setQueueRenderMode(true);
    }
    endDrawStep();
}

void XFPen::beginDrawContinuousLine() {
    m_drawingContinuousLine = true;
    // With auto rotation the first stamp has no direction yet, so it is held back until the stroke
    // has moved a full draw step or ends.
    m_autoRotateFirstPending = m_autoRotate;
    // Resetting the depth makes the next line the outermost batch even if an earlier one was left
    // open, so the stroke starts with a fresh first stamp.
    m_drawDepth = 0;
    beginDrawStep();
}

void XFPen::endDrawContinuousLine() {
    if (m_autoRotateFirstPending) {
        // Nothing moved far enough to give the first stamp a direction: any direction will do.
        beginDraw();
        const Vec2 towards = m_lastStampPoint + Vec2(float(XFUtils::randomInt(10)), float(XFUtils::randomInt(10)));
        visitSprite(m_lastStampPoint, m_lastStampPoint, towards);
        endDraw();
        m_autoRotateFirstPending = false;
    }
    m_drawingContinuousLine = false;
    endDrawStep();
}

// ---- shapes

bool XFPen::drawLineSegment(const Vec2& from, const Vec2& to) {
    // Distance is measured from the last stamp, and `from` counts only for the first one. With
    // step 5, a first segment of length 12 stamps at 0, 5 and 10. If the next segment goes
    // straight on to 17, it is measured from 10 and stamps at 15.
    Vec2 start = m_lastStampPoint;
    if (m_firstStamp) {
        start = from;
        m_lastStampPoint = from;
    }
    const float distance = start.distance(to);
    const float step = float(m_drawStep);
    if (distance < step) {
        // A short remainder is measured again from the same last stamp by the next segment.
        if (!m_firstStamp) return false;
        // A first move shorter than a step still leaves a mark, so a tap gives one stamp. With
        // auto rotation nothing is drawn yet, but the point is remembered as the place of the
        // stamp held back.
        if (!m_autoRotate) visitSprite(to, start, to);
        m_lastStampPoint = to;
        m_firstStamp = false;
        return true;
    }
    const Vec2 d = to - start;
    // Starting at 0 stamps the start point itself. Later segments start one step on, because their
    // start already has a stamp. The distance is at least one step here, so the division by it
    // below is sound.
    float t = (m_firstStamp && !m_autoRotate) ? 0.0f : step;
    while (t <= distance) {
        const Vec2 q = start + d * (t / distance);
        if (m_autoRotateFirstPending) {
            // The held-back stamp is drawn at the start, turned towards the first point a full
            // step away.
            visitSprite(start, start, q);
            m_autoRotateFirstPending = false;
        }
        visitSprite(q, m_lastStampPoint, q);
        m_lastStampPoint = q;
        t += step;
    }
    m_firstStamp = false;
    return true;
}

void XFPen::drawBezierSegments(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3) {
    // Takes about one curve point per 4 units along the control points. Distances of 10, 10 and 10
    // give 30 / 4 = 7 points. Below 4 units n is 0, the loop and its division by n are skipped,
    // and only the closing segment to p3 is drawn.
    const int n = static_cast<int>(p0.distance(p1) + p1.distance(p2) + p2.distance(p3)) / 4;
    Vec2 prev = p0;
    float t = 0;
    for (int i = 0; i < n; ++i) {
        const float u = 1 - t;
        const Vec2 q = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
        if (drawLineSegment(prev, q)) prev = q;
        t += 1.0f / float(n);
    }
    // The loop stops one increment short of t = 1. Going to p3 directly makes the curve end on it
    // exactly, whatever rounding t has gathered.
    drawLineSegment(prev, p3);
}

void XFPen::drawLine(const Vec2& from, const Vec2& to) {
    beginDraw();
    drawLineSegment(from, to);
    endDraw();
}

void XFPen::drawBezier(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3) {
    beginDraw();
    drawBezierSegments(p0, p1, p2, p3);
    endDraw();
}

void XFPen::drawQuadraticBezier(const Vec2& p0, const Vec2& control, const Vec2& p2) {
    // Raises the quadratic curve to an equal cubic, whose handles lie two thirds of the way from
    // each end to the control point. For (0, 0), (3, 6), (6, 0) they are (2, 4) and (4, 4).
    const Vec2 c1 = p0 + (control - p0) * (2.0f / 3.0f);
    const Vec2 c2 = c1 + (p2 - p0) / 3.0f;
    beginDraw();
    drawBezierSegments(p0, c1, c2, p2);
    endDraw();
}

float XFPen::tensionForAngle(float degrees) {
    if (degrees <= 15) return 0;
    if (degrees >= 135) return 1.0f / 3.0f;
    return (degrees - 15) / 90 * (1.0f / 3.0f);
}

void XFPen::computeControlPoint(const Vec2& p0, const Vec2& p1, const Vec2& p2, Vec2 out[2], float tension) {
    if (tension == 0) {
        float a = std::fabs(directionDegrees(p1, p0) - directionDegrees(p1, p2));
        // Folds the difference of two directions into 0 to 180: directions of 350 and 10 differ by
        // 340, which is a corner of 20 degrees.
        if (a > 180) a = 360 - a;
        tension = tensionForAngle(a);
    }
    const double d1 = std::hypot(double(p1.x - p0.x), double(p1.y - p0.y));
    const double d2 = std::hypot(double(p2.x - p1.x), double(p2.y - p1.y));
    const double sum = d1 + d2;
    // Three equal points have no direction: both handles sit on the point.
    const float k = sum > 0 ? float(tension * d1 / sum) : 0.0f;
    const Vec2 d = p0 - p2;
    out[0] = p1 + d * k;
    out[1] = p1 - d * (tension - k);
}

void XFPen::drawSmoothLine(const std::vector<Vec2>& points, float tension) {
    const size_t n = points.size();
    if (n == 0) return;
    if (n == 1) {
        // A line of no length still gives a single dot when it starts a batch without auto
        // rotation.
        drawLine(points[0], points[0]);
        return;
    }
    if (n == 2) {
        drawLine(points[0], points[1]);
        return;
    }
    if (points.front() == points.back()) {
        // Closed: point n-2 stands in front of point 0 as its neighbour before.
        std::vector<Vec2> in(n - 1), out(n - 1);
        for (size_t i = 0; i + 1 < n; ++i) {
            const Vec2& before = i == 0 ? points[n - 2] : points[i - 1];
            Vec2 c[2];
            computeControlPoint(before, points[i], points[i + 1], c, tension);
            in[i] = c[0];
            out[i] = c[1];
        }
        for (size_t k = 0; k + 1 < n; ++k) {
            // The handle lists leave out the repeated last point, so the closing curve must take
            // the incoming handle of point 0. For A, B, C, A there are three handle pairs, and the
            // curve from C to A ends with in[0].
            const Vec2& incoming = k + 1 == n - 1 ? in[0] : in[k + 1];
            drawBezier(points[k], out[k], incoming, points[k + 1]);
        }
        return;
    }
    std::vector<Vec2> in(n), out(n);
    for (size_t i = 1; i + 1 < n; ++i) {
        Vec2 c[2];
        computeControlPoint(points[i - 1], points[i], points[i + 1], c, tension);
        in[i] = c[0];
        out[i] = c[1];
    }
    // End points have no neighbour on one side and so no handle; the first and last pieces are
    // quadratic and use the one handle of their inner point. Four points give a quadratic, a cubic
    // and a quadratic piece. The pieces go through virtual calls, so a double pen draws them with
    // both brushes.
    drawQuadraticBezier(points[0], in[1], points[1]);
    for (size_t k = 1; k + 2 < n; ++k) drawBezier(points[k], out[k], in[k + 1], points[k + 1]);
    drawQuadraticBezier(points[n - 2], out[n - 2], points[n - 1]);
}

// ---- one stamp

void XFPen::visitSprite(const Vec2& position, const Vec2& previous, const Vec2& next) {
    XFPenSprite* sprite = m_mainSprite;
    if (XFCanvas::isUseRenderQueueMode()) {
        // Each stamp of a batch has its own sprite (pooled across batches).
        ++m_batchIndex;
        if (m_batchIndex < static_cast<int>(m_stampSprites.size())) {
            sprite = m_stampSprites[m_batchIndex].get();
        } else {
            XFPenSprite* copy = XFPenSprite::createWithTexture(m_mainSprite->getTexture());
            if (!copy) return;
            copy->setScale(m_mainSprite->getScaleX(), m_mainSprite->getScaleY());
            copy->setOpacity(m_mainSprite->getOpacity());
            copy->setColor(m_mainSprite->getColor());
            copy->setRotation(m_mainSprite->getRotation());
            copy->setBlendFunc(m_mainSprite->getBlendFunc());
            // The pool's reference keeps the autoreleased copy alive, and from here on the look
            // setters reach it too.
            m_stampSprites.emplace_back(copy);
            sprite = copy;
        }
    }
    sprite->setPosition(position);
    // Random colours win over the ramp, and random rotation below wins over auto rotation even
    // when its range is too small to turn anything.
    if (m_randomColorEveryPoint) {
        sprite->setColor(getPenRandomColor());
    } else if (m_smoothColorEveryPoint) {
        sprite->setColor(getNextSmoothPenColor());
    }
    if (m_randomRotate) {
        if (m_randomRotateRange >= 1) {
            // With a range of 30 the remainder is 0 to 59, giving angles from 30 down to -29.
            sprite->setRotation(float(m_randomRotateRange - engine::lrand48() % (2L * m_randomRotateRange)));
        }
    } else if (m_autoRotate) {
        // The direction counts counter-clockwise and is negated for the sprite: a stroke going
        // straight up has direction 90 and sets a rotation of -90.
        sprite->setRotation(-directionDegrees(previous, next));
    }
    if (m_minSize != m_maxSize) {
        sprite->setScale(m_minSize + float(engine::random01()) * (m_maxSize - m_minSize));
    }
    sprite->visit();
}

// ---- copies

XFPen* XFPen::clone() {
    XFPen* copy = XFPen::create(m_fileName.c_str());
    if (!copy) return nullptr;
    copy->setRandomPenSize(m_minSize, m_maxSize);
    // setPenSize gives the copy its present scale but also collapses the size range, so both
    // limits are written again afterwards.
    copy->setPenSize(getPenSize());
    copy->m_minSize = m_minSize;
    copy->m_maxSize = m_maxSize;
    copy->setPenColor(getPenColor());
    copy->setPenOpacity(getPenOpacity());
    copy->setPenRotate(getPenRotation());
    copy->setPenBlendMode(getPenBlendMode());
    copy->setDrawStep(m_drawStep);
    return copy;
}

// ------------------------------------------------------------------------------- double pen

XFPenDouble* XFPenDouble::create(const char* file, uint8_t opacity, const char* secondFile) {
    auto* pen =
        engine::createAutoreleasedWith(new XFPenDouble(), [&](XFPenDouble* object) { return object->init(file); });
    if (!pen) return nullptr;
    XFPen* second = XFPen::create(secondFile);
    if (!second) {
        delete pen;
        return nullptr;
    }
    // Reaches only the first brush's stamps; the second pen keeps its own opacity.
    pen->setPenOpacity(opacity);
    pen->m_second = second;
    pen->addChild(second, 1);
    return pen;
}

void XFPenDouble::setPenRender(engine::RenderTexture* a, engine::RenderTexture* b) {
    setDrawContinuousLineRender(a);
    m_second->setDrawContinuousLineRender(b);
}

void XFPenDouble::beginDrawContinuousLine() {
    XFPen::beginDrawContinuousLine();
    m_second->beginDrawContinuousLine();
}

void XFPenDouble::endDrawContinuousLine() {
    XFPen::endDrawContinuousLine();
    m_second->endDrawContinuousLine();
}

// Each pen finishes its whole batch before the other starts, so their continuous-line textures are
// opened one after the other and not nested. Each also measures spacing from its own last stamp.
void XFPenDouble::drawLine(const Vec2& from, const Vec2& to) {
    XFPen::drawLine(from, to);
    m_second->drawLine(from, to);
}

void XFPenDouble::drawBezier(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3) {
    XFPen::drawBezier(p0, p1, p2, p3);
    m_second->drawBezier(p0, p1, p2, p3);
}

void XFPenDouble::drawQuadraticBezier(const Vec2& p0, const Vec2& control, const Vec2& p2) {
    XFPen::drawQuadraticBezier(p0, control, p2);
    m_second->drawQuadraticBezier(p0, control, p2);
}

void XFPenDouble::setPenSize(float size) {
    XFPen::setPenSize(size);
    // The second pen is attached only near the end of create, so the setters allow for its
    // absence. The drawing calls do not and need a pen that create has returned.
    if (m_second) m_second->setPenSize(size);
}

float XFPenDouble::getPenSize() const { return m_mainSprite->getScale(); }

void XFPenDouble::setDrawStep(int step) {
    XFPen::setDrawStep(step);
    if (m_second) m_second->setDrawStep(step);
}
