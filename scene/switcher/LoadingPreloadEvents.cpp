// The loading screen's wait for the preloader: its start and completion events counted, and the
// time-out check. Kept apart from Loading.cpp because the event dispatcher's event type and the
// skeleton runtime's share a name.
#include <string>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "framework/bridge/XFLog.h"
#include "framework/layout/XFLayerJsonPreload.h"
#include "scene/switcher/Loading.h"

namespace {
constexpr float kPollInterval = 1.0f;
constexpr int kPollLimit = 10;
}  // namespace

void Loading::loadNextSceneResources() {
    PLoader* loader = PLoader::getLoader(m_gameNumber);
    PLoaderAsyncLoadFunc preload = loader ? loader->getAsyncLoadSceneSelector() : nullptr;
    if (!preload) {
        createAndShowNextScene();
        return;
    }
    m_pendingCount = 0;
    XFLayerJsonPreload* preloader = XFLayerJsonPreload::getInstance();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (!m_startListener) {
        // Only this switch's requests count: another preload still running neither holds the
        // switch until the time-out nor lets it go before its own requests are done.
        m_startListener = dispatcher->addCustomEventListener(kPreloadStartEvent, [this](engine::EventCustom*) {
            if (!isOwnPreloadEvent()) return;
            ++m_pendingCount;
        });
        m_completeListener = dispatcher->addCustomEventListener(kPreloadCompleteEvent, [this](engine::EventCustom*) {
            if (m_created || !isOwnPreloadEvent()) return;
            m_pollCount = 0;
            --m_pendingCount;
            if (m_pendingCount == 0) createAndShowNextScene();
        });
    }
    m_preloadOwner = preloader->beginOwnedRequests();
    preload();
    preloader->endOwnedRequests();

    // Every request the preload queued has announced itself by now (the start event is sent
    // inside the request), so no outstanding start means nothing to wait for.
    if (m_pendingCount <= 0) {
        createAndShowNextScene();
        return;
    }
    m_pollCount = 0;
    engine::Action* poll = runActionRepeatForever(kPollInterval, [this] {
        if (++m_pollCount < kPollLimit) return;
        xflog::logLine("loadNextSceneResources", kTimeoutMessage);
        createAndShowNextScene();
    });
    if (poll) poll->setTag(kTimeoutActionTag);
}

bool Loading::isOwnPreloadEvent() const {
    return m_preloadOwner != 0 && XFLayerJsonPreload::getInstance()->getEventOwner() == m_preloadOwner;
}

void Loading::removePreloadListeners() {
    if (!m_startListener && !m_completeListener) return;
    if (engine::Director* director = engine::Director::peekInstance()) {
        director->getEventDispatcher()->removeEventListener(m_startListener);
        director->getEventDispatcher()->removeEventListener(m_completeListener);
    }
    m_startListener = nullptr;
    m_completeListener = nullptr;
}
