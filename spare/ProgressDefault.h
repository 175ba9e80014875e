// ProgressDefault: a horizontal fill gauge from its layout ("game/json/ProgressDefault.json"):
// a bar progress timer filled by the owner step by step, with a star riding on the fill; it slides
// in and out with the layout's "progressIn" and "progressOut" and reports when it is full.
// Relies on XFLayer, FillGauge (layout, timer, states) and the engine's actions. GL thread only.
//
// States: 0 hidden, 1 shown, 2 full. A full gauge takes no further setPercentage(p).
#pragma once

#include <functional>
#include <string>

#include "framework/nodes/XFLayer.h"
#include "spare/FillGauge.h"

class ProgressDefault : public XFLayer {
public:
    enum State {
        kHidden = spare::FillGauge::kHidden,
        kShown = spare::FillGauge::kShown,
        kFull = spare::FillGauge::kFull
    };

    // Autoreleased; null when the layout or its named nodes cannot be read. `owner` is only stored.
    static ProgressDefault* create(engine::Node* owner);
    virtual bool init(engine::Node* owner);
    virtual XFLayer* getProgressStar() const { return m_star; }
    virtual void setProgressStar(XFLayer* star) { m_star = star; }

    // With reset, resetProgress first. Then, hidden and not busy: slides in ("progressIn").
    void showProgress(bool reset);
    // Full and not busy: slides out, then the hide callback.
    void hideProgress();
    // Only upwards and below 100: the fill and the star run there in 0.1 s; 100 makes it full.
    void setPercentage(float p);
    // Up or down (at most 100 now): the star goes back to its start and the fill runs to p,
    // eased over `duration` when animated, else at once.
    void setPercentage(float p, bool animated, float duration);
    void addPercentage(float d) { setPercentage(getPercentage() + d); }
    float getPercentage() const { return m_gauge.percentage(); }
    void resetProgress() { m_gauge.reset(); }
    int getState() const { return m_gauge.state; }
    bool isBusy() const { return m_gauge.busy; }
    engine::ProgressTimer* getTimer() const { return m_gauge.timer; }
    XFLayerJson* getLayout() const { return m_gauge.layout; }

    void setOnProgressComplete(std::function<void()> cb) { m_gauge.onComplete = std::move(cb); }
    void setOnProgressHide(std::function<void()> cb) { m_onHide = std::move(cb); }
    // Stored settings, not otherwise used.
    void setParticleNode(engine::Node* node) { m_gauge.particleNode = node; }
    void setParticleOffset(const engine::Vec2& offset) { m_gauge.particleOffset = offset; }
    void setParticleName(const std::string& name) { m_gauge.particleName = name; }
    void setParticleInfo(engine::Node* node, const engine::Vec2& offset, const std::string& name) {
        m_gauge.setParticleInfo(node, offset, name);
    }

private:
    void moveStar(float x, float duration, bool eased);

    engine::Node* m_owner = nullptr;
    spare::FillGauge m_gauge;
    float m_starTravel = 0;
    float m_starStartX = 0;
    std::function<void()> m_onHide;
    XFLayer* m_star = nullptr;  // in the layout
};
