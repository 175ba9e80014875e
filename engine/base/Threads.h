// Which thread is the GL thread. The director marks it at start-up; debug builds assert
// GL-thread-only calls with ENGINE_ASSERT_GL_THREAD().
#pragma once

#include <cassert>

namespace engine {

void markGLThread();
bool isGLThread();

}  // namespace engine

#define ENGINE_ASSERT_GL_THREAD() assert(::engine::isGLThread() && "GL thread only")
