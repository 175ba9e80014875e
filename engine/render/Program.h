// GL programs, the uniform values a draw uses with one (program states), and the cache of
// named programs the game and the engine share.
// Relies on GLES2, GLState (the cache-aware useProgram and the execution-time projection) and
// Texture (texture uniforms).
// Threads: GL thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture;

class Program : public Ref {
public:
    // Compiles both sources, binds a_position, a_color and a_texCoord to 0, 1, 2, links and
    // reads the uniforms. Autoreleased; null when a stage does not compile or the link fails
    // (the driver's message logged once).
    static Program* fromSources(const std::string& vertex, const std::string& fragment);

    Program();
    ~Program() override;
    // Compiles the two stages (no link yet): false, logged, when one fails.
    bool initWithSources(const std::string& vertex, const std::string& fragment);
    void bindAttribLocation(const std::string& name, uint32_t location);
    // Links (attribute bindings made before take effect), then reads the uniforms.
    bool link();
    // Re-reads the uniform locations (after a link).
    void updateUniforms();
    // -1 when the program has no active uniform of that name.
    int uniformLocation(const std::string& name) const;
    uint32_t name() const { return m_program; }

    // The built-in uniform locations (-1 when absent).
    int projectionLocation() const { return m_projection; }
    int mvpLocation() const { return m_mvp; }
    int textureLocation() const { return m_texture; }

    // Makes this program current and loads the built-ins: u_projection = the execution-time
    // projection, u_mvp = projection x modelView, u_texture = unit 0.
    void use(const Mat4& modelView) const;

private:
    uint32_t compile(uint32_t type, const std::string& source);

    uint32_t m_program = 0;
    uint32_t m_vertex = 0;
    uint32_t m_fragment = 0;
    uint64_t m_epoch = 0;
    std::unordered_map<std::string, int> m_uniforms;
    int m_projection = -1, m_mvp = -1, m_texture = -1;
};

// The uniform values of one use of a program, set by name or location. Equal states (same
// program, same values) batch together in the renderer.
class ProgramState : public Ref {
public:
    // Autoreleased; null for a null program.
    static ProgramState* create(Program* program);
    // A state for the named cached program; null (logged) when the cache lacks it.
    static ProgramState* forProgram(const std::string& name);

    bool init(Program* program);
    Program* program() const { return m_program.get(); }

    // Setters answer false (and store nothing) when the program lacks the uniform.
    bool setUniformFloat(const std::string& name, float v);
    bool setUniformVec2(const std::string& name, const Vec2& v);
    bool setUniformVec3(const std::string& name, const Vec3& v);
    bool setUniformVec4(const std::string& name, float x, float y, float z, float w);
    // Nine floats, column-major, uploaded untransposed.
    bool setUniformMat3(const std::string& name, const float m[9]);
    bool setUniformMat4(const std::string& name, const Mat4& m);
    // Binds the texture to `unit` (1..7; unit 0 is the draw's own texture) while the state
    // applies. The texture is retained.
    bool setUniformTexture(const std::string& name, Texture* texture, uint32_t unit = 1);
    // The same by location (-1 is ignored).
    void setUniformFloat(int location, float v);
    void setUniformVec2(int location, const Vec2& v);
    void setUniformVec3(int location, const Vec3& v);
    void setUniformVec4(int location, float x, float y, float z, float w);
    void setUniformMat3(int location, const float m[9]);
    void setUniformMat4(int location, const Mat4& m);

    // Makes the program current with its built-ins for `modelView` (see Program::use) and
    // uploads every stored uniform.
    void apply(const Mat4& modelView = Mat4()) const;

    // Same program and equal values.
    bool sameAs(const ProgramState& other) const;

private:
    enum class Kind { Float, Vec2, Vec3, Vec4, Mat3, Mat4, Texture };
    struct Uniform {
        Kind kind = Kind::Float;
        float values[16] = {};
        RefPtr<Ref> textureHolder;
        Texture* texture = nullptr;
        uint32_t unit = 0;
        bool operator==(const Uniform& o) const;
    };
    void store(int location, Kind kind, const float* values, int count);

    RefPtr<Program> m_program;
    std::map<int, Uniform> m_uniforms;
};

// Named programs. Starts with the standard programs on first use (GL context needed).
class ProgramCache {
public:
    static ProgramCache& getInstance();
    // Retains the program under the name (replacing an older one). Null is refused.
    void add(Program* program, const std::string& name);
    // Null when missing.
    Program* get(const std::string& name);
    // Drops every program (the standard ones come back on the next get).
    void clear();

private:
    void loadStandard();
    std::unordered_map<std::string, RefPtr<Program>> m_programs;
    uint64_t m_epoch = 0;
    bool m_loaded = false;
};

}  // namespace engine
