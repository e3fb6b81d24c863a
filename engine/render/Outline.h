#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// A coloured rim around every mesh renderer of its object and its children,
// `outlineWidth` pixels wide, while enabled.
class Outline : public Behaviour {
public:
    Color outlineColor = Color::White();
    float outlineWidth = 2.0f;

    static void Describe(TypeInfo<Outline>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
