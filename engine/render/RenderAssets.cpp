// How the renderer's assets come out of content/: PNG files load as sprites
// (their texture is the sprite's), materials are JSON settings assets.
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void MaterialFloat::Describe(TypeInfo<MaterialFloat>& t) {
    t.Field("name", &MaterialFloat::name).Field("value", &MaterialFloat::value);
}
void MaterialColor::Describe(TypeInfo<MaterialColor>& t) {
    t.Field("name", &MaterialColor::name).Field("value", &MaterialColor::value);
}

void Material::Describe(TypeInfo<Material>& t) {
    // Properties go through the getters and setters, while the plain fields at the end are bound
    // directly. SetColor is overloaded, so the cast picks the version that takes only a colour.
    t.Property<std::string>("shader", &Material::shader, &Material::SetShader)
        .Property<Color>("color", &Material::color, static_cast<void (Material::*)(const Color&)>(&Material::SetColor))
        .Property<Color>("emissionColor", &Material::emissionColor, &Material::SetEmissionColor)
        .Property<float>("emission", &Material::emission, &Material::SetEmission)
        .Property<std::vector<std::string>>("keywords", &Material::keywordList, &Material::SetKeywordList)
        .Property<std::vector<MaterialFloat>>("floats", &Material::floatList, &Material::SetFloatList)
        .Property<std::vector<MaterialColor>>("colors", &Material::colorList, &Material::SetColorList)
        .Property<Ref<Sprite>>("mainTexture", &Material::mainTextureSprite, &Material::SetMainTextureSprite)
        .Property<Vector2>("mainTextureOffset", &Material::mainTextureOffset, &Material::SetMainTextureOffset)
        .Property<Vector2>("mainTextureScale", &Material::mainTextureScale, &Material::SetMainTextureScale)
        .Field("transparent", &Material::transparent)
        .Field("doubleSided", &Material::doubleSided)
        .Field("renderQueue", &Material::renderQueue);
}

// Values are stored by property id; the list gives names instead, which SetFloatList can read
// back.
std::vector<MaterialFloat> Material::floatList() const {
    std::vector<MaterialFloat> out;
    for (auto& [id, v] : _floats) out.push_back({Shader::PropertyName(id), v});
    return out;
}
// Nothing is cleared first, so a property absent from the list keeps its value. Entries without a
// name are skipped.
void Material::SetFloatList(const std::vector<MaterialFloat>& list) {
    for (auto& f : list)
        if (!f.name.empty()) SetFloat(f.name, f.value);
}
std::vector<MaterialColor> Material::colorList() const {
    std::vector<MaterialColor> out;
    for (auto& [id, c] : _colors) out.push_back({Shader::PropertyName(id), c});
    return out;
}
// Merges in the same way as SetFloatList, using the SetColor overload that takes a name.
void Material::SetColorList(const std::vector<MaterialColor>& list) {
    for (auto& c : list)
        if (!c.name.empty()) SetColor(c.name, c.value);
}
// The sprite is kept beside its texture so that the mainTexture property can hand back the sprite
// it was given. A null sprite also sets a null texture.
void Material::SetMainTextureSprite(Ref<Sprite> s) {
    _mainSprite = s;
    SetMainTexture(s ? s->texture() : nullptr);
}

namespace {
bool RegisterLoaders() {
    // Returning null marks the file as failed, after a warning that carries the content path and
    // the reason from Texture::Load.
    Resources::RegisterLoader(".png", [](const std::string& file, const std::string& contentPath) -> std::unique_ptr<Asset> {
        std::string error;
        auto texture = Texture::Load(file, &error);
        if (!texture) {
            Log::Warning("Resources: " + contentPath + ": " + error);
            return nullptr;
        }
        // Has to come before the move below, which hands the texture over to the sprite and leaves
        // this pointer empty.
        texture->name = contentPath;
        return Sprite::FromTexture(std::move(texture));
    });
    return true;
}
// Exists only for its initializer: it runs the registration during static initialization, with no
// call needed from elsewhere.
const bool kLoadersRegistered = RegisterLoaders();
}  // namespace

}  // namespace engine

ENGINE_STRUCT(engine::MaterialFloat)
ENGINE_STRUCT(engine::MaterialColor)
ENGINE_ASSET(engine::Material)
