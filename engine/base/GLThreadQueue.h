// Functions posted from any thread to run on the GL thread, in posting order, at the start of
// the next frame (the director drains the queue; the harness may drain it on demand).
// Used for asynchronous texture results, audio end notices and host replies.
#pragma once

#include <functional>

namespace engine {

// Any thread.
void postToGLThread(std::function<void()> fn);
// GL thread: runs every function posted before the call (functions posted while running wait
// for the next call). Answers how many ran.
int runPostedFunctions();
// Any thread: how many wait.
int pendingPostedFunctions();

}  // namespace engine
