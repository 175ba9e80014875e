/*
 * Tests the shader sources and the program layer, partly offline and partly on a live GL context.
 * The Shaders tests gather sources into ShaderSource records, write them to a temporary folder and
 * run glslangValidator on them, with an empty string meaning success. The Programs tests link
 * through ProgramCache or Program::fromSources, then look up locations, count log lines or read
 * uniforms back from GL. They call testgl::screen() first, because compiling and linking need a
 * current context.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gl/engine/render/GLTestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/Program.h"
#include "engine/render/Shaders.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct ShaderSource {
    // Names the source in failure messages: program name and stage, or the file path for pack
    // shaders.
    std::string label;
    // Used twice by validate(): as the file extension and as the argument of the -S option.
    std::string stage;  // "vert" or "frag"
    std::string text;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every shader the project ships: the standard programs' sources and the asset pack's
// shader/*.vsh and *.fsh when the pack has been generated.
std::vector<ShaderSource> shippedShaders() {
    std::vector<ShaderSource> out;
    for (const StandardProgramSource& s : standardProgramSources()) {
        out.push_back({std::string(s.name) + " (vertex)", "vert", s.vertex});
        out.push_back({std::string(s.name) + " (fragment)", "frag", s.fragment});
    }
    const fs::path pack = fs::path(PETSALON_BINARY_DIR) / "assets" / "shader";
    // With an error code, is_directory answers false for a missing folder instead of throwing, so
    // a build without the pack still checks the standard programs.
    std::error_code ec;
    if (fs::is_directory(pack, ec)) {
        for (const auto& entry : fs::directory_iterator(pack)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".vsh") out.push_back({entry.path().string(), "vert", readFile(entry.path())});
            if (ext == ".fsh") out.push_back({entry.path().string(), "frag", readFile(entry.path())});
        }
    }
    return out;
}

// Runs the validator on one source with the ES 2.0 limits; answers its output, empty on success.
std::string validate(const ShaderSource& s, const fs::path& folder, int index) {
    std::string text = s.text;
    // Skips leading whitespace alone. npos means the text is blank, and it has to be tested before
    // compare(), which throws when the position lies past the end.
    const size_t firstCode = text.find_first_not_of(" \t\r\n");
    const bool hasVersion = firstCode != std::string::npos && text.compare(firstCode, 8, "#version") == 0;
    if (hasVersion) {
        if (text.compare(firstCode, 12, "#version 100") != 0) return "not GLSL ES 1.00: " + s.label;
    } else {
        text = "#version 100\n" + text;
    }
    const fs::path file = folder / ("shader" + std::to_string(index) + "." + s.stage);
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the validator opens it.
    std::ofstream(file, std::ios::binary) << text;
    const std::string limits = std::string(PETSALON_TEST_DATA) + "/render/gles2-limits.conf";
    // The .conf argument replaces the validator's built-in resource limits. Messages on stderr are
    // merged into stdout because popen captures stdout alone.
    const std::string command =
        "glslangValidator -S " + s.stage + " '" + limits + "' '" + file.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // This covers a failed pipe or fork. A missing tool still yields a pipe: the shell exits with
    // 127 and its message comes back as the output below.
    if (!pipe) return "cannot run glslangValidator";
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof(buffer), pipe)) output += buffer;
    // The pipe is read to its end before closing, so the tool can finish writing. The exit status
    // decides the result, and whatever was printed on success is dropped.
    const int status = pclose(pipe);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    return s.label + ":\n" + output;
}

}  // namespace

TEST(Shaders, EveryShippedShaderValidatesAsGlslEs100WithinEs2Limits) {
    // mkdtemp replaces the X characters in place, so this has to be a writable array, and the path
    // is built from it afterwards.
    char pattern[] = "/tmp/petsalon-shaders-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder(pattern);
    const std::vector<ShaderSource> shaders = shippedShaders();
    // Without this, an empty list would let the loop pass having checked nothing.
    ASSERT_FALSE(shaders.empty());
    int index = 0;
    // The index keeps file names apart within the folder. EXPECT lets the loop go on after a
    // failure, so one run reports every bad shader and still reaches the cleanup.
    for (const ShaderSource& s : shaders) EXPECT_EQ(validate(s, folder, index++), "");
    fs::remove_all(folder);
}

TEST(Shaders, ValidatorRejectsANonConstantLoopBound) {
    // Mesa accepts this; GLES2 phones do not. The limits file must catch it.
    char pattern[] = "/tmp/petsalon-shaders-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // The bound n is a uniform, so its value is unknown at compile time, while the restricted
    // loops of GLSL ES 1.00 compare against a constant expression.
    const ShaderSource loop{"loop", "frag",
                            "precision mediump float;\nuniform float n;\n"
                            "void main() { float s = 0.0; for (float i = 0.0; i < n; i += 1.0) s += i;"
                            " gl_FragColor = vec4(s); }\n"};
    EXPECT_NE(validate(loop, pattern, 0), "");
    fs::remove_all(pattern);
}

TEST(Programs, StandardProgramsLinkWithTheirBuiltIns) {
    ASSERT_NE(testgl::screen(), nullptr);
    struct Row {
        const char* name;
        bool projection, mvp, texture;
    };
    // GL reports -1 for a uniform that is not active, so "location >= 0" means the program really
    // uses it. In these rows a program has either the projection or the MVP uniform, not both.
    const Row rows[] = {
        {"ShaderPositionTextureColor_noMVP", true, false, true},
        {"PositionTextureColor_MVP", false, true, true},
        {"PositionColor_noMVP", true, false, false},
        {"PositionColor_MVP", false, true, false},
        {"PositionTextureColorAlphaTest_noMVP", true, false, true},
        {"PositionTextureGrey_noMVP", true, false, true},
    };
    for (const Row& r : rows) {
        Program* p = ProgramCache::getInstance().get(r.name);
        ASSERT_NE(p, nullptr) << r.name;
        EXPECT_EQ(p->projectionLocation() >= 0, r.projection) << r.name;
        EXPECT_EQ(p->mvpLocation() >= 0, r.mvp) << r.name;
        EXPECT_EQ(p->textureLocation() >= 0, r.texture) << r.name;
        GLint location = -1;
        location = glGetAttribLocation(p->name(), "a_position");
        // Index 0 for the position in every program lets the same attribute setup serve whichever
        // program is in use.
        EXPECT_EQ(location, 0) << r.name;
    }
    EXPECT_GE(ProgramCache::getInstance().get("PositionTextureColorAlphaTest_noMVP")->uniformLocation(
                  "u_alphaThreshold"),
              0);
    EXPECT_EQ(ProgramCache::getInstance().get("no such program"), nullptr);
}

TEST(Programs, BrokenSourcesAnswerNullWithOneLogLine) {
    ASSERT_NE(testgl::screen(), nullptr);
    CapturingLogSink sink;
    LogSink* previous = setLogSink(&sink);
    const std::string goodFrag = shader::kPositionTextureColorFrag;
    const std::string goodVert = shader::kPositionTextureColorNoMvpVert;
    const std::pair<std::string, std::string> cases[] = {
        {"void main() { gl_Position = undefined; }", goodFrag},
        {goodVert, "void main() { gl_FragColor = vec4(1.0) }"},
        // Compiles but does not link: the fragment reads a varying the vertex stage lacks.
        {"attribute vec4 a_position; void main() { gl_Position = a_position; }",
         "precision mediump float; varying vec4 v_missing; void main() { gl_FragColor = v_missing; }"},
    };
    for (const auto& c : cases) {
        // Cleared per case, so the count below belongs to one broken source: an undeclared name, a
        // missing semicolon, then a link failure.
        sink.clear();
        EXPECT_EQ(Program::fromSources(c.first, c.second), nullptr);
        EXPECT_EQ(sink.lines().size(), 1u);
    }
    // The sink lives on this stack frame, so the previous one must be back before the test
    // returns. The loop uses EXPECT, which cannot leave early and skip this.
    setLogSink(previous);
}

TEST(Programs, ProgramStateStoresOnlyUniformsTheProgramHasAndComparesByValue) {
    ASSERT_NE(testgl::screen(), nullptr);
    // The result colour depends on all four uniforms; one that did not contribute could be
    // optimised away and then have no location to set.
    Program* p = Program::fromSources(shader::kPositionTextureColorNoMvpVert, R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_amount;
uniform vec3 u_tint;
uniform mat3 u_hue;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(c.rgb * u_hue * u_tint * u_amount, c.a) * v_color;
}
)");
    ASSERT_NE(p, nullptr);
    ProgramState* a = ProgramState::create(p);
    ProgramState* b = ProgramState::create(p);
    ASSERT_TRUE(a && b);
    const float hue[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_TRUE(a->setUniformFloat("u_amount", 0.5f));
    EXPECT_TRUE(a->setUniformVec3("u_tint", Vec3(1, 0.5f, 0.25f)));
    EXPECT_TRUE(a->setUniformMat3("u_hue", hue));
    EXPECT_FALSE(a->setUniformFloat("u_absent", 1.0f));
    // Here b has no values yet. It becomes equal once it holds the same three, and differs again
    // when u_amount alone goes from 0.5 to 0.75.
    EXPECT_FALSE(b->sameAs(*a));
    b->setUniformFloat("u_amount", 0.5f);
    b->setUniformVec3("u_tint", Vec3(1, 0.5f, 0.25f));
    b->setUniformMat3("u_hue", hue);
    EXPECT_TRUE(b->sameAs(*a));
    b->setUniformFloat("u_amount", 0.75f);
    EXPECT_FALSE(b->sameAs(*a));

    a->apply();
    GLfloat amount = 0, tint[3] = {};
    glGetUniformfv(p->name(), p->uniformLocation("u_amount"), &amount);
    glGetUniformfv(p->name(), p->uniformLocation("u_tint"), tint);
    // Exact comparison works because 0.5 has an exact binary form.
    EXPECT_EQ(amount, 0.5f);
    EXPECT_EQ(tint[1], 0.5f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    AutoreleasePool::drain();
}
