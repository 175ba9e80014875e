// The programs of the scene layer whose fragment shader is a file of the asset pack: the cached
// program of a name, built on first use from the file and the engine's position-texture-colour
// vertex shader without model-view-projection.
// Relies on engine/render (Program, ProgramCache, Shaders) and engine/io (Files). GL thread only.
#pragma once

#include <string>

namespace engine {
class Program;
}

// The program cached under `cacheName`; when the cache lacks it, built from the pack file
// `fragmentFile` and cached under that name. Null, logged once with `owner`, when the file is
// missing or does not compile or link (nothing is cached then).
engine::Program* loadPackProgram(const std::string& cacheName, const std::string& fragmentFile, const char* owner);
