/*
 * Moves a fill gauge through the cycle hidden, shown, full and back to hidden. build must succeed
 * before anything else is called, because the other methods use the layout, bar and timer without
 * checking them. State changes of the slides take effect when their animation ends, and the busy
 * flag covers the time between.
 */
#include "spare/FillGauge.h"

#include "engine/scene/ProgressTimer.h"
#include "framework/layout/XFLayerJson.h"
#include "services/Common.h"
#include "spare/SpareSupport.h"

namespace spare {

namespace {
constexpr float kSoundDelay = 0.2f;
}

bool FillGauge::build(XFLayer* gauge, const char* file) {
    layout = addGaugeLayout(gauge, file);
    if (!layout) return false;
    progress = layout->getSubLayer("progress");
    if (!progress) {
        logFailure("FillGauge::build", std::string("no progress in ") + file);
        return false;
    }
    // Taken before any slide plays, because this is the place reset returns the bar to.
    progress->saveCurrentPosition();
    timer = replaceBarWithTimer(layout, progress);
    return timer != nullptr;
}

void FillGauge::show(XFLayer* gauge) {
    if (state != kHidden || busy) return;
    gauge->runActionDelay(kSoundDelay, [] { Common::sound.play("Common:toolIn"); });
    busy = true;
    playLayoutRange(layout, "progressIn", [this] {
        state = kShown;
        busy = false;
    });
}

void FillGauge::hide(const std::function<void()>& atEnd) {
    if (state != kFull || busy) return;
    busy = true;
    playLayoutRange(layout, "progressOut", [this, atEnd] {
        // Runs while the gauge is still full and busy, so a show or hide called from atEnd returns
        // without effect.
        if (atEnd) atEnd();
        state = kHidden;
        busy = false;
    });
}

void FillGauge::afterFill() {
    // A bar at 99.5 percent changes nothing. The state is set before the callback, which may
    // therefore call hide.
    if (timer->getPercentage() < 100) return;
    state = kFull;
    if (onComplete) onComplete();
}

void FillGauge::reset() {
    progress->restoreSavedPosition();
    // Stopped before the percentage is zeroed, so that no action still running on the timer can
    // raise it again.
    timer->stopAllActions();
    timer->setPercentage(0);
    state = kHidden;
    busy = false;
}

float FillGauge::percentage() const { return timer->getPercentage(); }

void FillGauge::setParticleInfo(engine::Node* node, const engine::Vec2& offset, const std::string& name) {
    particleNode = node;
    particleOffset = offset;
    particleName = name;
}

}  // namespace spare
