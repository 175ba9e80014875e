/*
 * Drives two scenes and one black node from a single elapsed time, which decides both the
 * overlay's opacity and which scene is visited. The calls run start, then advance until it answers
 * true, then finish; flags make repeats of start and finish do nothing. The overlay is not added
 * as a child, so visit draws it itself, after the scene it must cover.
 */
#include "engine/director/FadeTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

FadeTransition* FadeTransition::create(float duration, Scene* scene) {
    auto* t = new FadeTransition();
    if (!t->init(duration, scene)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool FadeTransition::init(float duration, Scene* scene) {
    // The negated comparison refuses NaN too; duration < 0 would let it through.
    if (!scene || !(duration >= 0)) {
        log(kLogWarn, "engine", "FadeTransition: needs a scene and a duration of at least 0");
        return false;
    }
    if (!Scene::init()) return false;
    m_inScene = scene;
    m_duration = duration;
    m_overlay = Node::create();
    m_overlay->setColor(Color3B::BLACK);
    m_overlay->setOpacity(0);
    m_overlay->setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool FadeTransition::isShowingInScene() const { return m_elapsed + kTimeEpsilon >= m_duration / 2; }

void FadeTransition::start(Scene* outgoing) {
    if (m_started) return;
    m_started = true;
    m_outScene = outgoing;
    if (m_outScene) m_outScene->onExitTransitionDidStart();
    m_inScene->onEnter();
    if (m_duration <= 0) m_overlay->setOpacity(0);
}

bool FadeTransition::advance(double dt) {
    if (m_reachedEnd) return true;
    m_elapsed += std::max(0.0, dt);
    const double half = m_duration / 2;
    double level = 0;  // 0 clear .. 1 black
    if (m_elapsed + kTimeEpsilon >= m_duration) {
        m_reachedEnd = true;
    } else if (m_elapsed < half) {
        // half is above 0 here, since a zero duration takes the branch above. With a duration of 1
        // s, 0.25 s gives level 0.5 and opacity 128; 0.75 s gives the same on the way down.
        level = m_elapsed / half;
    } else {
        level = 1.0 - (m_elapsed - half) / half;
    }
    m_overlay->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(level, 0.0, 1.0) * 255.0)));
    return m_reachedEnd;
}

void FadeTransition::finish() {
    if (!m_started || m_finished) return;
    m_finished = true;
    m_overlay->setOpacity(0);
    if (m_outScene) {
        // The local reference keeps the scene alive through both calls and drops it before the
        // incoming scene is notified.
        RefPtr<Scene> out = std::move(m_outScene);
        out->onExit();
        out->cleanup();
    }
    m_inScene->onEnterTransitionDidFinish();
}

void FadeTransition::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    Scene* shown = isShowingInScene() || !m_outScene ? m_inScene.get() : m_outScene.get();
    if (shown) shown->visit(renderer, parentTransform, parentFlags);
    m_overlay->visit(renderer, parentTransform, parentFlags);
}

}  // namespace engine
