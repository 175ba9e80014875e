/*
 * Remembers one thread id; until markGLThread() stores it, isGLThread() answers true on every
 * thread.
 */
#include "engine/base/Threads.h"

#include <atomic>
#include <thread>

namespace engine {

namespace {
std::atomic<std::thread::id> g_glThread{};
}

void markGLThread() { g_glThread.store(std::this_thread::get_id()); }

bool isGLThread() {
    const std::thread::id id = g_glThread.load();
    return id == std::thread::id() || id == std::this_thread::get_id();
}

}  // namespace engine
