#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/TypeRegistry.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class ShaderProgram;
class Texture;
template <class T> class TypeInfo;

// A named float or colour of a material in designer data.
struct MaterialFloat {
    std::string name;
    float value = 0.0f;
    static void Describe(TypeInfo<MaterialFloat>& t);
};
struct MaterialColor {
    std::string name;
    Color value = Color::White();
    static void Describe(TypeInfo<MaterialColor>& t);
};

// Shader property names interned to ids, so hot code can look them up once.
class Shader {
public:
    static int PropertyToID(const std::string& name);
    static const std::string& PropertyName(int id);
};

// Named shader properties (colours, floats, textures with offset and scale)
// and keywords, for one of the built-in shaders ("Lit", "Unlit", "Water").
// A renderer's material instance is a copy made with Clone(): changing it
// leaves the shared material alone.
class Material : public Asset {
public:
    explicit Material(std::string shaderName = "Lit");
    // A new material with every property of this one; named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;
    void CopyPropertiesFrom(const Material& other);

    const std::string& shader() const { return _shader; }
    void SetShader(const std::string& shaderName);
    // Blended, drawn after opaque geometry, back to front.
    bool transparent = false;
    bool doubleSided = false;
    int renderQueue = 2000;

    // "_BaseColor" (the main colour).
    Color color() const { return GetColor(kBaseColor()); }
    void SetColor(const Color& c) { SetColor(kBaseColor(), c); }
    void SetColor(int id, const Color& c);
    void SetColor(const std::string& prop, const Color& c) { SetColor(Shader::PropertyToID(prop), c); }
    // Missing colours read as the shader's default (white for "_BaseColor", else black).
    Color GetColor(int id) const;
    Color GetColor(const std::string& prop) const { return GetColor(Shader::PropertyToID(prop)); }

    void SetFloat(int id, float v);
    void SetFloat(const std::string& prop, float v) { SetFloat(Shader::PropertyToID(prop), v); }
    float GetFloat(int id) const;
    float GetFloat(const std::string& prop) const { return GetFloat(Shader::PropertyToID(prop)); }
    void SetInt(const std::string& prop, int v) { SetFloat(prop, static_cast<float>(v)); }

    bool HasProperty(int id) const;
    bool HasProperty(const std::string& prop) const { return HasProperty(Shader::PropertyToID(prop)); }

    // Textures; "_MainTex" is the main texture ("_BaseMap" names the same one).
    void SetTexture(int id, Texture* texture);
    void SetTexture(const std::string& prop, Texture* texture) { SetTexture(Shader::PropertyToID(prop), texture); }
    Texture* GetTexture(int id) const;
    Texture* mainTexture() const { return GetTexture(kMainTex()); }
    void SetMainTexture(Texture* t) { SetTexture(kMainTex(), t); }
    Vector2 GetTextureOffset(int id) const;
    void SetTextureOffset(int id, const Vector2& offset);
    Vector2 GetTextureScale(int id) const;
    void SetTextureScale(int id, const Vector2& scale);
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex()); }
    void SetMainTextureOffset(const Vector2& o) { SetTextureOffset(kMainTex(), o); }
    Vector2 mainTextureScale() const { return GetTextureScale(kMainTex()); }
    void SetMainTextureScale(const Vector2& s) { SetTextureScale(kMainTex(), s); }

    // Whether any texture slot is set (else the white texture is all it reads).
    bool hasTextures() const { return !_textures.empty(); }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    const std::set<std::string>& keywords() const { return _keywords; }

    // Renderer only: sets every property on the bound program (texture unit 0
    // for the main texture, further units for the rest).
    void Apply(const ShaderProgram& program) const;

    // Designer data: {"type": "Material", "shader": "Lit", "color": "#FF0000",
    // "emissionColor": ..., "emission": 1, "keywords": ["_EMISSION"],
    // "floats": [{"name": "_Amplitude1", "value": 0.1}], "colors": [...],
    // "mainTexture": "textures/water.png", "mainTextureOffset": [0, 0],
    // "mainTextureScale": [1, 1], "transparent": false, "doubleSided": false}.
    static void Describe(TypeInfo<Material>& t);
    Color emissionColor() const { return GetColor("_EmissionColor"); }
    void SetEmissionColor(const Color& c) { SetColor("_EmissionColor", c); }
    float emission() const { return GetFloat("_Emission"); }
    void SetEmission(float v) { SetFloat("_Emission", v); }
    std::vector<std::string> keywordList() const { return {_keywords.begin(), _keywords.end()}; }
    void SetKeywordList(const std::vector<std::string>& list) { _keywords = {list.begin(), list.end()}; }
    std::vector<MaterialFloat> floatList() const;
    void SetFloatList(const std::vector<MaterialFloat>& list);
    std::vector<MaterialColor> colorList() const;
    void SetColorList(const std::vector<MaterialColor>& list);
    Ref<Sprite> mainTextureSprite() const { return _mainSprite; }
    void SetMainTextureSprite(Ref<Sprite> s);

    static int kBaseColor();
    static int kMainTex();

private:
    // Uniform ids of the keywords ("_KW" + keyword) and of a texture's
    // scale and offset ("<texture>_ST"), worked out once rather than a draw.
    const std::vector<int>& KeywordIds() const;
    int TextureScaleOffsetId(int textureId) const;

    std::string _shader;
    std::map<int, Color> _colors;
    std::map<int, float> _floats;
    struct TextureSlot {
        Ref<Texture> texture;
        Vector2 offset{0.0f}, scale{1.0f};
    };
    std::map<int, TextureSlot> _textures;
    std::set<std::string> _keywords;
    Ref<Sprite> _mainSprite;
    mutable std::set<std::string> _keywordIdsFor;
    mutable std::vector<int> _keywordIds;
    mutable std::map<int, int> _textureSTIds;
};

}  // namespace engine
