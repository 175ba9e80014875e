// FillGauge: the parts both fill gauges (ProgressDefault, ProgressVertical) share: their layout
// with its "progress" sub-layer and bar progress timer, the hidden / shown / full state with the
// busy flag of the slide animations, the completion callback and the stored particle settings.
// Relies on XFLayerJson, the engine's progress timer and the sound controller. GL thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class XFLayer;
class XFLayerJson;
namespace engine {
class Node;
class ProgressTimer;
}  // namespace engine

namespace spare {

struct FillGauge {
    enum State { kHidden = 0, kShown = 1, kFull = 2 };

    // Reads the layout into `gauge` and replaces its bar by the timer; false (logged) on failure.
    bool build(XFLayer* gauge, const char* file);
    // Hidden and not busy: "Common:toolIn" 0.2 s later, "progressIn", then shown.
    void show(XFLayer* gauge);
    // Full and not busy: "progressOut", then `atEnd` and hidden.
    void hide(const std::function<void()>& atEnd);
    // A full bar sets the full state and runs the completion callback.
    void afterFill();
    // Back to the saved place at once, 0 percent, hidden, not busy.
    void reset();
    float percentage() const;
    void setParticleInfo(engine::Node* node, const engine::Vec2& offset, const std::string& name);

    XFLayerJson* layout = nullptr;           // child of the gauge
    XFLayer* progress = nullptr;             // in the layout
    engine::ProgressTimer* timer = nullptr;  // in the layout
    int state = kHidden;
    bool busy = false;
    engine::RefPtr<engine::Node> particleNode;
    engine::Vec2 particleOffset;
    std::string particleName = "barend";
    std::function<void()> onComplete;
};

}  // namespace spare
