#pragma once
#include "engine/core/Math.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A linked GL program with a cache of uniform locations. Only valid while
// the context that built it lives (GraphicsDevice owns every program).
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure logs the GL info log naming `name`.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return _program != 0; }
    unsigned id() const { return _program; }
    const std::string& name() const { return _name; }

    void Use() const;
    // -1 when the program has no such uniform (setting it is then a no-op).
    int Location(const std::string& uniform) const;
    // The same by interned property id (Shader::PropertyToID), without a
    // string lookup: what every draw uses.
    int Location(int propertyId) const;
    void Set(int location, float v) const;
    void Set(int location, int v) const;
    void Set(int location, const Vector2& v) const;
    void Set(int location, const Vector3& v) const;
    void Set(int location, const Vector4& v) const;
    void Set(int location, const Matrix4x4& m) const;
    void Set(int location, const glm::mat3& m) const;
    template <class T>
    void Set(const std::string& uniform, const T& v) const { Set(Location(uniform), v); }
    template <class T>
    void SetById(int propertyId, const T& v) const { Set(Location(propertyId), v); }

private:
    unsigned _program = 0;
    std::string _name;
    mutable std::unordered_map<std::string, int> _locations;
    mutable std::vector<int> _byId;  // by property id; kUnknown until looked up
};

}  // namespace engine
