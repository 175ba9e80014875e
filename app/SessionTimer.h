// SessionTimer: the two delayed calls of a session. Two seconds after the launch (sessionStart)
// or after a return from a long absence (sessionResume) it asks the host for the more-games data
// and runs the rating check. Relies on the engine scheduler, XFUtils (the requests) and the
// "Google:..." rows of the common table. Lives inside GameApplication (never retained or
// released); GL thread only.
#pragma once

#include "engine/base/Ref.h"

class SessionTimer : public engine::Ref {
public:
    // Scheduler key of each one-shot call. Scheduling again while one is pending replaces it
    // (one entry per target and key).
    static constexpr const char* kStartKey = "SessionTimer.start";
    static constexpr const char* kResumeKey = "SessionTimer.resume";
    static constexpr float kDelaySeconds = 2.0f;

    ~SessionTimer() override;

    void sessionStart();
    void sessionResume();
    // The delayed calls; both make the same two requests. `dt` is not used.
    void onSessionStartTimer(float dt);
    void onSessionResumeTimer(float dt);

private:
    void requestSessionData();
};
