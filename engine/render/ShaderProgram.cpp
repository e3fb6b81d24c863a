/*
 * Compiles a vertex and a fragment shader, links them and hands out uniform locations from two
 * caches, one by name and one by property id. The id cache fills itself through the name cache,
 * which asks GL once per name. The Set overloads write to whichever program is current, so Use
 * must come before them.
 */
#include "engine/render/GL.h"
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

// Returns 0 on failure, which GL never gives out as a shader name, so Build can test the result
// directly.
unsigned Compile(GLenum stage, const char* source, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::Error("Shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") failed to compile: " + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

bool ShaderProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    _name = name;
    unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Both stages are compiled before this test, so errors in both reach the log in one run. The
    // stage that did compile still has to be deleted.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Fixed attribute slots shared by every mesh layout.
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aNormal");
    glBindAttribLocation(program, 2, "aUV");
    glBindAttribLocation(program, 3, "aColor");
    glLinkProgram(program);
    // GL keeps attached shaders alive until the program goes, so these calls only give up our own
    // hold on them, whether or not linking worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        Log::Error("Shader '" + name + "' failed to link: " + info);
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    // Locations belong to one linked program, so answers cached before this link cannot be kept.
    _locations.clear();
    _byId.clear();
    return true;
}

void ShaderProgram::Use() const { glUseProgram(_program); }

int ShaderProgram::Location(const std::string& uniform) const {
    auto it = _locations.find(uniform);
    if (it != _locations.end()) return it->second;
    int loc = _program ? glGetUniformLocation(_program, uniform.c_str()) : -1;
    // A missing uniform is cached as -1 too, so asking again costs no GL call.
    _locations.emplace(uniform, loc);
    return loc;
}

int ShaderProgram::Location(int id) const {
    // Differs from -1, which is a real answer meaning the program lacks the uniform. With an empty
    // cache, id 5 grows it to six entries of -2 and then resolves only the last.
    constexpr int kUnknown = -2;
    if (id < 0) return -1;
    if (static_cast<size_t>(id) >= _byId.size()) _byId.resize(static_cast<size_t>(id) + 1, kUnknown);
    int& loc = _byId[static_cast<size_t>(id)];
    if (loc == kUnknown) loc = Location(Shader::PropertyName(id));
    return loc;
}

void ShaderProgram::Set(int l, float v) const { if (l >= 0) glUniform1f(l, v); }
void ShaderProgram::Set(int l, int v) const { if (l >= 0) glUniform1i(l, v); }
void ShaderProgram::Set(int l, const Vector2& v) const { if (l >= 0) glUniform2f(l, v.x, v.y); }
void ShaderProgram::Set(int l, const Vector3& v) const { if (l >= 0) glUniform3f(l, v.x, v.y, v.z); }
void ShaderProgram::Set(int l, const Vector4& v) const { if (l >= 0) glUniform4f(l, v.x, v.y, v.z, v.w); }
void ShaderProgram::Set(int l, const Matrix4x4& m) const {
    // GL_FALSE means no transpose: glm already stores matrices column by column, as GL expects.
    if (l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(int l, const glm::mat3& m) const {
    if (l >= 0) glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
