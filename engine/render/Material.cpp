/*
 * Stores material properties under interned integer ids and sends them to a shader program as
 * uniforms. Shader turns names into ids through one table shared by the whole process, and the
 * same ids address both a material's maps and a program's uniforms. Setters only change the maps;
 * nothing reaches GL until Apply runs. Apply writes defaults first and the material's own values
 * after them, so that order must be kept.
 */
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

// The two halves mirror each other: an id is the index of its name in names. Entries are never
// removed, so ids stay valid for the run.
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

// Ids count up from 0 in order of first use, so they can differ between runs and should not be
// saved. Aliases are resolved first, which gives "_BaseMap" and "_MainTex" one id.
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

// The reference points into a growing vector, so interning a new name can invalidate it. Ids out
// of range get a shared fallback string.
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

// The main colour and main texture count as present even when unset, since they have defaults.
bool Material::HasProperty(int id) const {
    return id == kBaseColor() || id == kMainTex() || _colors.count(id) || _floats.count(id) ||
           _textures.count(id);
}

// Creates the slot if needed, with offset 0 and scale 1. A slot holding a null texture still makes
// hasTextures() true.
void Material::SetTexture(int id, Texture* texture) { _textures[id].texture = texture; }

Texture* Material::GetTexture(int id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? nullptr : it->second.texture.get();
}

Vector2 Material::GetTextureOffset(int id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? Vector2(0.0f) : it->second.offset;
}
// Setting an offset or scale also creates a slot, so either may be set before the texture.
void Material::SetTextureOffset(int id, const Vector2& offset) { _textures[id].offset = offset; }
Vector2 Material::GetTextureScale(int id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? Vector2(1.0f) : it->second.scale;
}
void Material::SetTextureScale(int id, const Vector2& scale) { _textures[id].scale = scale; }

void Material::EnableKeyword(const std::string& keyword) { _keywords.insert(keyword); }
void Material::DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }
bool Material::IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) > 0; }

namespace {

// The properties a material may leave out, by id, looked up once.
struct DefaultIds {
    int baseColor = Shader::PropertyToID("_BaseColor");
    int emissionColor = Shader::PropertyToID("_EmissionColor");
    int emission = Shader::PropertyToID("_Emission");
    int emissionKeyword = Shader::PropertyToID("_KW_EMISSION");
    int mainTexST = Shader::PropertyToID("_MainTex_ST");
    int amplitude1 = Shader::PropertyToID("_Amplitude1");
    int amplitude2 = Shader::PropertyToID("_Amplitude2");
    int frequency = Shader::PropertyToID("_Frequency");
    int speed = Shader::PropertyToID("_Speed");
    int mainTex = Shader::PropertyToID("_MainTex");
};
// Built on the first call, so the names are interned once rather than on every Apply.
const DefaultIds& Ids() {
    static const DefaultIds ids;
    return ids;
}

}  // namespace

const std::vector<int>& Material::KeywordIds() const {
    // Comparing the whole set catches every way the keywords can change, with no flag for the
    // setters to maintain. "_EMISSION" becomes the uniform "_KW_EMISSION".
    if (_keywordIdsFor != _keywords) {
        _keywordIds.clear();
        for (auto& kw : _keywords) _keywordIds.push_back(Shader::PropertyToID("_KW" + kw));
        _keywordIdsFor = _keywords;
    }
    return _keywordIds;
}

int Material::TextureScaleOffsetId(int id) const {
    auto it = _textureSTIds.find(id);
    if (it != _textureSTIds.end()) return it->second;
    // The joined name is a new string, so it stays valid when PropertyToID grows the table. A name
    // never changes its id, so the cached result needs no refresh.
    int st = Shader::PropertyToID(Shader::PropertyName(id) + "_ST");
    _textureSTIds.emplace(id, st);
    return st;
}

// The program must already be in use, as Issue ensures, because uniforms go to the bound program.
// Without a device nothing is done.
void Material::Apply(const ShaderProgram& program) const {
    auto* device = GraphicsDevice::Find();
    if (!device) return;
    const DefaultIds& ids = Ids();
    // Programs keep uniforms between draws: reset what a material may leave out.
    program.SetById(ids.baseColor, Vector4(1.0f));
    program.SetById(ids.emissionColor, Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    program.SetById(ids.emission, 0.0f);
    program.SetById(ids.emissionKeyword, 0);
    program.SetById(ids.mainTexST, Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    program.SetById(ids.amplitude1, 0.0f);
    program.SetById(ids.amplitude2, 0.0f);
    program.SetById(ids.frequency, 2.0f);
    program.SetById(ids.speed, 1.5f);
    // These come after the defaults so that a value the material does hold wins.
    for (auto& [id, c] : _colors) program.SetById(id, Vector4(c.r, c.g, c.b, c.a));
    for (auto& [id, v] : _floats) program.SetById(id, v);
    for (int id : KeywordIds()) program.SetById(id, 1);

    // Unit 0 is kept for the main texture, so the others start at 1.
    int unit = 1;
    bool mainBound = false;
    for (auto& [id, slot] : _textures) {
        int loc = program.Location(id);
        program.SetById(TextureScaleOffsetId(id), Vector4(slot.scale.x, slot.scale.y, slot.offset.x, slot.offset.y));
        // Skipping here, before a unit is taken, means textures the program does not read use none
        // up. With a main texture, one unread and one read texture, the units used are 0 and 1.
        if (loc < 0) continue;
        int u = id == kMainTex() ? 0 : unit++;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
        Texture* t = slot.texture.get();
        unsigned name = t ? t->Bind() : 0;
        // A missing texture, or one whose Bind gives 0, is replaced by white so the unit does not
        // keep an earlier material's texture.
        if (!name) glBindTexture(GL_TEXTURE_2D, device->whiteTexture());
        program.Set(loc, u);
        if (u == 0) mainBound = true;
    }
    // Covers a material with no main texture slot, where unit 0 could still hold the previous
    // draw's texture.
    if (!mainBound) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, device->whiteTexture());
        program.SetById(ids.mainTex, 0);
    }
    // Leaves unit 0 active, so a later bind that does not choose a unit lands there and not on the
    // last one used here.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
