// Connects the director's frame to the renderer: after each visit the renderer executes into the
// screen, with the view's viewport and the director's projection as the default target.
// Relies on director/ (Director, its stacks and hooks), platform/View, Renderer, GLState and
// TextureCache (its unused textures go on the director's purge).
// Threads: GL thread only.
#pragma once

#include <cstdint>

namespace engine {

class Director;

// Gives the director Renderer::getInstance() and a render hook that, every frame: registers
// `screenFramebuffer` with the view's viewport and the director's projection as the default
// target, clears the screen to opaque black, resets the renderer's counters and renders. With
// the renderer's screen drawing off it neither clears nor draws into the screen (render textures
// still fill).
// Also adds a purge hook that drops unused textures. Calling it again replaces the hook.
void attachFrameRenderer(Director* director, uint32_t screenFramebuffer);

}  // namespace engine
