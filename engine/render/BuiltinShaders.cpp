/*
 * Holds the GLSL sources of the built-in shaders and hands them out as one table, each row pairing
 * a name with a vertex and a fragment stage. The stages of a row meet by variable name, so a
 * fragment input must be renamed together with the matching vertex output. Vertex stages agree on
 * attribute locations: 0 position, 1 normal, 2 UV, 3 colour. The version directive has to stay
 * first in each string, so a define such as UNTEXTURED must be inserted after it.
 */
#include "engine/render/BuiltinShaders.h"

namespace engine {
namespace {

// Material properties reach the shaders as uniforms of the same name
// ("_BaseColor", "_MainTex_ST"...); keywords as int uniforms "_KW_<name>".
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D _MainTex;
uniform vec4 _BaseColor;
uniform vec4 _EmissionColor;
uniform float _Emission;
uniform int _KW_EMISSION;
uniform vec3 uLightDirection;   // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
#ifdef UNTEXTURED
    vec4 albedo = _BaseColor * vColor;
#else
    vec4 albedo = texture(_MainTex, vUV) * _BaseColor * vColor;
#endif
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 color = albedo.rgb * (uAmbient + uLightColor * diffuse);
    float emissive = max(_Emission, float(_KW_EMISSION));
    color += _EmissionColor.rgb * emissive;
    fragColor = vec4(color, albedo.a);
}
)";

// Shares the mesh vertex stage with Lit but leaves its normal and world position unread, which
// GLSL allows. With UNTEXTURED defined, the colour is just the base colour times the vertex
// colour.
const char* kUnlitFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _BaseColor;
out vec4 fragColor;
void main() {
#ifdef UNTEXTURED
    fragColor = _BaseColor * vColor;
#else
    fragColor = texture(_MainTex, vUV) * _BaseColor * vColor;
#endif
}
)";

// Two travelling sine waves whose heights are the material's amplitudes; the
// normal comes from the waves' slopes so the light moves over the ripples.
const char* kWaterVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 _MainTex_ST;
uniform float _Amplitude1;
uniform float _Amplitude2;
uniform float _Frequency;
uniform float _Speed;
uniform float uTime;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    float f = _Frequency;
    float p1 = world.x * f + uTime * _Speed;
    float p2 = world.z * f * 1.37 - uTime * _Speed * 0.83;
    float r = length(world.xz) * f * 1.9 - uTime * _Speed * 1.6;
    world.y += sin(p1) * _Amplitude1 + sin(p2) * _Amplitude1 * 0.5 + sin(r) * _Amplitude2;
    float dx = cos(p1) * _Amplitude1 * f;
    float dz = cos(p2) * _Amplitude1 * 0.5 * f * 1.37;
    vec2 radial = length(world.xz) > 0.0001 ? normalize(world.xz) : vec2(0.0);
    dx += cos(r) * _Amplitude2 * f * 1.9 * radial.x;
    dz += cos(r) * _Amplitude2 * f * 1.9 * radial.y;
    vNormal = normalize(uNormalMatrix * aNormal + vec3(-dx, 0.0, -dz));
    vWorld = world.xyz;
    vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Adds a highlight and a rim to the diffuse light. The highlight compares the normal with the
// direction halfway between light and eye; the exponent 48 keeps it small and sharp. The rim term
// is 0 when looking straight down the normal and reaches 0.35 at a grazing angle. It is added to
// the alpha as well, so water turns more opaque towards the horizon; the clamp matters there, as
// 0.8 + 0.35 would exceed 1.
const char* kWaterFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D _MainTex;
uniform vec4 _BaseColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, vUV) * _BaseColor * vColor;
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 h = normalize(-uLightDirection + toEye);
    float spec = pow(max(dot(n, h), 0.0), 48.0) * 0.6;
    float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.35;
    vec3 color = albedo.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * spec + vec3(fresnel);
    fragColor = vec4(color, clamp(albedo.a + fresnel, 0.0, 1.0));
}
)";

// The mesh grown outward by a width in pixels, drawn behind the mesh itself
// (front faces culled) so only the rim shows. Corners of hard-edged meshes
// have split normals, so the hull grows away from the mesh's centre instead.
const char* kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec3 uCenter;        // mesh bounds centre, mesh space
uniform float uWidth;        // pixels
uniform vec2 uViewportSize;  // pixels
void main() {
    vec3 away = aPosition - uCenter;
    if (dot(away, away) < 1e-10) away = aNormal;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 worldAway = normalize(mat3(uModel) * away);
    vec4 clip = uViewProj * world;
    vec4 clip2 = uViewProj * (world + vec4(worldAway * 0.01, 0.0));
    vec2 dir = clip2.xy / clip2.w - clip.xy / clip.w;
    float len = length(dir);
    if (len > 1e-9) dir /= len;
    clip.xy += dir * uWidth * 2.0 / uViewportSize * clip.w;
    gl_Position = clip;
}
)";

// One flat colour, with no inputs from the vertex stage, so the rim ignores light and texture.
const char* kOutlineFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// A single matrix takes positions straight to clip space. Location 1 is skipped because sprites
// have no use for a normal, while UV and colour keep the locations the mesh shaders use.
const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Tints the texture by the vertex colour, alpha included, so a vertex alpha of 0.5 halves the
// texture's alpha.
const char* kSpriteFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUV) * vColor; }
)";

// The order within a row is name, vertex stage, fragment stage, flag. The flag is true for the two
// rows whose fragment stage tests UNTEXTURED; Water samples its texture unconditionally.
const ShaderSource kSources[] = {
    {"Lit", kMeshVertex, kLitFragment, true},
    {"Unlit", kMeshVertex, kUnlitFragment, true},
    {"Water", kWaterVertex, kWaterFragment, false},
    {"Outline", kOutlineVertex, kOutlineFragment, false},
    {"Sprite", kSpriteVertex, kSpriteFragment, false},
};

}  // namespace

// The count comes from the array's size, so a new row is included without further edits. The
// returned pointer refers to static storage: it stays valid for the whole run and must not be
// freed.
const ShaderSource* BuiltinShaderSources(int& count) {
    count = static_cast<int>(sizeof kSources / sizeof kSources[0]);
    return kSources;
}

}  // namespace engine
