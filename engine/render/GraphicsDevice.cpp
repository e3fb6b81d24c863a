/*
 * Builds the built-in shader programs and a white texture for one GL context, and hands out
 * programs by name. The constructor makes the device current, Init then fills it and needs a live
 * GL context, and Find returns the current device. A global generation number changes whenever a
 * device is made or destroyed, which lets holders of GL objects notice that theirs are stale.
 */
#include "engine/render/GL.h"
#include "engine/render/GraphicsDevice.h"

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"

namespace engine {
namespace {
GraphicsDevice* g_current = nullptr;
// The constructor raises this before use, so a live device never sees generation 0.
uint64_t g_generation = 0;
}  // namespace

GraphicsDevice::GraphicsDevice() {
    ++g_generation;
    g_current = this;
}

GraphicsDevice::~GraphicsDevice() {
    _programs.clear();
    if (_white) glDeleteTextures(1, &_white);
    // A newer device may have taken over already: if A is made, then B, destroying A leaves B
    // current.
    if (g_current == this) g_current = nullptr;
    ++g_generation;  // whatever was uploaded belongs to a dead context now
}

GraphicsDevice* GraphicsDevice::Find() { return g_current; }
uint64_t GraphicsDevice::Generation() { return g_generation; }

// Stops at the first program that fails to build and returns false.
bool GraphicsDevice::Init() {
    int count = 0;
    const ShaderSource* sources = BuiltinShaderSources(count);
    for (int i = 0; i < count; ++i) {
        auto program = std::make_unique<ShaderProgram>();
        if (!program->Build(sources[i].name, sources[i].vertex, sources[i].fragment)) return false;
        _programs.emplace(sources[i].name, std::move(program));
        if (!sources[i].untexturedVariant) continue;
        // The define goes right after the version line, which has to come first.
        std::string fragment = sources[i].fragment;
        // If the first newline is at index 12, the define goes in at 13, the start of the second
        // line.
        fragment.insert(fragment.find('\n') + 1, "#define UNTEXTURED\n");
        auto untextured = std::make_unique<ShaderProgram>();
        if (!untextured->Build(std::string(sources[i].name) + " (untextured)", sources[i].vertex, fragment.c_str()))
            return false;
        _untextured.emplace(sources[i].name, std::move(untextured));
    }
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

const ShaderProgram* GraphicsDevice::UntexturedProgram(const std::string& name) const {
    auto it = _untextured.find(name);
    return it != _untextured.end() ? it->second.get() : Program(name);
}

// An unknown name falls back to "Lit"; null comes back only when that is absent too.
const ShaderProgram* GraphicsDevice::Program(const std::string& name) const {
    auto it = _programs.find(name);
    if (it != _programs.end()) return it->second.get();
    it = _programs.find("Lit");
    return it == _programs.end() ? nullptr : it->second.get();
}

}  // namespace engine
