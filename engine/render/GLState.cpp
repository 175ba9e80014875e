/*
 * Remembers what was last sent to GL and leaves out calls that would change nothing. The cache is
 * one shared struct that the wrappers read and update, so state changed past them must be followed
 * by invalidate(). Beside it stand the default target, which setDefaultTarget and
 * setDefaultProjection record without calling GL and bindDefaultTarget applies, and the context
 * flag with its epoch.
 */
#include "engine/render/GLState.h"

#include <GLES2/gl2.h>

namespace engine {
namespace gl {

namespace {

// Stands for a value not known, so the first comparison fails and the call reaches GL.
constexpr uint32_t kUnknown = 0xffffffffu;
constexpr uint32_t kMaxUnits = 8;

struct Cache {
    uint32_t activeUnit = kUnknown;
    uint32_t textures[kMaxUnits] = {kUnknown, kUnknown, kUnknown, kUnknown,
                                    kUnknown, kUnknown, kUnknown, kUnknown};
    uint32_t program = kUnknown;
    uint32_t blendSrc = kUnknown;
    uint32_t blendDst = kUnknown;
    int blendEnabled = -1;
    uint32_t attribs = 0;
    bool attribsKnown = false;
};

Cache s_cache;
uint32_t s_defaultFramebuffer = 0;
int s_defaultViewport[4] = {0, 0, 0, 0};
Mat4 s_projection;
Mat4 s_defaultProjection;
bool s_defaultProjectionSet = false;
uint64_t s_epoch = 0;
bool s_hasContext = false;

void activeUnit(uint32_t unit) {
    if (s_cache.activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        s_cache.activeUnit = unit;
    }
}

}  // namespace

void bindTexture2D(uint32_t texture) { bindTexture2DN(0, texture); }

void bindTexture2DN(uint32_t unit, uint32_t texture) {
    if (unit >= kMaxUnits) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Units past the cache are bound directly; the active unit is then forgotten, so the next
        // bind that reaches GL selects its own.
        s_cache.activeUnit = kUnknown;
        return;
    }
    if (s_cache.textures[unit] == texture) return;
    activeUnit(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    s_cache.textures[unit] = texture;
}

void deleteTexture(uint32_t texture) {
    if (texture == 0) return;
    for (uint32_t& t : s_cache.textures)
        if (t == texture) t = kUnknown;
    glDeleteTextures(1, &texture);
}

void useProgram(uint32_t program) {
    if (s_cache.program == program) return;
    glUseProgram(program);
    s_cache.program = program;
}

void deleteProgram(uint32_t program) {
    if (program == 0) return;
    if (s_cache.program == program) s_cache.program = kUnknown;
    glDeleteProgram(program);
}

void blendFunc(uint32_t src, uint32_t dst) {
    const bool disable = src == GL_ONE && dst == GL_ZERO;
    if (disable) {
        // The factors stay cached while blending is off, as GL keeps them too: (1, 771), then (1,
        // 0), then (1, 771) again costs a glDisable and a glEnable but no second glBlendFunc.
        if (s_cache.blendEnabled != 0) {
            glDisable(GL_BLEND);
            s_cache.blendEnabled = 0;
        }
        return;
    }
    if (s_cache.blendEnabled != 1) {
        glEnable(GL_BLEND);
        s_cache.blendEnabled = 1;
    }
    if (s_cache.blendSrc != src || s_cache.blendDst != dst) {
        glBlendFunc(src, dst);
        s_cache.blendSrc = src;
        s_cache.blendDst = dst;
    }
}

void enableVertexAttribs(uint32_t flags) {
    for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t bit = 1u << i;
        const bool want = (flags & bit) != 0;
        // While the attributes are unknown all 16 are sent; after that only the bits that differ:
        // going from 0b011 to 0b111 enables attribute 2 alone.
        if (s_cache.attribsKnown && want == ((s_cache.attribs & bit) != 0)) continue;
        if (want)
            glEnableVertexAttribArray(i);
        else
            glDisableVertexAttribArray(i);
    }
    s_cache.attribs = flags;
    s_cache.attribsKnown = true;
}

void invalidate() { s_cache = Cache(); }

void setDefaultTarget(uint32_t framebuffer, int x, int y, int width, int height) {
    s_defaultFramebuffer = framebuffer;
    s_defaultViewport[0] = x;
    s_defaultViewport[1] = y;
    s_defaultViewport[2] = width;
    s_defaultViewport[3] = height;
    // Until a projection is set it follows the viewport, and is made current at once: 800 x 600
    // gives x from 0 to 800 and y from 0 to 600.
    if (!s_defaultProjectionSet) {
        s_defaultProjection = Mat4::ortho(0, float(width), 0, float(height), -1024, 1024);
        s_projection = s_defaultProjection;
    }
}

// Leaves the current projection alone; bindDefaultTarget makes this one current.
void setDefaultProjection(const Mat4& projection) {
    s_defaultProjection = projection;
    s_defaultProjectionSet = true;
}

const Mat4& defaultProjection() { return s_defaultProjection; }

uint32_t defaultFramebuffer() { return s_defaultFramebuffer; }

void defaultViewport(int out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = s_defaultViewport[i];
}

void bindDefaultTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, s_defaultFramebuffer);
    glViewport(s_defaultViewport[0], s_defaultViewport[1], s_defaultViewport[2], s_defaultViewport[3]);
    s_projection = s_defaultProjection;
}

void setProjection(const Mat4& projection) { s_projection = projection; }
const Mat4& projection() { return s_projection; }

void contextCreated() {
    // Counts on creation and on destruction: an object made at epoch 1 finds 3 once its context
    // has been replaced, so the two differ.
    ++s_epoch;
    s_hasContext = true;
    invalidate();
}

void contextDestroyed() {
    ++s_epoch;
    s_hasContext = false;
    invalidate();
}

uint64_t contextEpoch() { return s_epoch; }
bool hasContext() { return s_hasContext; }

}  // namespace gl
}  // namespace engine
