// ProgressSpecial: a doneness gauge from its layout ("game/json/progressSpecial.json") with one
// or two markers that advance at a set speed through fixed zones, from not good to burnt; the
// owner asks which zone a marker stands in. Markers run, pause and run again freely; a marker at
// 100 stops advancing.
// Relies on XFLayer, XFLayerJson, XFSprite and the engine's actions. GL thread only.
//
// Zones, with f = percent / 100: operate f >= 0.5; not good 0 <= f < 0.5; half good
// 0.5 <= f < 0.65; good 0.65 <= f < 0.85; good or later f >= 0.65; burnt 0.85 <= f <= 1;
// end percent >= 100. Every query takes the marker: false the first, true the second.
#pragma once

#include "framework/nodes/XFLayer.h"

class XFLayerJson;
class XFSprite;

class ProgressSpecial : public XFLayer {
public:
    // Autoreleased; null when the layout or its named nodes cannot be read.
    static ProgressSpecial* create(engine::Node* owner, bool twoMarkers, float time);
    bool init(engine::Node* owner, bool twoMarkers, float time);

    void setTime(float seconds, bool second);
    float getTime(bool second) const { return marker(second).time; }
    float getTotalTime() const { return m_markers[0].time; }
    // Starts the marker (the second only in two-marker mode) and the per-frame update.
    void runMark(bool second);
    void runAllMark();
    // Stops the marker; with neither running the per-frame update stops too.
    void pauseMark(bool second);
    void pauseAllMark();
    void update(float dt) override;
    // Clamped to 0..100; the marker slides there in 0.1 s.
    void setPercent(float p, bool second);
    // Adds to each running marker below 100 (the second only in two-marker mode); the flag is not
    // read. Positions follow at the next frame.
    void addPercent(float d, bool second);
    float getPercent(bool second) const { return marker(second).percent; }

    bool isInOperateArea(bool second) const { return marker(second).zones[kOperate]; }
    bool isInNotGoodArea(bool second) const { return marker(second).zones[kNotGood]; }
    bool isInHalfGoodArea(bool second) const { return marker(second).zones[kHalfGood]; }
    bool isInGoodArea(bool second) const { return marker(second).zones[kGood]; }
    bool isInGoodLaterArea(bool second) const { return marker(second).zones[kGoodLater]; }
    bool isInBurntArea(bool second) const { return marker(second).zones[kBurnt]; }
    bool isEnd(bool second) const { return marker(second).zones[kEnd]; }
    float getGoogArea() const { return kGoodFrom; }

    void showProgress();
    void hideProgress();
    bool isBusy() const { return m_busy; }
    bool isUpdating() const { return m_updating; }
    bool isTwoMarkers() const { return m_twoMarkers; }
    bool isMarkRunning(bool second) const { return marker(second).running; }
    XFSprite* getMarkSprite(bool second) const { return marker(second).sprite; }

private:
    enum Zone { kOperate, kNotGood, kHalfGood, kGood, kGoodLater, kBurnt, kEnd, kZoneCount };
    static constexpr float kOperateFrom = 0.5f;
    static constexpr float kGoodFrom = 0.65f;
    static constexpr float kBurntFrom = 0.85f;
    struct Marker {
        XFSprite* sprite = nullptr;  // in the layout
        float percent = 0;
        float time = 0;
        bool running = false;
        bool zones[kZoneCount] = {};
    };
    const Marker& marker(bool second) const { return m_markers[second ? 1 : 0]; }
    Marker& marker(bool second) { return m_markers[second ? 1 : 0]; }
    static void computeZones(Marker& m);
    float markX(const Marker& m) const;
    bool anyRunning() const;

    engine::Node* m_owner = nullptr;
    XFLayerJson* m_layout = nullptr;  // child
    XFLayer* m_progress = nullptr;    // in the layout
    bool m_busy = false;
    bool m_twoMarkers = false;
    bool m_updating = false;
    float m_time = 0;
    float m_barWidth = 0;
    Marker m_markers[2];
};
