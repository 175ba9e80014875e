// The renderer: a per-frame queue of drawing commands that node visits fill and render()
// executes. Triangle commands (quads are two triangles each) carry a texture, a program state, a
// blend function and vertices already transformed on the CPU, copied at submission; custom
// commands run a function at their place; group commands hold a nested queue (one render
// texture's begin to end) and run at their place. Each queue runs in a stable order of global z
// (equal z keep submission order). Consecutive triangle commands with the same texture, program
// state values and blend function become one indexed draw call; a custom command, a group
// boundary or a change of material draws what is pending first, so GL state that a custom
// command sets applies exactly to the draws up to the next custom command. Nothing is culled.
// Relies on GLES2, GLState, Program and Texture.
// Threads: GL thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Program.h"
#include "engine/render/Texture.h"

namespace engine {

// 24 bytes: position (3 floats), colour (4 normalised bytes), texture coordinates (2 floats).
struct Vertex {
    float x = 0, y = 0, z = 0;
    Color4B color;
    float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 24, "the vertex layout is 24 bytes");

// Four vertices drawn as a triangle strip: top-left, bottom-left, top-right, bottom-right.
struct Quad {
    Vertex tl, bl, tr, br;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer the director draws with (made on first use).
    static Renderer* getInstance();

    // ---- submission (copies everything; retains texture and state until executed) ----
    // A null state or one whose program is gone is refused (logged once per call site kind).
    // A null texture draws with no texture bound (position-colour programs).
    void addQuads(float globalZ, Texture* texture, ProgramState* state, const BlendFunc& blend, const Quad* quads,
                  size_t count);
    // Indices refer to `vertices` (0-based); an index out of range refuses the command.
    void addTriangles(float globalZ, Texture* texture, ProgramState* state, const BlendFunc& blend,
                      const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount);
    void addCustom(float globalZ, std::function<void()> fn);
    // Opens a group at `globalZ` in the current queue; what is submitted until popGroup goes
    // into it. popGroup without an open group is refused (logged).
    void pushGroup(float globalZ);
    void popGroup();
    size_t openGroups() const { return m_groupStack.size() - 1; }

    // Executes everything queued (groups included) and empties the queue. Afterwards the default
    // framebuffer and viewport and the default projection are current, and the GL state cache
    // is valid. Commands submitted while it runs wait for the next call. A call from inside a
    // command is refused (logged).
    void render();
    bool isRendering() const { return m_rendering; }
    // Commands waiting, groups' contents included.
    size_t pendingCommands() const;

    // With screen drawing off, batches bound for the default framebuffer (gl::defaultFramebuffer)
    // are counted but not drawn; render textures and custom commands run as always. For a
    // harness whose frames are read only now and then (HeadlessApp); on by default.
    void setScreenDrawing(bool on) { m_screenDrawing = on; }
    bool isScreenDrawing() const { return m_screenDrawing; }

    // Counters since resetCounters(): indexed draws issued and triangle commands drawn.
    unsigned drawCalls() const { return m_drawCalls; }
    unsigned drawnCommands() const { return m_drawnCommands; }
    void resetCounters() {
        m_drawCalls = 0;
        m_drawnCommands = 0;
    }

private:
    enum class Kind { Triangles, Custom, Group };
    struct Command {
        Kind kind;
        float z;
        size_t index;  // into the queue's triangles, customs or the queue list
    };
    struct TrianglesData {
        RefPtr<Texture> texture;
        RefPtr<ProgramState> state;
        BlendFunc blend;
        size_t firstVertex, vertexCount;
        size_t firstIndex, indexCount;
    };
    struct Queue {
        std::vector<Command> commands;
        std::vector<TrianglesData> triangles;
        std::vector<std::function<void()>> customs;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
    };

    Queue& current() { return m_queues[m_groupStack.back()]; }
    void execute(std::vector<Queue>& queues, size_t queue);
    void drawTriangles(const Queue& queue, const TrianglesData& t);
    // Ends the batch being gathered: drawn (unless screen drawing is off and it is bound for
    // the screen) and counted.
    void flush();
    void drawBatch();
    bool drawsToScreen() const;

    std::vector<Queue> m_queues;
    std::vector<size_t> m_groupStack;
    bool m_rendering = false;
    bool m_screenDrawing = true;

    // The batch being gathered during execution.
    const TrianglesData* m_batchMaterial = nullptr;
    std::vector<Vertex> m_batchVertices;
    std::vector<uint16_t> m_batchIndices;
    unsigned m_batchCommands = 0;
    uint32_t m_vbo = 0, m_ibo = 0;
    uint64_t m_bufferEpoch = 0;

    unsigned m_drawCalls = 0;
    unsigned m_drawnCommands = 0;
};

}  // namespace engine
