#pragma once

namespace engine {

// GLSL 3.30 sources of the shaders every material can name.
struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
    // Also built with UNTEXTURED defined: the same shader without its texture
    // read, for materials without textures. Sampling the white texture is
    // most of a fragment's cost on a software driver and changes nothing.
    bool untexturedVariant;
};

// "Lit", "Unlit", "Water", "Outline", "Sprite" (2D quads, particles, lines).
const ShaderSource* BuiltinShaderSources(int& count);

}  // namespace engine
