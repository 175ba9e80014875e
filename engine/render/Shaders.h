// The sources of the standard programs, GLSL ES 1.00 (no #version line, so a fragment shader
// from a file pairs with them as it is). Attributes a_position (0), a_color (1), a_texCoord (2);
// varyings v_color, v_texCoord; sampler u_texture (unit 0); matrices u_projection, u_mvp;
// threshold u_alphaThreshold. Plain data; any thread.
#pragma once

#include <vector>

namespace engine {

namespace shader {
// Vertices already in world space, multiplied by the projection only: sprites and friends.
extern const char* const kPositionTextureColorNoMvpVert;
extern const char* const kPositionTextureColorFrag;
// Model-view-projection in the shader (immediate drawing).
extern const char* const kPositionTextureColorMvpVert;
extern const char* const kPositionColorNoMvpVert;
extern const char* const kPositionColorMvpVert;
extern const char* const kPositionColorFrag;
// Discards fragments whose alpha is not above u_alphaThreshold (GLES2 has no alpha test).
extern const char* const kPositionTextureColorAlphaTestFrag;
// Luminance of the texel times the vertex colour's alpha, for the grey state.
extern const char* const kPositionTextureGreyFrag;
}  // namespace shader

// Names of the standard programs in the program cache.
namespace programs {
constexpr const char* kPositionTextureColorNoMvp = "ShaderPositionTextureColor_noMVP";
constexpr const char* kPositionTextureColorMvp = "PositionTextureColor_MVP";
constexpr const char* kPositionColorNoMvp = "PositionColor_noMVP";
constexpr const char* kPositionColorMvp = "PositionColor_MVP";
constexpr const char* kPositionTextureColorAlphaTestNoMvp = "PositionTextureColorAlphaTest_noMVP";
constexpr const char* kPositionTextureGreyNoMvp = "PositionTextureGrey_noMVP";
}  // namespace programs

struct StandardProgramSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};
// Every standard program with its sources.
const std::vector<StandardProgramSource>& standardProgramSources();

}  // namespace engine
