/*
 * Compiles and links shader pairs into GL programs, keeps uniform values to upload with them, and
 * hands out shared programs by name. A program is compiled, has its attributes bound, is linked
 * and then has its uniforms listed, in that order, because each step uses the result of the one
 * before. A state resolves names through its program's table, stores values by location, and
 * touches GL only when applied. Programs and the cache both remember the context epoch, so GL
 * names from a lost context are neither deleted nor handed out again.
 */
#include "engine/render/Program.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Threads.h"
#include "engine/render/GLState.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
const char* kTag = "Program";

// Shaders and programs have separate GL queries, so the flag must match the kind of object passed.
std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating NUL in the length, so 1 already means an empty log.
    if (length <= 1) return "";
    std::string text(static_cast<size_t>(length), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, &text[0]);
    else
        glGetShaderInfoLog(object, length, nullptr, &text[0]);
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}
}  // namespace

// ---- Program ----

Program* Program::fromSources(const std::string& vertex, const std::string& fragment) {
    auto* program = new Program();
    // Link runs only if both stages compiled. On failure nothing else holds the object yet, so it
    // is deleted directly and its destructor frees whatever GL objects were made.
    if (!program->initWithSources(vertex, fragment) || !program->link()) {
        delete program;
        return nullptr;
    }
    program->autorelease();
    return program;
}

Program::Program() = default;

Program::~Program() {
    // After a context change the stored numbers may name other objects in the new context, so
    // nothing is deleted unless the epoch still matches and a context exists.
    if (m_epoch != gl::contextEpoch() || !gl::hasContext()) return;
    if (m_vertex) glDeleteShader(m_vertex);
    if (m_fragment) glDeleteShader(m_fragment);
    gl::deleteProgram(m_program);
}

// Returns the shader name, or 0 after logging the driver's message. The log is read before the
// shader is deleted, as it goes with it.
uint32_t Program::compile(uint32_t type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        logf(kLogError, kTag, "%s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
             infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool Program::initWithSources(const std::string& vertex, const std::string& fragment) {
    ENGINE_ASSERT_GL_THREAD();
    // A second call on a built program is refused, so the existing GL objects are never
    // overwritten.
    if (m_program) return false;
    // Recorded before the first GL object is made, so the destructor can free the vertex shader
    // even when the fragment stage fails.
    m_epoch = gl::contextEpoch();
    m_vertex = compile(GL_VERTEX_SHADER, vertex);
    if (!m_vertex) return false;
    m_fragment = compile(GL_FRAGMENT_SHADER, fragment);
    if (!m_fragment) return false;
    m_program = glCreateProgram();
    glAttachShader(m_program, m_vertex);
    glAttachShader(m_program, m_fragment);
    // GL reads these bindings only at link time, so they have to be set before link().
    bindAttribLocation("a_position", gl::kAttribPosition);
    bindAttribLocation("a_color", gl::kAttribColor);
    bindAttribLocation("a_texCoord", gl::kAttribTexCoord);
    return true;
}

void Program::bindAttribLocation(const std::string& name, uint32_t location) {
    if (m_program) glBindAttribLocation(m_program, location, name.c_str());
}

bool Program::link() {
    if (!m_program) return false;
    glLinkProgram(m_program);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        logf(kLogError, kTag, "program does not link: %s", infoLog(m_program, true).c_str());
        return false;
    }
    updateUniforms();
    return true;
}

// Rebuilds the name table from scratch, since a link may give uniforms new locations, and then
// refreshes the three built-in locations from it.
void Program::updateUniforms() {
    m_uniforms.clear();
    GLint count = 0, maxLength = 0;
    glGetProgramiv(m_program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(m_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<char> buffer(static_cast<size_t>(maxLength > 0 ? maxLength : 1) + 1);
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        glGetActiveUniform(m_program, static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()), &length, &size,
                           &type, buffer.data());
        std::string name(buffer.data(), static_cast<size_t>(length));
        // Arrays answer "name[0]": keep both spellings.
        const GLint location = glGetUniformLocation(m_program, name.c_str());
        // An array reported as "u_lights[0]" is stored under that name and, cut at the bracket, as
        // "u_lights", both with the location of element 0.
        m_uniforms[name] = location;
        const size_t bracket = name.find('[');
        if (bracket != std::string::npos) m_uniforms[name.substr(0, bracket)] = location;
    }
    m_projection = uniformLocation("u_projection");
    m_mvp = uniformLocation("u_mvp");
    m_texture = uniformLocation("u_texture");
}

int Program::uniformLocation(const std::string& name) const {
    auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? -1 : it->second;
}

void Program::use(const Mat4& modelView) const {
    // glUniform calls act on the current program, so this has to come before the uploads below.
    gl::useProgram(m_program);
    if (m_projection >= 0) glUniformMatrix4fv(m_projection, 1, GL_FALSE, gl::projection().m);
    if (m_mvp >= 0) {
        const Mat4 mvp = gl::projection() * modelView;
        glUniformMatrix4fv(m_mvp, 1, GL_FALSE, mvp.m);
    }
    if (m_texture >= 0) glUniform1i(m_texture, 0);
}

// ---- ProgramState ----

ProgramState* ProgramState::create(Program* program) { return createAutoreleased<ProgramState>(program); }

ProgramState* ProgramState::forProgram(const std::string& name) {
    Program* program = ProgramCache::getInstance().get(name);
    if (!program) {
        logf(kLogError, kTag, "no program named \"%s\"", name.c_str());
        return nullptr;
    }
    return create(program);
}

bool ProgramState::init(Program* program) {
    if (!program) return false;
    m_program = program;
    return true;
}

// Values are compared as raw bytes over all 16 floats, so 0.0 and -0.0 count as different. This
// works for short kinds because store() zeroes the unused tail.
bool ProgramState::Uniform::operator==(const Uniform& o) const {
    return kind == o.kind && texture == o.texture && unit == o.unit &&
           std::memcmp(values, o.values, sizeof(values)) == 0;
}

void ProgramState::store(int location, Kind kind, const float* values, int count) {
    if (location < 0) return;
    Uniform& u = m_uniforms[location];
    // Resetting the whole slot zeroes leftover floats and releases a texture held there before.
    // Without it, a Mat4 replaced by a Float would leave 15 stale values that break equality.
    u = Uniform();
    u.kind = kind;
    std::memcpy(u.values, values, sizeof(float) * static_cast<size_t>(count));
}

// The named setters pass even a -1 location on, since store() ignores it, and the result tells the
// caller whether the uniform exists.
bool ProgramState::setUniformFloat(const std::string& name, float v) {
    const int location = m_program->uniformLocation(name);
    setUniformFloat(location, v);
    return location >= 0;
}
bool ProgramState::setUniformVec2(const std::string& name, const Vec2& v) {
    const int location = m_program->uniformLocation(name);
    setUniformVec2(location, v);
    return location >= 0;
}
bool ProgramState::setUniformVec3(const std::string& name, const Vec3& v) {
    const int location = m_program->uniformLocation(name);
    setUniformVec3(location, v);
    return location >= 0;
}
bool ProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    const int location = m_program->uniformLocation(name);
    setUniformVec4(location, x, y, z, w);
    return location >= 0;
}
bool ProgramState::setUniformMat3(const std::string& name, const float m[9]) {
    const int location = m_program->uniformLocation(name);
    setUniformMat3(location, m);
    return location >= 0;
}
bool ProgramState::setUniformMat4(const std::string& name, const Mat4& m) {
    const int location = m_program->uniformLocation(name);
    setUniformMat4(location, m);
    return location >= 0;
}

bool ProgramState::setUniformTexture(const std::string& name, Texture* texture, uint32_t unit) {
    const int location = m_program->uniformLocation(name);
    if (location < 0 || !texture || unit == 0 || unit > 7) return false;
    Uniform& u = m_uniforms[location];
    u = Uniform();
    u.kind = Kind::Texture;
    // The holder keeps the texture alive for as long as the raw pointer beside it is used by
    // apply().
    u.textureHolder = texture;
    u.texture = texture;
    u.unit = unit;
    return true;
}

void ProgramState::setUniformFloat(int location, float v) { store(location, Kind::Float, &v, 1); }
void ProgramState::setUniformVec2(int location, const Vec2& v) {
    const float f[2] = {v.x, v.y};
    store(location, Kind::Vec2, f, 2);
}
void ProgramState::setUniformVec3(int location, const Vec3& v) {
    const float f[3] = {v.x, v.y, v.z};
    store(location, Kind::Vec3, f, 3);
}
void ProgramState::setUniformVec4(int location, float x, float y, float z, float w) {
    const float f[4] = {x, y, z, w};
    store(location, Kind::Vec4, f, 4);
}
void ProgramState::setUniformMat3(int location, const float m[9]) { store(location, Kind::Mat3, m, 9); }
void ProgramState::setUniformMat4(int location, const Mat4& m) { store(location, Kind::Mat4, m.m, 16); }

void ProgramState::apply(const Mat4& modelView) const {
    // Built-ins go first, so a value stored for one of their locations, such as u_mvp, overrides
    // the computed one. Uniforms this state does not store keep the value last uploaded to the
    // program.
    m_program->use(modelView);
    for (const auto& entry : m_uniforms) {
        const int location = entry.first;
        const Uniform& u = entry.second;
        switch (u.kind) {
            case Kind::Float: glUniform1f(location, u.values[0]); break;
            case Kind::Vec2: glUniform2fv(location, 1, u.values); break;
            case Kind::Vec3: glUniform3fv(location, 1, u.values); break;
            case Kind::Vec4: glUniform4fv(location, 1, u.values); break;
            case Kind::Mat3: glUniformMatrix3fv(location, 1, GL_FALSE, u.values); break;
            case Kind::Mat4: glUniformMatrix4fv(location, 1, GL_FALSE, u.values); break;
            case Kind::Texture:
                gl::bindTexture2DN(u.unit, u.texture->name());
                // The sampler takes the unit index, not the texture's GL name.
                glUniform1i(location, static_cast<GLint>(u.unit));
                break;
        }
    }
}

// Programs are compared by pointer, so two built from identical sources still differ.
bool ProgramState::sameAs(const ProgramState& other) const {
    return this == &other || (m_program == other.m_program && m_uniforms == other.m_uniforms);
}

// ---- ProgramCache ----

ProgramCache& ProgramCache::getInstance() {
    static ProgramCache s_cache;
    return s_cache;
}

void ProgramCache::loadStandard() {
    if (m_loaded && m_epoch == gl::contextEpoch()) return;
    // A new epoch drops every entry, including programs added by callers; only the standard ones
    // are rebuilt here.
    if (m_epoch != gl::contextEpoch()) m_programs.clear();
    m_epoch = gl::contextEpoch();
    // Set before the loop, so a standard program that fails to build is simply absent and is not
    // retried until clear() or a new epoch.
    m_loaded = true;
    for (const StandardProgramSource& s : standardProgramSources()) {
        if (m_programs.count(s.name)) continue;
        if (Program* p = Program::fromSources(s.vertex, s.fragment)) m_programs[s.name] = p;
    }
}

void ProgramCache::add(Program* program, const std::string& name) {
    if (!program) {
        logf(kLogError, kTag, "refused a null program for \"%s\"", name.c_str());
        return;
    }
    // Loading first lets the new program replace a standard one of the same name, and keeps a
    // later epoch check from wiping the entry just added.
    loadStandard();
    m_programs[name] = program;
}

// The pointer is borrowed from the cache; a caller that keeps it past a clear() or a context
// change must retain it.
Program* ProgramCache::get(const std::string& name) {
    ENGINE_ASSERT_GL_THREAD();
    if (!gl::hasContext()) return nullptr;
    loadStandard();
    auto it = m_programs.find(name);
    return it == m_programs.end() ? nullptr : it->second.get();
}

void ProgramCache::clear() {
    m_programs.clear();
    m_loaded = false;
}

}  // namespace engine
