/*
 * Draws strokes with stamps that share one hue and moves that hue on as the user draws. drawLine
 * clears the stamp count, the framework's segment code calls visitSprite for the stamps, and
 * doEventDrawingCallBack then reads the count to decide on a hue step. Entry 0 of the stamp list
 * is the template from which further stamps are copied. A hue change goes to the whole list, so
 * reused stamps never lag behind. The start angle only shifts the band test and is not sent to the
 * stamps.
 */
#include "spare/XFPenHue.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/render/Texture.h"
#include "framework/bridge/XFUtils.h"
#include "framework/nodes/XFLayer.h"
#include "services/Common.h"
#include "spare/SpareSupport.h"
#include "spare/SpriteWithHue.h"

using engine::Vec2;

namespace {
constexpr float kBandLow = 70;
constexpr float kBandHigh = 275;
constexpr float kAutoStep = 10;
constexpr int kAutoMinStamps = 4;
constexpr int64_t kAutoIntervalMs = 500;
constexpr float kPi = 3.1415927f;
constexpr float kRadiansToDegrees = 57.29578f;

bool isEraser(const engine::BlendFunc& blend) { return blend.src == 0 && blend.dst == 771; }

// The rectangle in which a stamp counts: the parent's own rectangle in its node space.
engine::Rect parentRect(engine::Node* parent) {
    // An XFLayer supplies its own rectangle; other parents get one from the origin with their
    // content size.
    if (auto* layer = dynamic_cast<XFLayer*>(parent)) return layer->getSelfRectInNode();
    const engine::Size size = parent->getContentSize();
    return engine::Rect(0, 0, size.width, size.height);
}
}  // namespace

XFPenHue* XFPenHue::create(const std::string& file) {
    auto* pen = new XFPenHue();
    if (!pen->initHue(file)) {
        // Deleted directly, because the pen has not been handed to the autorelease pool yet.
        delete pen;
        return nullptr;
    }
    pen->autorelease();
    return pen;
}

bool XFPenHue::initHue(const std::string& file) {
    if (!XFPen::init(file.c_str())) return false;
    SpriteWithHue* stamp = SpriteWithHue::create(file);
    if (!stamp) {
        spare::logFailure("XFPenHue::init", "hue stamp not made: " + file);
        return false;
    }
    if (engine::Texture* texture = stamp->getTexture()) texture->setSmooth(true);
    // The hue stamp takes the place of the plain one: every stamp of this pen turns hue.
    m_stampSprites.clear();
    m_stampSprites.emplace_back(stamp);
    m_mainSprite = stamp;
    // A plain pointer to entry 0 of the list, so that entry must stay there as long as the pen
    // draws.
    m_template = stamp;
    return true;
}

// For example, 90 degrees give 90 / 180 * pi, about 1.571 radians.
float XFPenHue::ConvertHueAngleToHue(float degrees) { return degrees / 180 * kPi; }

// Both bounds are excluded under either band type: a total of exactly 70 or 275 is skipped
// whichever one is set.
bool XFPenHue::excluded(float total) const {
    switch (m_hueType) {
        case kPenHueExcludeBand:
            return total >= kBandLow && total <= kBandHigh;
        case kPenHueOnlyBand:
            return total <= kBandLow || total >= kBandHigh;
        default:
            return false;
    }
}

// visitSprite reuses listed stamps without looking at their hue again, so the new hue has to reach
// them all here.
void XFPenHue::applyHue() {
    const float radians = ConvertHueAngleToHue(m_hue);
    for (auto& stamp : m_stampSprites) {
        if (auto* hued = dynamic_cast<SpriteWithHue*>(stamp.get())) hued->setHue(radians);
    }
}

void XFPenHue::addPenHue(float delta) {
    if (!m_hueChangeAble || isEraser(getPenBlendMode())) return;
    if (std::fmod(delta, 360.0f) == 0) {
        spare::logFailure("XFPenHue::addPenHue", "a step of 0 or a whole turn never changes the hue");
        return;
    }
    const float before = m_hue;
    // With start angle 0, type kPenHueExcludeBand, hue 60 and delta 10, the totals 70 to 270 are
    // all skipped and the hue lands on 280.
    for (int steps = 0;; ++steps) {
        // Some steps circle inside the band for ever: hue 80 with delta 180 alternates between 260
        // and 80. The old hue is put back, and the stamps were not touched yet.
        if (steps == kMaxHueSteps) {
            spare::logFailure("XFPenHue::addPenHue", "no hue outside the band within 360 steps");
            m_hue = before;
            return;
        }
        m_hue += delta;
        if (m_hue >= 360) m_hue -= 360;
        // The total is wrapped separately, for the test alone; m_hue keeps the angle without the
        // start angle.
        float total = m_startHueAngle + m_hue;
        if (total >= 360) total -= 360;
        if (!excluded(total)) break;
    }
    applyHue();
}

// No band test here: a hue inside the excluded band is taken as it is, and the next addPenHue
// steps out of it.
void XFPenHue::setPenHue(float degrees) {
    m_hue = (degrees > 0 && degrees < 360) ? degrees : 0;
    applyHue();
}

void XFPenHue::setStartHueAngle(float degrees) {
    m_startHueAngle = degrees;
    // This replaces a type chosen earlier with setPenHueType, so a caller that wants another type
    // sets it after the start angle.
    m_hueType = (degrees >= kBandLow && degrees <= kBandHigh) ? kPenHueOnlyBand : kPenHueExcludeBand;
}

void XFPenHue::drawLine(const Vec2& from, const Vec2& to) {
    m_eachChange = 0;
    beginDraw();
    // Only logged; the line is drawn all the same.
    if (m_firstStamp && !m_autoRotate && from.distance(to) < float(m_drawStep))
        spare::logFailure("_drawHueLine", "--------draw point near-----------");
    // The framework pen's spacing and stroke state; every stamp goes through visitSprite below.
    drawLineSegment(from, to);
    endDraw();
    doEventDrawingCallBack();
}

void XFPenHue::visitSprite(const Vec2& position, const Vec2& previous, const Vec2& next) {
    // The index moves on before it is used, and the list grows only when the index passes its end.
    ++m_batchIndex;
    SpriteWithHue* stamp = nullptr;
    if (m_batchIndex < static_cast<int>(m_stampSprites.size())) {
        stamp = dynamic_cast<SpriteWithHue*>(m_stampSprites[m_batchIndex].get());
    } else {
        stamp = SpriteWithHue::createWithTexture(m_template->getTexture(), m_template->getHue());
        if (!stamp) return;
        // The copy takes over the template's look; its position is set below, as for a reused
        // stamp.
        stamp->setScale(m_template->getScaleX(), m_template->getScaleY());
        stamp->setOpacity(m_template->getOpacity());
        stamp->setColor(m_template->getColor());
        stamp->setRotation(m_template->getRotation());
        stamp->setBlendFunc(m_template->getBlendFunc());
        m_stampSprites.emplace_back(stamp);
    }
    if (!stamp) return;
    stamp->setPosition(position);
    // Stamps outside the parent's rectangle are still drawn, but they neither count towards a hue
    // step nor play the sound.
    if (getParent() && parentRect(getParent()).containsPoint(position)) {
        ++m_eachChange;
        if (m_playSound) Common::sound.play("P008:015");
    }
    if (m_randomColorEveryPoint) {
        stamp->setColor(getPenRandomColor());
    } else if (m_smoothColorEveryPoint) {
        stamp->setColor(getNextSmoothPenColor());
    }
    if (m_randomRotate) {
        const long r = engine::lrand48();
        const long range = m_randomRotateRange;
        // A range of 30 gives 30 - r % 60, so angles from 30 down to -29. Range 0 is handled
        // apart, since the remainder would divide by zero, and leaves the angle unlimited.
        stamp->setRotation(range == 0 ? float(-r) : float(range - r % (2 * range)));
    } else if (m_autoRotate) {
        stamp->setRotation(-(XFUtils::twoPointRadianNormal(next, previous) * kRadiansToDegrees));
    }
    // With sizes 0.5 and 1.5, a random value of 0.25 gives 0.75. Equal sizes leave the stamp's
    // scale alone.
    if (m_minSize != m_maxSize) stamp->setScale(m_minSize + float(engine::random01()) * (m_maxSize - m_minSize));
    stamp->visit();
}

void XFPenHue::doEventDrawingCallBack() {
    // Five stamps are enough and four are not. canClick is asked last, only when the other two
    // conditions hold.
    if (m_eachChange > kAutoMinStamps && m_autoAddHue && XFUtils::canClick("changehue", kAutoIntervalMs))
        addPenHue(kAutoStep);
    if (m_onDrawing) m_onDrawing(this);
}

XFPen* XFPenHue::clone() {
    // The copy starts at hue 0 with type kPenHueAny and is autoreleased, so the caller must retain
    // it to keep it.
    XFPenHue* copy = create(m_fileName);
    if (!copy) return nullptr;
    copy->setPenSize(getPenSize());
    copy->setRandomPenSize(m_minSize, m_maxSize);
    copy->setPenIndex(m_penIndex);
    copy->setPenColor(getPenColor());
    copy->setPenOpacity(getPenOpacity());
    copy->setPenRotate(getPenRotation());
    copy->setPenBlendMode(getPenBlendMode());
    copy->setDrawStep(m_drawStep);
    return copy;
}
