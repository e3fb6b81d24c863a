#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

enum class LightType { Directional };
template <> struct EnumNames<LightType> { static constexpr std::array<const char*, 1> names{"Directional"}; };

// The sun of a scene: shines along its object's forward axis. The renderer
// uses the first enabled one (a default light from above otherwise).
class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    Color ambientColor{0.35f, 0.37f, 0.42f, 1.0f};  // the scene's shadow-side light

    static void Describe(TypeInfo<Light>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
