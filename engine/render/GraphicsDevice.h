#pragma once
#include "engine/render/ShaderProgram.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Texture;

// What lives inside one GL context: the built-in programs and default
// textures. Meshes and textures upload themselves lazily and compare the
// context generation so they re-upload after a context was replaced (tests
// make a display per test).
class GraphicsDevice {
public:
    GraphicsDevice();
    ~GraphicsDevice();

    // The device of the current context, or null when nothing is drawn.
    static GraphicsDevice* Find();
    // Changes every time a context is created; 0 means "never uploaded".
    static uint64_t Generation();

    bool Init();
    // A built-in program by shader name ("Lit", "Unlit", "Water", "Outline",
    // "Sprite"); unknown names get "Lit" (warned once per name by Material).
    const ShaderProgram* Program(const std::string& name) const;
    // The same without its texture read where the shader has such a variant
    // (for materials without textures), else the program itself.
    const ShaderProgram* UntexturedProgram(const std::string& name) const;
    unsigned whiteTexture() const { return _white; }

    // Per-frame facts shaders read.
    float time = 0.0f;

private:
    std::unordered_map<std::string, std::unique_ptr<ShaderProgram>> _programs;
    std::unordered_map<std::string, std::unique_ptr<ShaderProgram>> _untextured;
    unsigned _white = 0;
};

}  // namespace engine
