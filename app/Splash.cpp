/*
 * Runs as a chain of one-shot steps: init stamps the clock, the end of the enter transition
 * schedules the building of the next scene, and that step either waits out the remaining time or
 * switches at once. m_nextScene carries the built scene between the steps and holds one reference
 * to it.
 */
#include "app/Splash.h"

#include "app/P050.h"
#include "engine/director/Director.h"
#include "framework/bridge/XFUtils.h"

engine::Scene* Splash::createScene() {
    engine::Scene* scene = engine::Scene::create();
    Splash* splash = create();
    if (!scene || !splash) return scene;
    scene->addChild(splash);
    return scene;
}

Splash* Splash::create() {
    auto* splash = new Splash();
    if (!splash->init()) {
        delete splash;
        return nullptr;
    }
    splash->autorelease();
    return splash;
}

Splash::~Splash() {
    if (m_nextScene) m_nextScene->release();
}

bool Splash::init() {
    if (!engine::Layer::init()) return false;
    m_startTime = XFUtils::millisecond();
    return true;
}

void Splash::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    scheduleOnce([this](float dt) { onCreateNextScene(dt); }, 0, "Splash.createNext");
}

void Splash::onCreateNextScene(float) {
    engine::Scene* scene = engine::Scene::create();
    if (P050* home = P050::createHomePage(nullptr)) scene->addChild(home);
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
    m_nextScene->retain();
    // Building time counts towards the minimum: 1200 ms after init leaves 1800, a wait of 1.8 s,
    // while 3500 ms gives -500 and switches at once.
    const int64_t rest = m_startTime + kMinimumMs - XFUtils::millisecond();
    if (rest >= 1) {
        scheduleOnce([this](float dt) { onGotoNextScene(dt); }, static_cast<float>(rest) / 1000.0f, "Splash.gotoNext");
    } else {
        onGotoNextScene(0);
    }
}

void Splash::onGotoNextScene(float) {
    if (!m_nextScene) return;
    engine::Director::getInstance()->replaceScene(m_nextScene);
    XFUtils::callaction_void(kActionGameShown, "");
    // Given up only after replaceScene has received the scene; clearing the pointer keeps the
    // destructor from releasing it twice.
    m_nextScene->release();
    m_nextScene = nullptr;
}
