#pragma once

namespace engine {

// GLSL 3.30 sources of the shaders every material can name.
struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// "Lit", "Unlit", "Water", "Outline", "Sprite" (2D quads, particles, lines).
const ShaderSource* BuiltinShaderSources(int& count);

}  // namespace engine
