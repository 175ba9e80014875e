/*
 * Implements how key frames act on a node during playback. On entry a blending frame sets its own
 * value and notes the difference to the next frame of the same kind; apply then adds a fraction of
 * that difference, so it relies on onEnter having run. Frames reach the node through their
 * timeline, which may have none bound. An event frame calls up into the action timeline instead of
 * touching a node. Clones carry the stored values but neither the noted difference nor the
 * timeline link.
 */
#include "engine/actions/timeline/Frame.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/actions/Tween.h"
#include "engine/actions/timeline/ActionTimeline.h"
#include "engine/actions/timeline/Timeline.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Eases such as back and elastic overshoot, so a channel value may leave 0..255 in between.
uint8_t toChannel(float value) {
    // Written as a negated test so that NaN also becomes 0. Converting an out-of-range float to
    // uint8_t is undefined, hence both bounds are checked before the cast.
    if (!(value > 0)) return 0;
    if (value >= 255) return 255;
    return static_cast<uint8_t>(std::lround(value));
}

TextureFrame::TextureSetter& textureSetter() {
    // One setter shared by all texture frames. As a function-local static it is constructed on
    // first use, even during static initialisation.
    static TextureFrame::TextureSetter s_setter;
    return s_setter;
}

}  // namespace

// ---- Frame ----

void Frame::onEnter(Frame*, int) {}

// Kinds without an override, such as visibility and z-order, keep the value they set on entry.
void Frame::apply(float) {}

float Frame::tweenPercent(float percent) const {
    // For example type 4, quadratic in, turns 0.5 into 0.25. With no easing numbers the custom
    // curve gets null and a count of 0, and is linear.
    return tweenTo(percent, m_tweenType, m_easingParams.empty() ? nullptr : m_easingParams.data(),
                   m_easingParams.size());
}

Node* Frame::getNode() const { return m_timeline ? m_timeline->getNode() : nullptr; }

// m_timeline is not copied, since the copy sits in no timeline until one adds it.
void Frame::copyCommonPropertiesTo(Frame* copy) const {
    copy->m_frameIndex = m_frameIndex;
    copy->m_tween = m_tween;
    copy->m_tweenType = m_tweenType;
    copy->m_easingParams = m_easingParams;
}

// ---- VisibleFrame ----

VisibleFrame* VisibleFrame::create() { return createAutoreleased<VisibleFrame>(); }

VisibleFrame* VisibleFrame::clone() const {
    auto* copy = create();
    copy->m_visible = m_visible;
    copyCommonPropertiesTo(copy);
    return copy;
}

void VisibleFrame::onEnter(Frame*, int) {
    if (Node* node = getNode()) node->setVisible(m_visible);
}

// ---- PositionFrame ----

PositionFrame* PositionFrame::create() { return createAutoreleased<PositionFrame>(); }

PositionFrame* PositionFrame::clone() const {
    auto* copy = create();
    copy->m_position = m_position;
    copyCommonPropertiesTo(copy);
    return copy;
}

void PositionFrame::onEnter(Frame* next, int) {
    // The cast yields null for the last frame and for a next frame of another kind. The difference
    // is noted even without a bound node, so apply has it if a node is bound later. From (10, 20)
    // to (30, 20) it is (20, 0), and apply(0.25) sets (15, 20).
    auto* to = dynamic_cast<PositionFrame*>(next);
    m_between = to ? Vec2(to->m_position.x - m_position.x, to->m_position.y - m_position.y) : Vec2();
    if (Node* node = getNode()) node->setPosition(m_position);
}

void PositionFrame::apply(float percent) {
    if (Node* node = getNode())
        node->setPosition(m_position.x + m_between.x * percent, m_position.y + m_between.y * percent);
}

// ---- ScaleFrame ----

ScaleFrame* ScaleFrame::create() { return createAutoreleased<ScaleFrame>(); }

ScaleFrame* ScaleFrame::clone() const {
    auto* copy = create();
    copy->m_scaleX = m_scaleX;
    copy->m_scaleY = m_scaleY;
    copyCommonPropertiesTo(copy);
    return copy;
}

void ScaleFrame::onEnter(Frame* next, int) {
    auto* to = dynamic_cast<ScaleFrame*>(next);
    // Later changes to the next frame's scale are not seen until this frame is entered again.
    // Without a next scale frame the difference is 0 and the scale holds.
    m_betweenX = to ? to->m_scaleX - m_scaleX : 0;
    m_betweenY = to ? to->m_scaleY - m_scaleY : 0;
    if (Node* node = getNode()) node->setScale(m_scaleX, m_scaleY);
}

void ScaleFrame::apply(float percent) {
    if (Node* node = getNode()) node->setScale(m_scaleX + m_betweenX * percent, m_scaleY + m_betweenY * percent);
}

// ---- RotationSkewFrame ----

RotationSkewFrame* RotationSkewFrame::create() { return createAutoreleased<RotationSkewFrame>(); }

RotationSkewFrame* RotationSkewFrame::clone() const {
    auto* copy = create();
    copy->m_skewX = m_skewX;
    copy->m_skewY = m_skewY;
    copyCommonPropertiesTo(copy);
    return copy;
}

void RotationSkewFrame::onEnter(Frame* next, int) {
    auto* to = dynamic_cast<RotationSkewFrame*>(next);
    // A plain difference, not the shorter way round: from 350 to 10 degrees it is -340, so halfway
    // the skew is 180.
    m_betweenX = to ? to->m_skewX - m_skewX : 0;
    m_betweenY = to ? to->m_skewY - m_skewY : 0;
    if (Node* node = getNode()) {
        node->setRotationSkewX(m_skewX);
        node->setRotationSkewY(m_skewY);
    }
}

void RotationSkewFrame::apply(float percent) {
    if (Node* node = getNode()) {
        node->setRotationSkewX(m_skewX + m_betweenX * percent);
        node->setRotationSkewY(m_skewY + m_betweenY * percent);
    }
}

// ---- ColorFrame ----

ColorFrame* ColorFrame::create() { return createAutoreleased<ColorFrame>(); }

ColorFrame* ColorFrame::clone() const {
    auto* copy = create();
    copy->m_color = m_color;
    copy->m_alpha = m_alpha;
    // The flag is copied directly, because setAlpha would turn opacity on for a frame that has
    // none.
    copy->m_hasAlpha = m_hasAlpha;
    copyCommonPropertiesTo(copy);
    return copy;
}

void ColorFrame::setAlpha(uint8_t alpha) {
    m_alpha = alpha;
    m_hasAlpha = true;
}

void ColorFrame::onEnter(Frame* next, int) {
    auto* to = dynamic_cast<ColorFrame*>(next);
    m_betweenR = to ? float(to->m_color.r) - m_color.r : 0;
    m_betweenG = to ? float(to->m_color.g) - m_color.g : 0;
    m_betweenB = to ? float(to->m_color.b) - m_color.b : 0;
    // Opacity moves only towards a frame with an alpha of its own; otherwise this frame's alpha
    // holds. If this frame has none, the difference goes unused, as both opacity writes check
    // m_hasAlpha.
    m_betweenA = to && to->m_hasAlpha ? float(to->m_alpha) - m_alpha : 0;
    if (Node* node = getNode()) {
        node->setColor(m_color);
        if (m_hasAlpha) node->setOpacity(m_alpha);
    }
}

void ColorFrame::apply(float percent) {
    Node* node = getNode();
    if (!node) return;
    // Differences are signed: red 200 to 50 gives -150, so 0.5 sets 125. From 0 to 255, an
    // overshooting percent of 1.1 gives 280.5, which toChannel holds at 255.
    node->setColor(Color3B(toChannel(m_color.r + m_betweenR * percent), toChannel(m_color.g + m_betweenG * percent),
                           toChannel(m_color.b + m_betweenB * percent)));
    if (m_hasAlpha) node->setOpacity(toChannel(m_alpha + m_betweenA * percent));
}

// ---- EventFrame ----

EventFrame* EventFrame::create() { return createAutoreleased<EventFrame>(); }

EventFrame* EventFrame::clone() const {
    auto* copy = create();
    copy->m_event = m_event;
    copyCommonPropertiesTo(copy);
    return copy;
}

void EventFrame::onEnter(Frame*, int) {
    // Needs a timeline and its action, but no bound node.
    if (!m_timeline) return;
    if (ActionTimeline* owner = m_timeline->getActionTimeline()) owner->emitFrameEvent(this);
}

// ---- TextureFrame ----

void TextureFrame::setTextureSetter(TextureSetter setter) { textureSetter() = std::move(setter); }

TextureFrame* TextureFrame::create() { return createAutoreleased<TextureFrame>(); }

TextureFrame* TextureFrame::clone() const {
    auto* copy = create();
    copy->m_textureName = m_textureName;
    copyCommonPropertiesTo(copy);
    return copy;
}

void TextureFrame::onEnter(Frame*, int) {
    Node* node = getNode();
    if (!node) return;
    // A copy: the setter may install another one while it runs.
    TextureSetter setter = textureSetter();
    if (setter) setter(node, m_textureName);
}

// ---- AlphaFrame ----

AlphaFrame* AlphaFrame::create() { return createAutoreleased<AlphaFrame>(); }

AlphaFrame* AlphaFrame::clone() const {
    auto* copy = create();
    copy->m_alpha = m_alpha;
    copyCommonPropertiesTo(copy);
    return copy;
}

void AlphaFrame::onEnter(Frame* next, int) {
    auto* to = dynamic_cast<AlphaFrame*>(next);
    m_between = to ? float(to->m_alpha) - m_alpha : 0;
    if (Node* node = getNode()) node->setOpacity(m_alpha);
}

void AlphaFrame::apply(float percent) {
    // From 255 to 0, halfway is 127.5, which rounds to 128.
    if (Node* node = getNode()) node->setOpacity(toChannel(m_alpha + m_between * percent));
}

// ---- AnchorPointFrame ----

AnchorPointFrame* AnchorPointFrame::create() { return createAutoreleased<AnchorPointFrame>(); }

AnchorPointFrame* AnchorPointFrame::clone() const {
    auto* copy = create();
    copy->m_anchor = m_anchor;
    copyCommonPropertiesTo(copy);
    return copy;
}

void AnchorPointFrame::onEnter(Frame* next, int) {
    auto* to = dynamic_cast<AnchorPointFrame*>(next);
    m_between = to ? Vec2(to->m_anchor.x - m_anchor.x, to->m_anchor.y - m_anchor.y) : Vec2();
    if (Node* node = getNode()) node->setAnchorPoint(m_anchor);
}

void AnchorPointFrame::apply(float percent) {
    if (Node* node = getNode())
        node->setAnchorPoint(Vec2(m_anchor.x + m_between.x * percent, m_anchor.y + m_between.y * percent));
}

// ---- ZOrderFrame ----

ZOrderFrame* ZOrderFrame::create() { return createAutoreleased<ZOrderFrame>(); }

ZOrderFrame* ZOrderFrame::clone() const {
    auto* copy = create();
    copy->m_zOrder = m_zOrder;
    copyCommonPropertiesTo(copy);
    return copy;
}

void ZOrderFrame::onEnter(Frame*, int) {
    if (Node* node = getNode()) node->setLocalZOrder(m_zOrder);
}

// ---- InnerActionFrame ----

InnerActionFrame* InnerActionFrame::create() { return createAutoreleased<InnerActionFrame>(); }

// A derived frame must override this, since create() here makes a plain InnerActionFrame, whose
// inherited onEnter does nothing.
InnerActionFrame* InnerActionFrame::clone() const {
    auto* copy = create();
    copy->m_innerActionType = m_innerActionType;
    copy->m_singleFrameIndex = m_singleFrameIndex;
    copy->m_startFrameIndex = m_startFrameIndex;
    copy->m_endFrameIndex = m_endFrameIndex;
    copy->m_enterWithName = m_enterWithName;
    copy->m_animationName = m_animationName;
    copyCommonPropertiesTo(copy);
    return copy;
}

}  // namespace engine
