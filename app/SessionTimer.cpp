/*
 * Turns two session events into one-shot scheduler entries that end in the same pair of host
 * requests. Each entry has its own key, so a pending start and a pending resume don't replace each
 * other. The app id and store address are looked up when the timer fires, not when it is
 * scheduled.
 */
#include "app/SessionTimer.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "framework/bridge/XFUtils.h"
#include "services/ConfigDataTemplate.h"
#include "services/ContentTemplates.h"

namespace {
// Builds the row key from the name, so "THIS_APP_ID" reads "Google:THIS_APP_ID"; a missing row
// gives an empty string.
std::string commonValue(const char* name) {
    const CommonTemplate* row = ConfigDataTemplate<CommonTemplate>::Tem(std::string("Google") + ":" + name);
    return row ? row->value : std::string();
}
}  // namespace

SessionTimer::~SessionTimer() {
    // The timers name this object: they must not outlive it.
    if (engine::Director* director = engine::Director::peekInstance())
        director->getScheduler()->unscheduleAllForTarget(this);
}

void SessionTimer::sessionStart() {
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { onSessionStartTimer(dt); }, this, 0, 0,
                                                              kDelaySeconds, false, kStartKey);
}

void SessionTimer::sessionResume() {
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { onSessionResumeTimer(dt); }, this, 0,
                                                              0, kDelaySeconds, false, kResumeKey);
}

void SessionTimer::onSessionStartTimer(float) { requestSessionData(); }

void SessionTimer::onSessionResumeTimer(float) { requestSessionData(); }

void SessionTimer::requestSessionData() {
    XFUtils::updateMoreGameData("", true, commonValue("THIS_APP_ID").c_str());
    XFUtils::checkRatingOnStartup(nullptr, "", commonValue("THIS_APP_STORE_URL").c_str(), false);
}
