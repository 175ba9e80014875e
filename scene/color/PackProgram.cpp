/*
 * Looks a shader program up by name and, on a miss, builds it from a pack file and stores it, so a
 * later call with the same name reads no file.
 */
#include "scene/color/PackProgram.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Program.h"
#include "engine/render/Shaders.h"

engine::Program* loadPackProgram(const std::string& cacheName, const std::string& fragmentFile, const char* owner) {
    engine::ProgramCache& cache = engine::ProgramCache::getInstance();
    if (engine::Program* cached = cache.get(cacheName)) return cached;
    const std::string source = engine::Files::getInstance().readText(fragmentFile);
    if (source.empty()) {
        engine::logf(engine::kLogDebug, "XFUtils", "%s: %s", owner,
                     ("the shader file is missing: " + fragmentFile).c_str());
        return nullptr;
    }
    engine::Program* program = engine::Program::fromSources(engine::shader::kPositionTextureColorNoMvpVert, source);
    if (!program) return nullptr;  // the driver's message is logged by Program
    // Reached only with a program that was built, so a failure stays uncached and the next call
    // tries again.
    cache.add(program, cacheName);
    return program;
}
