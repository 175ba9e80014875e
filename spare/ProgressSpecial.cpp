/*
 * Keeps two markers that share one bar and one per-frame update but have their own percentage,
 * time, running flag and zone flags. The percentage is the source: update and setPercent change it
 * and then derive from it the sprite's place and the zone flags that the queries read. Without
 * two-marker mode the second marker still exists, but it is hidden and runMark does not start it.
 */
#include "spare/ProgressSpecial.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "framework/layout/XFLayerJson.h"
#include "framework/nodes/XFSprite.h"
#include "spare/SpareSupport.h"

namespace {
const char* const kLayout = "game/json/progressSpecial.json";
constexpr float kSlideSeconds = 0.1f;
}  // namespace

ProgressSpecial* ProgressSpecial::create(engine::Node* owner, bool twoMarkers, float time) {
    return engine::createAutoreleased<ProgressSpecial>(owner, twoMarkers, time);
}

bool ProgressSpecial::init(engine::Node* owner, bool twoMarkers, float time) {
    if (!XFLayer::init()) return false;
    m_owner = owner;
    m_twoMarkers = twoMarkers;
    m_time = time;
    m_layout = spare::addGaugeLayout(this, kLayout);
    if (!m_layout) return false;
    m_progress = m_layout->getSubLayer("progress");
    engine::Node* bar = m_progress ? m_progress->getChildByName("bar_02") : nullptr;
    if (!bar) {
        spare::logFailure("ProgressSpecial::init", "the layout lacks progress or its bar_02");
        return false;
    }
    m_progress->saveCurrentPosition();
    m_barWidth = bar->getContentSize().width;
    for (int i = 0; i < 2; ++i) {
        char name[16];
        // Gives youbiao_01 and youbiao_02. Both sprites must exist even for a single marker, since
        // the second is looked up before it is hidden.
        std::snprintf(name, sizeof name, "youbiao_%02d", i + 1);
        Marker& m = m_markers[i];
        m.sprite = m_layout->getSubSprite(name);
        if (!m.sprite) {
            spare::logFailure("ProgressSpecial::init", std::string("the layout lacks ") + name);
            return false;
        }
        m.time = time;
    }
    if (!twoMarkers) m_markers[1].sprite->setVisible(false);
    return true;
}

void ProgressSpecial::setTime(float seconds, bool second) { marker(second).time = seconds; }

void ProgressSpecial::computeZones(Marker& m) {
    // Several flags can hold together: 70 percent sets kOperate, kGood and kGoodLater, and 100
    // sets kOperate, kGoodLater, kBurnt and kEnd. A shared border belongs to the zone above it, so
    // kNotGood, kHalfGood, kGood and kBurnt exclude each other.
    const float f = m.percent / 100;
    m.zones[kOperate] = f >= kOperateFrom;
    m.zones[kNotGood] = f >= 0 && f < kOperateFrom;
    m.zones[kHalfGood] = f >= kOperateFrom && f < kGoodFrom;
    m.zones[kGood] = f >= kGoodFrom && f < kBurntFrom;
    m.zones[kGoodLater] = f >= kGoodFrom;
    m.zones[kBurnt] = f >= kBurntFrom && f <= 1.0f;
    m.zones[kEnd] = m.percent >= 100;
}

float ProgressSpecial::markX(const Marker& m) const {
    // Measured from the saved position, not the current one, so repeated calls do not add up: a
    // saved x of 20 and a bar width of 200 give 120 at 50 percent.
    return m.sprite->getSavedPosition().x + m_barWidth * m.percent / 100;
}

bool ProgressSpecial::anyRunning() const { return m_markers[0].running || (m_twoMarkers && m_markers[1].running); }

void ProgressSpecial::runMark(bool second) {
    if (!second) {
        m_markers[0].running = true;
    } else if (m_twoMarkers) {
        m_markers[1].running = true;
    }
    // Both markers share one schedule, so starting the second must not schedule it again.
    if (!m_updating) {
        m_updating = true;
        scheduleUpdate();
    }
}

void ProgressSpecial::runAllMark() {
    runMark(false);
    runMark(true);
}

void ProgressSpecial::pauseMark(bool second) {
    if (!second) {
        m_markers[0].running = false;
    } else if (m_twoMarkers) {
        m_markers[1].running = false;
    }
    // Pausing one marker has to leave the shared update alone while the other still runs.
    if (m_updating && !anyRunning()) {
        m_updating = false;
        unscheduleUpdate();
    }
}

void ProgressSpecial::pauseAllMark() {
    pauseMark(false);
    pauseMark(true);
}

void ProgressSpecial::update(float dt) {
    for (int i = 0; i < (m_twoMarkers ? 2 : 1); ++i) {
        Marker& m = m_markers[i];
        // A finished or paused marker is skipped without holding up the other. For the rest, time
        // is the seconds for a whole bar: a time of 5 and a frame of 0.05 s add 1 percent.
        if (m.percent >= 100 || !m.running) continue;
        // A time of 0 crosses the bar at once.
        m.percent = m.time > 0 ? std::min(100.0f, m.percent + dt * 100 / m.time) : 100.0f;
        m.sprite->setPositionX(markX(m));
        computeZones(m);
    }
    if (m_markers[0].percent >= 100 && (!m_twoMarkers || m_markers[1].percent >= 100)) unscheduleUpdate();
}

void ProgressSpecial::setPercent(float p, bool second) {
    Marker& m = marker(second);
    m.percent = std::max(0.0f, std::min(100.0f, p));
    // The zones change at once, so queries already answer for the new percentage while the sprite
    // is still sliding.
    computeZones(m);
    m.sprite->stopAllActions();
    m.sprite->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSlideSeconds, engine::Vec2(markX(m), m.sprite->getPositionY())),
         engine::CallFunction::create([this, second] { computeZones(marker(second)); })}));
}

void ProgressSpecial::addPercent(float d, bool) {
    for (int i = 0; i < (m_twoMarkers ? 2 : 1); ++i) {
        Marker& m = m_markers[i];
        if (m.running && m.percent < 100) m.percent = std::min(100.0f, m.percent + d);
    }
}

void ProgressSpecial::showProgress() {
    // One flag covers both directions, so a show or hide requested during a slide is dropped, not
    // queued.
    if (m_busy) return;
    m_busy = true;
    spare::playLayoutRange(m_layout, "progressIn", [this] { m_busy = false; });
}

void ProgressSpecial::hideProgress() {
    if (m_busy) return;
    m_busy = true;
    spare::playLayoutRange(m_layout, "progressOut", [this] { m_busy = false; });
}
