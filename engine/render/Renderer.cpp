/*
 * Collects draw commands into queues, then sorts and runs them, merging neighbouring triangle
 * commands into shared draw calls. Submission copies vertices and indices into the queue on top of
 * m_groupStack. render() takes all queues away, and execute walks them recursively from queue 0,
 * feeding triangles to drawTriangles, which gathers a batch until flush draws it. The batch points
 * at material data inside the queues being run, so it must be flushed before they are destroyed.
 */
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/render/GLState.h"
#include "engine/render/Program.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
const char* kTag = "Renderer";
// 16-bit indices reach 0 to 65535, which is exactly this many vertices.
constexpr size_t kMaxBatchVertices = 65536;
}  // namespace

// One queue, and a stack whose single entry is its index 0. That bottom entry is never popped, so
// current() has a queue to return even with no group open.
Renderer::Renderer() : m_queues(1), m_groupStack{0} {}

Renderer::~Renderer() {
    // Both buffers are generated together, so m_vbo stands for the pair. Names from an earlier
    // context are left alone.
    if (m_bufferEpoch == gl::contextEpoch() && gl::hasContext() && m_vbo) {
        glDeleteBuffers(1, &m_vbo);
        glDeleteBuffers(1, &m_ibo);
    }
}

Renderer* Renderer::getInstance() {
    // Never deleted, so no destructor makes GL calls at process exit.
    static Renderer* s_renderer = new Renderer();
    return s_renderer;
}

void Renderer::addQuads(float globalZ, Texture* texture, ProgramState* state, const BlendFunc& blend,
                        const Quad* quads, size_t count) {
    if (!quads || count == 0) return;
    // At the limit of 16384 quads the last vertex index is 65535, which still fits the uint16_t
    // casts below.
    if (count * 4 > kMaxBatchVertices) {
        logf(kLogError, kTag, "refused %zu quads in one command", count);
        return;
    }
    std::vector<uint16_t> indices(count * 6);
    for (size_t i = 0; i < count; ++i) {
        const auto base = static_cast<uint16_t>(i * 4);
        uint16_t* q = &indices[i * 6];
        // Splits the strip into two triangles: tl, bl, tr and br, tr, bl. The second quad (i = 1)
        // gives 4, 5, 6 and 7, 6, 5.
        q[0] = base;
        q[1] = static_cast<uint16_t>(base + 1);
        q[2] = static_cast<uint16_t>(base + 2);
        q[3] = static_cast<uint16_t>(base + 3);
        q[4] = static_cast<uint16_t>(base + 2);
        q[5] = static_cast<uint16_t>(base + 1);
    }
    addTriangles(globalZ, texture, state, blend, &quads[0].tl, count * 4, indices.data(), indices.size());
}

void Renderer::addTriangles(float globalZ, Texture* texture, ProgramState* state, const BlendFunc& blend,
                            const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                            size_t indexCount) {
    ENGINE_ASSERT_GL_THREAD();
    if (!state || !state->program()) {
        log(kLogError, kTag, "refused a draw without a program");
        return;
    }
    if (!vertices || !indices || vertexCount == 0 || indexCount == 0) return;
    if (vertexCount > kMaxBatchVertices) {
        logf(kLogError, kTag, "refused a command of %zu vertices", vertexCount);
        return;
    }
    // Checked here because drawTriangles rebases indices without a check: one out of range would
    // reach another command's vertices in the merged batch.
    for (size_t i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) {
            logf(kLogError, kTag, "refused a command with index %u of %zu vertices", indices[i], vertexCount);
            return;
        }
    }
    Queue& q = current();
    TrianglesData t;
    t.texture = texture;
    t.state = state;
    t.blend = blend;
    // Offsets rather than pointers, because the vectors may reallocate as later commands are
    // added. Indices are stored relative to the command's own first vertex.
    t.firstVertex = q.vertices.size();
    t.vertexCount = vertexCount;
    t.firstIndex = q.indices.size();
    t.indexCount = indexCount;
    q.vertices.insert(q.vertices.end(), vertices, vertices + vertexCount);
    q.indices.insert(q.indices.end(), indices, indices + indexCount);
    // The size before the push is the position the new entry is about to take.
    q.commands.push_back({Kind::Triangles, globalZ, q.triangles.size()});
    q.triangles.push_back(std::move(t));
}

void Renderer::addCustom(float globalZ, std::function<void()> fn) {
    ENGINE_ASSERT_GL_THREAD();
    if (!fn) return;
    Queue& q = current();
    q.commands.push_back({Kind::Custom, globalZ, q.customs.size()});
    q.customs.push_back(std::move(fn));
}

void Renderer::pushGroup(float globalZ) {
    ENGINE_ASSERT_GL_THREAD();
    const size_t index = m_queues.size();
    // Recorded in the enclosing queue before the group becomes current; the other way round the
    // group would contain itself and execute would never end. The first group after a render gets
    // index 1.
    current().commands.push_back({Kind::Group, globalZ, index});
    m_queues.emplace_back();
    m_groupStack.push_back(index);
}

void Renderer::popGroup() {
    // The bottom entry is the main queue and must stay.
    if (m_groupStack.size() <= 1) {
        log(kLogError, kTag, "popGroup without an open group");
        return;
    }
    m_groupStack.pop_back();
}

size_t Renderer::pendingCommands() const {
    size_t n = 0;
    // A group counts as one command besides its contents: a queued begin, one draw and an end make
    // 4.
    for (const Queue& q : m_queues) n += q.commands.size();
    return n;
}

void Renderer::render() {
    ENGINE_ASSERT_GL_THREAD();
    if (m_rendering) {
        log(kLogError, kTag, "render() called while rendering");
        return;
    }
    if (m_groupStack.size() > 1) {
        logf(kLogWarn, kTag, "render() with %zu open groups: they run as they are", m_groupStack.size() - 1);
    }
    m_rendering = true;
    // The queues are moved out before anything runs, so a custom command that submits more fills
    // the fresh m_queues for the next render() and cannot disturb the vectors being walked.
    std::vector<Queue> queues;
    queues.swap(m_queues);
    m_queues.resize(1);
    m_groupStack.assign(1, 0);

    // After a context change the old buffer names mean nothing, so they are dropped without being
    // deleted and generated anew.
    if (m_bufferEpoch != gl::contextEpoch()) {
        m_vbo = m_ibo = 0;
        m_bufferEpoch = gl::contextEpoch();
    }
    if (!m_vbo) {
        glGenBuffers(1, &m_vbo);
        glGenBuffers(1, &m_ibo);
    }
    glDisable(GL_DEPTH_TEST);
    execute(queues, 0);
    // Draws the last batch while its target is still bound and the local queues it points into
    // still exist.
    flush();
    gl::bindDefaultTarget();
    m_rendering = false;
}

void Renderer::execute(std::vector<Queue>& queues, size_t index) {
    Queue& q = queues[index];
    // Stability matters beyond looks: a render texture's begin, draws and end at equal z must keep
    // their submission order.
    std::stable_sort(q.commands.begin(), q.commands.end(),
                     [](const Command& a, const Command& b) { return a.z < b.z; });
    for (const Command& c : q.commands) {
        switch (c.kind) {
            case Kind::Triangles: drawTriangles(q, q.triangles[c.index]); break;
            case Kind::Custom:
                // Pending triangles were submitted for the state before this command, so they are
                // drawn before it can change that state.
                flush();
                q.customs[c.index]();
                // What a custom command changed is unknown.
                gl::invalidate();
                break;
            case Kind::Group:
                flush();
                execute(queues, c.index);
                // Keeps the group's last triangles from merging with those that follow in the
                // enclosing queue.
                flush();
                break;
        }
    }
}

void Renderer::drawTriangles(const Queue& queue, const TrianglesData& t) {
    if (m_batchMaterial) {
        const bool same = m_batchMaterial->texture == t.texture && m_batchMaterial->blend == t.blend &&
                          m_batchMaterial->state->sameAs(*t.state);
        // Keeps base plus index within 16 bits: with 65530 vertices gathered, a command of 10
        // would make 65540, so the batch is drawn and this one starts again at 0.
        if (!same || m_batchVertices.size() + t.vertexCount > kMaxBatchVertices) flush();
    }
    if (!m_batchMaterial) m_batchMaterial = &t;
    const auto base = static_cast<uint16_t>(m_batchVertices.size());
    m_batchVertices.insert(m_batchVertices.end(), queue.vertices.begin() + static_cast<ptrdiff_t>(t.firstVertex),
                           queue.vertices.begin() + static_cast<ptrdiff_t>(t.firstVertex + t.vertexCount));
    // Shifts the command's indices to its place in the batch: with 8 vertices already gathered,
    // index 3 becomes 11.
    for (size_t i = 0; i < t.indexCount; ++i)
        m_batchIndices.push_back(static_cast<uint16_t>(base + queue.indices[t.firstIndex + i]));
    ++m_batchCommands;
}

bool Renderer::drawsToScreen() const {
    // Asks GL itself, since custom commands may bind framebuffers directly.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return static_cast<uint32_t>(bound) == gl::defaultFramebuffer();
}

void Renderer::flush() {
    if (!m_batchMaterial) return;
    // The framebuffer query is skipped while screen drawing is on. The counters below advance even
    // when the batch is not drawn.
    if (m_screenDrawing || !drawsToScreen()) drawBatch();
    ++m_drawCalls;
    m_drawnCommands += m_batchCommands;
    m_batchMaterial = nullptr;
    m_batchVertices.clear();
    m_batchIndices.clear();
    m_batchCommands = 0;
}

void Renderer::drawBatch() {
    const TrianglesData& t = *m_batchMaterial;
    // Identity, because the vertices were already transformed before submission.
    t.state->apply(Mat4());
    if (t.texture) gl::bindTexture2D(t.texture->name());
    gl::blendFunc(t.blend.src, t.blend.dst);
    // Must be bound before the attribute pointers are set: they take their offsets relative to the
    // buffer bound at that time.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_batchVertices.size() * sizeof(Vertex)),
                 m_batchVertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_batchIndices.size() * sizeof(uint16_t)),
                 m_batchIndices.data(), GL_STREAM_DRAW);
    gl::enableVertexAttribs(gl::kAttribFlagPosColorTex);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(gl::kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(gl::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(gl::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_batchIndices.size()), GL_UNSIGNED_SHORT, nullptr);
    // Leave no buffer bound, so direct drawing with client-side arrays keeps working.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace engine
