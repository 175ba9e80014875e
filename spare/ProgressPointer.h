// ProgressPointer: a timing gauge from its layout ("game/json/progressPointer.json") in which a
// pointer crosses the bar in a set time, passing a great zone, a good zone and the end, with
// callbacks at the zone borders, a one-time pause point and a one-time x point.
// Relies on XFLayer, XFLayerJson, XFSprite and the sound controller. GL thread only.
//
// It runs once: the state only grows from 0 to 3 and neither the elapsed time nor the state is
// ever reset. Thresholds are percents of the bar with great < good < 100.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "framework/nodes/XFLayer.h"

class XFLayerJson;
class XFSprite;

class ProgressPointer : public XFLayer {
public:
    enum State { kNone = 0, kGreat = 1, kGood = 2, kClose = 3 };

    // Autoreleased; null when the layout or its named nodes cannot be read.
    static ProgressPointer* create(engine::Node* owner, const std::string& name, float duration, float great,
                                   float good);
    virtual bool init(engine::Node* owner, const std::string& name, float duration, float great, float good);
    virtual bool getNeedPause() const { return m_needPause; }
    virtual void setNeedPause(bool on) { m_needPause = on; }
    virtual float getNeedPausePercent() const { return m_needPausePercent; }
    virtual void setNeedPausePercent(float percent) { m_needPausePercent = percent; }

    void showProgress();
    void hideProgress();
    void startUpdate();
    void runProgress() { startUpdate(); }
    void endUpdate();
    void stopProgress(bool hide);
    void update(float dt) override;

    int getProgressState() const { return m_state; }
    bool isInGreatArea() const { return m_state == kGreat; }
    bool isInGoodArea() const { return m_state == kGood; }
    bool isInCloseArea() const { return m_state == kClose; }
    // May exceed 100.
    float getCurPercent() const { return m_percent; }
    bool isUpdating() const { return m_updating; }
    bool isShown() const { return m_shown; }
    XFSprite* getPointer() const { return m_pointer; }
    const engine::Vec2& getEndPoint() const { return m_end; }
    XFSprite* getGreatZone() const { return m_greatZone; }
    XFSprite* getLateZone() const { return m_lateZone; }

    void setOnProgressPause(std::function<void()> cb) { m_onPause = std::move(cb); }
    void setOnProgressComplete(std::function<void()> cb) { m_onComplete = std::move(cb); }
    void setOnProgressHaveScore(std::function<void()> cb) { m_onHaveScore = std::move(cb); }
    // Runs once when the pointer reaches `percent` below the zones.
    void setOnProgressXPointFunc(std::function<void()> cb, float percent);

private:
    bool buildZones();

    bool m_needPause = false;
    float m_needPausePercent = 0;
    engine::Node* m_owner = nullptr;
    XFLayerJson* m_layout = nullptr;  // child
    std::function<void()> m_onPause;
    std::function<void()> m_onComplete;
    std::function<void()> m_onHaveScore;
    std::function<void()> m_onXPoint;
    bool m_shown = false;
    std::string m_name;
    float m_great = 0;
    float m_good = 0;
    float m_xPointPercent = 0;
    bool m_updating = false;
    float m_elapsed = 0;
    float m_duration = 0;
    int m_state = kNone;
    XFSprite* m_pointer = nullptr;  // in the layout
    engine::Vec2 m_start;
    engine::Vec2 m_end;
    float m_percent = 0;
    XFSprite* m_lateZone = nullptr;   // in the layout
    XFSprite* m_greatZone = nullptr;  // in the layout
};
