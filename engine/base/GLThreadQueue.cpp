/*
 * Hands work to the GL thread through one mutex-guarded vector, which any thread appends to and
 * runPostedFunctions() empties in batches.
 */
#include "engine/base/GLThreadQueue.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void postToGLThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().push_back(std::move(fn));
}

int runPostedFunctions() {
    std::vector<std::function<void()>> batch;
    {
        // The swap keeps the lock brief. Running the batch unlocked lets a function post another
        // without deadlocking on the mutex.
        std::lock_guard<std::mutex> lock(queueMutex());
        batch.swap(queue());
    }
    for (auto& fn : batch) fn();
    return static_cast<int>(batch.size());
}

int pendingPostedFunctions() {
    std::lock_guard<std::mutex> lock(queueMutex());
    return static_cast<int>(queue().size());
}

}  // namespace engine
