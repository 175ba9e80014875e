// The GL state cache and its cache-aware wrappers, for the renderer and for code that draws
// directly (immediate stamps, pixel writing): the bound 2D texture per unit, the program, the
// blend function and the enabled vertex attributes. Scissor, viewport, stencil, depth and blend
// equation are never cached, so glIsEnabled / glGetIntegerv answers stay true for everyone.
// Also holds the execution-time drawing target (the default framebuffer and viewport the
// backend or the director registers, and the projection draws use) and the context epoch.
// Relies on GLES2. GL thread only.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace engine {
namespace gl {

// Vertex attribute locations shared by every program.
enum : uint32_t {
    kAttribPosition = 0,
    kAttribColor = 1,
    kAttribTexCoord = 2,
};
enum : uint32_t {
    kAttribFlagPosition = 1u << kAttribPosition,
    kAttribFlagColor = 1u << kAttribColor,
    kAttribFlagTexCoord = 1u << kAttribTexCoord,
    kAttribFlagPosColorTex = kAttribFlagPosition | kAttribFlagColor | kAttribFlagTexCoord,
};

// Binds `texture` to unit 0 (or `unit`), skipping the call when the cache says it is bound.
void bindTexture2D(uint32_t texture);
void bindTexture2DN(uint32_t unit, uint32_t texture);
// Deletes the texture and forgets it in the cache (so a reused name is bound again).
void deleteTexture(uint32_t texture);
void useProgram(uint32_t program);
void deleteProgram(uint32_t program);
// (GL_ONE, GL_ZERO) disables blending; anything else enables it with these factors.
void blendFunc(uint32_t src, uint32_t dst);
// Enables the attributes whose bits are set and disables the other cached ones (0..15).
void enableVertexAttribs(uint32_t flags);
// Forgets everything cached: the next wrapper call always reaches GL. Call after drawing that
// changed cached state behind the wrappers' back.
void invalidate();

// The target rendering returns to: the screen's framebuffer object (0 for a window) and the
// director's viewport in pixels.
void setDefaultTarget(uint32_t framebuffer, int x, int y, int width, int height);
uint32_t defaultFramebuffer();
void defaultViewport(int out[4]);
// The projection of the default target (the director's; an orthographic projection of the
// default viewport in pixels until one is set).
void setDefaultProjection(const Mat4& projection);
const Mat4& defaultProjection();
// Binds the default framebuffer, sets the default viewport and makes the default projection
// current.
void bindDefaultTarget();

// The projection draws are made with at execution time (render textures swap it while open).
void setProjection(const Mat4& projection);
const Mat4& projection();

// Bumped by the backend when a context is made or destroyed, so objects of an old context
// never delete names in a new one.
void contextCreated();
void contextDestroyed();
uint64_t contextEpoch();
bool hasContext();

}  // namespace gl
}  // namespace engine
