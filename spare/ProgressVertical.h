// ProgressVertical: a fill gauge from its layout ("game/json/progressVertical.json") that the
// owner fills step by step or lets fill itself by a rate every frame; it slides in and out with
// the layout's "progressIn" and "progressOut" and reports when it is full.
// Relies on XFLayer, FillGauge (layout, timer, states) and the engine's actions. GL thread only.
//
// States: 0 hidden, 1 shown, 2 full. The automatic fill runs while running and stops for good
// once complete; resetProgress does not restart it.
#pragma once

#include <functional>
#include <string>

#include "framework/nodes/XFLayer.h"
#include "spare/FillGauge.h"

class ProgressVertical : public XFLayer {
public:
    enum State {
        kHidden = spare::FillGauge::kHidden,
        kShown = spare::FillGauge::kShown,
        kFull = spare::FillGauge::kFull
    };
    static constexpr float kDefaultRate = 0.005f;

    // Autoreleased; null when the layout or its bar cannot be read. `owner` is only stored.
    static ProgressVertical* create(engine::Node* owner);
    virtual bool init(engine::Node* owner);

    void showProgress() { m_gauge.show(this); }
    void hideProgress() { m_gauge.hide(nullptr); }
    // Only upwards and below 100: the fill runs there at one second per whole bar.
    void setPercentage(float p);
    // Up or down (at most 100 now), eased: 0.05 s, or 0.5 s to 0 or below. `animated` is not read.
    void setPercentage(bool animated, float p);
    void addPercentage(float d) { setPercentage(getPercentage() + d); }
    float getPercentage() const { return m_gauge.percentage(); }
    // Leaves the running and complete flags as they are.
    void resetProgress() { m_gauge.reset(); }
    int getState() const { return m_gauge.state; }
    engine::ProgressTimer* getTimer() const { return m_gauge.timer; }

    // The automatic fill: the rate in percent per frame, whatever the frame time.
    void runProcess();
    void pauseProcess() { m_running = false; }
    void update(float dt) override;
    void updateProcess(float dt);
    // Outside 0..1 the rate becomes 0.1.
    void setScaleRate(float rate);
    float getScaleRate() const { return m_rate; }
    bool isComplete() const { return m_complete; }
    float getCurRate() const { return getPercentage() / 100; }

    void setOnProgressComplete(std::function<void()> cb) { m_gauge.onComplete = std::move(cb); }
    void setParticleNode(engine::Node* node) { m_gauge.particleNode = node; }
    void setParticleOffset(const engine::Vec2& offset) { m_gauge.particleOffset = offset; }
    void setParticleName(const std::string& name) { m_gauge.particleName = name; }
    void setParticleInfo(engine::Node* node, const engine::Vec2& offset, const std::string& name) {
        m_gauge.setParticleInfo(node, offset, name);
    }

private:
    engine::Node* m_owner = nullptr;
    spare::FillGauge m_gauge;
    bool m_updateScheduled = false;
    bool m_running = false;
    bool m_complete = false;
    float m_rate = kDefaultRate;
};
