/*
 * Turns elapsed time into a percentage, which places the pointer and picks the state and callback
 * of the moment. buildZones runs from init and sizes the two zones from the same thresholds that
 * update compares. startUpdate and endUpdate switch the per-frame update; the elapsed time is kept
 * in between, so a stopped pointer resumes where it stood. Showing and hiding only play layout
 * animations and leave the timing alone.
 */
#include "spare/ProgressPointer.h"

#include <algorithm>

#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "services/Common.h"
#include "spare/SpareSupport.h"

namespace {
const char* const kLayout = "game/json/progressPointer.json";
constexpr float kSoundDelay = 0.2f;
constexpr float kXPointDone = 1000;

// A copy of `picture` centred on the zone, over it in the zone's parent.
void centreCopyOn(XFSprite* picture, XFSprite* zone) {
    XFSprite* copy = XFSprite::createWithTexture(picture->getTexture(), picture->getSpriteFileName());
    if (!copy || !zone->getParent()) return;
    const engine::Size size = zone->getContentSize();
    copy->setPosition(engine::Vec2(zone->getPositionX() - size.width * zone->getScaleX() * 0.5f,
                                   zone->getPositionY() + size.height * zone->getScaleY() * 0.5f));
    zone->getParent()->addChild(copy, 30);
}
}  // namespace

ProgressPointer* ProgressPointer::create(engine::Node* owner, const std::string& name, float duration, float great,
                                         float good) {
    return engine::createAutoreleased<ProgressPointer>(owner, name, duration, great, good);
}

bool ProgressPointer::init(engine::Node* owner, const std::string& name, float duration, float great, float good) {
    if (!XFLayer::init()) return false;
    m_owner = owner;
    m_name = name;
    m_duration = duration;
    m_great = great;
    m_good = good;
    m_layout = spare::addGaugeLayout(this, kLayout);
    return m_layout && buildZones();
}

bool ProgressPointer::buildZones() {
    m_pointer = m_layout->getSubSprite("pointer");
    engine::Node* endPos = m_layout->getSubNode("endPos");
    XFSprite* part = m_layout->getSubSprite("partSprite");
    XFSprite* no = m_layout->getSubSprite("noSprite");
    XFSprite* yes = m_layout->getSubSprite("yesSprite");
    XFLayer* progress = m_layout->getSubLayer("progress");
    if (!m_pointer || !endPos || !endPos->getParent() || !part || !no || !yes || !progress ||
        part->getContentSize().width <= 0) {
        spare::logFailure("ProgressPointer::init", "the layout lacks a named node or partSprite has no width");
        return false;
    }
    m_start = m_pointer->getPosition();
    m_end = endPos->getPosition();
    part->setVisible(false);
    no->setVisible(false);
    yes->setVisible(false);

    const float width = part->getContentSize().width;
    const float span = m_end.x - m_start.x;
    m_lateZone = XFSprite::createWithTexture(part->getTexture(), part->getSpriteFileName());
    m_greatZone = XFSprite::createWithTexture(part->getTexture(), part->getSpriteFileName());
    if (!m_lateZone || !m_greatZone) return false;
    // With this anchor a zone's x is its right edge, and scaling stretches it to the left.
    for (XFSprite* zone : {m_lateZone, m_greatZone}) zone->setAnchorPoint(engine::Vec2(1, 0));
    // endPos holds its position in its own parent's space, but the zones are children of progress,
    // hence the way through world space.
    m_lateZone->setPosition(progress->convertToNodeSpace(endPos->getParent()->convertToWorldSpace(m_end)));
    // Makes the zone cover the last 100 - m_good percent: a span of 400, good at 85 and a width of
    // 10 give 400 * 15 / 100 / 10 = 6, so 60 units.
    m_lateZone->setScaleX(span * (100 - m_good) / 100 / width);
    m_lateZone->setOpacity(0);
    progress->addChild(m_lateZone, 10);
    m_greatZone->setPosition(
        engine::Vec2(m_lateZone->getPositionX() - width * m_lateZone->getScaleX(), m_lateZone->getPositionY()));
    m_greatZone->setScaleX(span * (m_good - m_great) / 100 / width);
    m_greatZone->setOpacity(255);
    progress->addChild(m_greatZone, 20);
    // The zones must have been added to progress by now, since centreCopyOn places nothing for a
    // zone without a parent.
    centreCopyOn(no, m_lateZone);
    centreCopyOn(yes, m_greatZone);
    return true;
}

void ProgressPointer::showProgress() {
    if (m_shown) return;
    m_shown = true;
    runActionDelay(kSoundDelay, [] { Common::sound.play("Common:toolIn"); });
    spare::playLayoutRange(m_layout, "progressIn", [] {});
}

void ProgressPointer::hideProgress() {
    if (!m_shown) return;
    m_shown = false;
    spare::playLayoutRange(m_layout, "progressOut", [] {});
}

void ProgressPointer::startUpdate() {
    if (m_updating) return;
    m_updating = true;
    scheduleUpdate();
}

void ProgressPointer::endUpdate() {
    if (!m_updating) return;
    m_updating = false;
    unscheduleUpdate();
}

void ProgressPointer::stopProgress(bool hide) {
    endUpdate();
    if (hide) hideProgress();
}

void ProgressPointer::setOnProgressXPointFunc(std::function<void()> cb, float percent) {
    m_onXPoint = std::move(cb);
    m_xPointPercent = percent;
}

void ProgressPointer::update(float dt) {
    m_elapsed += dt;
    // A duration of 0 puts the pointer at the end at once.
    m_percent = m_duration > 0 ? m_elapsed / m_duration * 100 : 100;
    m_pointer->setPositionX(m_start.x + (m_end.x - m_start.x) * std::min(m_percent, 100.0f) / 100);
    // Tested from the highest threshold down, because a percentage past a later border also passes
    // the earlier ones. With duration 4, great 60 and good 85, 3 seconds give 75 and so kGreat.
    if (m_percent >= 100) {
        m_state = kClose;
        endUpdate();
        if (m_onComplete) m_onComplete();
    } else if (m_percent >= m_good) {
        m_state = kGood;
    } else if (m_percent >= m_great) {
        if (m_state != kGreat) {
            m_state = kGreat;
            if (m_onHaveScore) m_onHaveScore();
        }
    } else if (m_needPause && m_percent >= m_needPausePercent) {
        // Cleared before the call, so a callback may arm the next pause. Nothing here halts the
        // pointer; the callback has to call endUpdate for that.
        m_needPause = false;
        if (m_onPause) m_onPause();
    } else if (m_onXPoint && m_percent >= m_xPointPercent) {
        // Percent and callback are both reset before the call, so the callback can register a new
        // x point without losing it afterwards.
        m_xPointPercent = kXPointDone;
        std::function<void()> once = std::move(m_onXPoint);
        m_onXPoint = nullptr;
        once();
    }
}
