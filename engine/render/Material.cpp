#include "engine/render/GL.h"
#include "engine/render/Material.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct PropertyTable {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
PropertyTable& Table() {
    static PropertyTable* t = new PropertyTable();  // lives for the run
    return *t;
}

// Aliases the game may use for the same property.
std::string Canonical(const std::string& name) {
    if (name == "_BaseMap") return "_MainTex";
    if (name == "_Color") return "_BaseColor";
    return name;
}

}  // namespace

int Shader::PropertyToID(const std::string& raw) {
    std::string name = Canonical(raw);
    auto& t = Table();
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    int id = static_cast<int>(t.names.size());
    t.names.push_back(name);
    t.ids.emplace(name, id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string kUnknown;
    auto& t = Table();
    return id >= 0 && id < static_cast<int>(t.names.size()) ? t.names[static_cast<size_t>(id)] : kUnknown;
}

int Material::kBaseColor() {
    static int id = Shader::PropertyToID("_BaseColor");
    return id;
}
int Material::kMainTex() {
    static int id = Shader::PropertyToID("_MainTex");
    return id;
}

Material::Material(std::string shaderName) : _shader(std::move(shaderName)) {}

void Material::SetShader(const std::string& shaderName) { _shader = shaderName; }

std::unique_ptr<Material> Material::Clone() const {
    auto m = std::make_unique<Material>(_shader);
    m->CopyPropertiesFrom(*this);
    m->name = name + " (Instance)";
    return m;
}

void Material::CopyPropertiesFrom(const Material& o) {
    _shader = o._shader;
    transparent = o.transparent;
    doubleSided = o.doubleSided;
    renderQueue = o.renderQueue;
    _colors = o._colors;
    _floats = o._floats;
    _textures = o._textures;
    _keywords = o._keywords;
}

void Material::SetColor(int id, const Color& c) { _colors[id] = c; }

Color Material::GetColor(int id) const {
    auto it = _colors.find(id);
    if (it != _colors.end()) return it->second;
    return id == kBaseColor() ? Color::White() : Color::Black();
}

void Material::SetFloat(int id, float v) { _floats[id] = v; }

float Material::GetFloat(int id) const {
    auto it = _floats.find(id);
    return it == _floats.end() ? 0.0f : it->second;
}

bool Material::HasProperty(int id) const {
    return id == kBaseColor() || id == kMainTex() || _colors.count(id) || _floats.count(id) ||
           _textures.count(id);
}

void Material::SetTexture(int id, Texture* texture) { _textures[id].texture = texture; }

Texture* Material::GetTexture(int id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? nullptr : it->second.texture.get();
}

Vector2 Material::GetTextureOffset(int id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? Vector2(0.0f) : it->second.offset;
}
void Material::SetTextureOffset(int id, const Vector2& offset) { _textures[id].offset = offset; }
Vector2 Material::GetTextureScale(int id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? Vector2(1.0f) : it->second.scale;
}
void Material::SetTextureScale(int id, const Vector2& scale) { _textures[id].scale = scale; }

void Material::EnableKeyword(const std::string& keyword) { _keywords.insert(keyword); }
void Material::DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }
bool Material::IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) > 0; }

void Material::Apply(const ShaderProgram& program) const {
    auto* device = GraphicsDevice::Find();
    if (!device) return;
    // Programs keep uniforms between draws: reset what a material may leave out.
    program.Set("_BaseColor", Vector4(1.0f));
    program.Set("_EmissionColor", Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    program.Set("_Emission", 0.0f);
    program.Set("_KW_EMISSION", 0);
    program.Set("_MainTex_ST", Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    program.Set("_Amplitude1", 0.0f);
    program.Set("_Amplitude2", 0.0f);
    program.Set("_Frequency", 2.0f);
    program.Set("_Speed", 1.5f);
    for (auto& [id, c] : _colors) program.Set(Shader::PropertyName(id), Vector4(c.r, c.g, c.b, c.a));
    for (auto& [id, v] : _floats) program.Set(Shader::PropertyName(id), v);
    for (auto& kw : _keywords) program.Set("_KW" + kw, 1);

    int unit = 1;
    bool mainBound = false;
    for (auto& [id, slot] : _textures) {
        const std::string& prop = Shader::PropertyName(id);
        int loc = program.Location(prop);
        program.Set(prop + "_ST", Vector4(slot.scale.x, slot.scale.y, slot.offset.x, slot.offset.y));
        if (loc < 0) continue;
        int u = id == kMainTex() ? 0 : unit++;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
        Texture* t = slot.texture.get();
        unsigned name = t ? t->Bind() : 0;
        if (!name) glBindTexture(GL_TEXTURE_2D, device->whiteTexture());
        program.Set(loc, u);
        if (u == 0) mainBound = true;
    }
    if (!mainBound) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, device->whiteTexture());
        program.Set("_MainTex", 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
