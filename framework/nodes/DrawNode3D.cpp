/*
 * Collects coloured line segments as vertex pairs in a CPU array and draws them as one GL_LINES
 * batch. The line calls only append vertices and set m_dirty; draw queues a command, and when the
 * renderer runs it, drawNow uploads the array if it changed. The buffer name is kept with the
 * context epoch it was made under, so a name from a lost context is neither drawn with nor
 * deleted.
 */
#include "framework/nodes/DrawNode3D.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/GLState.h"
#include "engine/render/Program.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"

using engine::Vec3;

namespace {
uint8_t toByte(float v) { return static_cast<uint8_t>(std::min(1.0f, std::max(0.0f, v)) * 255.0f + 0.5f); }
}  // namespace

DrawNode3D* DrawNode3D::create() { return engine::createAutoreleased<DrawNode3D>(); }

DrawNode3D::DrawNode3D() = default;

DrawNode3D::~DrawNode3D() {
    if (m_foregroundListener) {
        if (engine::Director* director = engine::Director::peekInstance()) {
            director->getEventDispatcher()->removeEventListener(m_foregroundListener.get());
        }
    }
    dropGpuObjects();
}

bool DrawNode3D::init() {
    if (!Node::init()) return false;
    ensureCapacity(kInitialCapacity);
    if (engine::Director* director = engine::Director::peekInstance()) {
        // A new context after the foreground: the old buffer name means nothing there.
        m_foregroundListener = director->getEventDispatcher()->addCustomEventListener(
            engine::Director::kEventComeToForeground, [this](engine::EventCustom*) {
                m_buffer = 0;
                m_dirty = true;
            });
    }
    return true;
}

void DrawNode3D::ensureCapacity(size_t more) {
    if (m_vertices.size() + more <= m_capacity) return;
    // From 512, the 257th line needs 514 vertices and doubles the room to 1024; the first call
    // starts at 0 and so takes the request itself.
    m_capacity = more < m_capacity ? m_capacity * 2 : m_capacity + more;
    m_vertices.reserve(m_capacity);
}

void DrawNode3D::drawLine(const Vec3& from, const Vec3& to, const engine::Color4F& color) {
    ensureCapacity(2);
    const Vertex a{from.x, from.y, from.z, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    Vertex b = a;
    b.x = to.x;
    b.y = to.y;
    b.z = to.z;
    m_vertices.push_back(a);
    m_vertices.push_back(b);
    m_dirty = true;
}

void DrawNode3D::drawCube(const Vec3 c[8], const engine::Color4F& color) {
    static const int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                      {6, 7}, {7, 4}, {0, 7}, {1, 6}, {2, 5}, {3, 4}};
    for (const auto& e : kEdges) drawLine(c[e[0]], c[e[1]], color);
}

void DrawNode3D::clear() {
    m_vertices.clear();
    m_dirty = true;
}

void DrawNode3D::dropGpuObjects() {
    // A new context may have given the same number to another buffer, so the name is deleted only
    // under the epoch that made it.
    if (m_buffer && m_bufferEpoch == engine::gl::contextEpoch() && engine::gl::hasContext()) {
        glDeleteBuffers(1, &m_buffer);
    }
    m_buffer = 0;
}

void DrawNode3D::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t) {
    if (m_vertices.empty() || !renderer) return;
    // The command runs later, so it holds a reference to the node and its own copy of the
    // transform. The vertices are not copied: drawNow reads them as they are by then.
    engine::RefPtr<DrawNode3D> self(this);
    renderer->addCustom(getGlobalZOrder(), [self, transform] { self->drawNow(transform); });
}

void DrawNode3D::drawNow(const engine::Mat4& transform) {
    engine::Program* program = engine::ProgramCache::getInstance().get(engine::programs::kPositionColorMvp);
    if (!program) return;
    if (m_buffer && m_bufferEpoch != engine::gl::contextEpoch()) m_buffer = 0;
    if (!m_buffer) {
        glGenBuffers(1, &m_buffer);
        m_bufferEpoch = engine::gl::contextEpoch();
        // A new buffer has no storage, so the vertices must be uploaded even if they have not
        // changed.
        m_dirty = true;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    if (m_dirty) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                     GL_STREAM_DRAW);
        m_dirty = false;
    }
    program->use(transform);
    engine::gl::blendFunc(m_blend.src, m_blend.dst);
    engine::gl::enableVertexAttribs(engine::gl::kAttribFlagPosition | engine::gl::kAttribFlagColor);
    glVertexAttribPointer(engine::gl::kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    // The colour bytes follow three floats, at offset 12 of the 16-byte vertex; GL_TRUE maps
    // 0..255 to 0..1 for the shader.
    glVertexAttribPointer(engine::gl::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnable(GL_DEPTH_TEST);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(m_vertices.size()));
    glDisable(GL_DEPTH_TEST);
    // While a buffer stays bound, attribute pointers are taken as offsets into it, which would
    // break later code that passes client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
