/*
 * Holds the GLSL ES sources of the standard programs and the table that pairs them. Vertex shaders
 * come in two kinds, one applying just a projection and one a full matrix, and pass colour and,
 * where textured, coordinates on to a fragment shader. Varyings must agree in name and type
 * between the paired stages or the program will not link.
 */
#include "engine/render/Shaders.h"

namespace engine {
namespace shader {

// For vertices already transformed on the CPU, which lets differently placed nodes share one draw
// call. GL fills in w = 1 when the position is supplied as three floats.
const char* const kPositionTextureColorNoMvpVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Takes vertices in local space; the single matrix applies to a whole draw.
const char* const kPositionTextureColorMvpVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Scales all four channels, so with premultiplied textures the vertex colour must be premultiplied
// too: half opacity is (0.5, 0.5, 0.5, 0.5).
const char* const kPositionTextureColorFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* const kPositionColorNoMvpVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_projection;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
}
)";

const char* const kPositionColorMvpVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
}
)";

const char* const kPositionColorFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// Tests the texture's alpha before the vertex colour is applied, so fading a node does not change
// its outline. At a threshold of 0.5, alpha 0.5 is discarded and 0.6 kept. Discarded fragments
// write no depth or stencil either.
const char* const kPositionTextureColorAlphaTestFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    if (texColor.a <= u_alphaThreshold) discard;
    gl_FragColor = v_color * texColor;
}
)";

// The weights add up to 1, so white stays white, while opaque pure green becomes 0.587. Just the
// alpha of the vertex colour is used, and it scales all four channels to keep the result
// premultiplied.
const char* const kPositionTextureGreyFrag = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a) * v_color.a;
}
)";

}  // namespace shader

const std::vector<StandardProgramSource>& standardProgramSources() {
    // Built on the first call and kept, so the returned reference stays valid. Three programs
    // share the textured projection-only vertex shader and differ in their fragment stage.
    static const std::vector<StandardProgramSource> s_sources = {
        {programs::kPositionTextureColorNoMvp, shader::kPositionTextureColorNoMvpVert,
         shader::kPositionTextureColorFrag},
        {programs::kPositionTextureColorMvp, shader::kPositionTextureColorMvpVert, shader::kPositionTextureColorFrag},
        {programs::kPositionColorNoMvp, shader::kPositionColorNoMvpVert, shader::kPositionColorFrag},
        {programs::kPositionColorMvp, shader::kPositionColorMvpVert, shader::kPositionColorFrag},
        {programs::kPositionTextureColorAlphaTestNoMvp, shader::kPositionTextureColorNoMvpVert,
         shader::kPositionTextureColorAlphaTestFrag},
        {programs::kPositionTextureGreyNoMvp, shader::kPositionTextureColorNoMvpVert,
         shader::kPositionTextureGreyFrag},
    };
    return s_sources;
}

}  // namespace engine
