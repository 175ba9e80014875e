// XFUtilsTimer: the one reference-counted object that owns every function the bridge and the
// sound fades put on the engine scheduler ("_utilsTimer<n>" for deferred work, "_effectTimer<n>"
// for fades, and the next-frame delivery of a host reply to the pending callback).
// Relies on engine/director (Director, Scheduler). GL thread only.
// The object is made on first need and lives for the process; the scheduler never retains it.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

class XFUtilsTimer : public engine::Ref {
public:
    // The process's timer object, made when missing.
    static XFUtilsTimer* getInstance();
    // The object when it exists, else null.
    static XFUtilsTimer* peekInstance();

    // getInstance()->execute(seconds, function).
    static void delayExecute(float seconds, std::function<void(float)> function);

    // Schedules `function` once, `seconds` from now, under "_utilsTimer" + the next number
    // (the first key ends in 1). Answers the key. Without a director nothing is scheduled.
    std::string execute(float seconds, std::function<void(float)> function);
    // Schedules onTimer for the next scheduler pass; a second call before it ran keeps one run.
    void start();
    // Delivers the waiting host reply to the pending callback (see XFUtils).
    void onTimer(float dt);

    // The key of the next-frame delivery.
    static constexpr const char* kDeliveryKey = "_utilsTimerDeliver";

    // Number of the last "_utilsTimer" key handed out (0 before the first).
    static int delayedCallCount();
    // Back to 0 (XFUtils::resetState).
    static void resetCounter();
};
