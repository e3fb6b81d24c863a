#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/scene/TypeRegistry.h"

// Scrolls the main texture of its object's material for ever (a running
// belt, flowing water): each loop carries on from where the last one ended,
// so the texture never jumps back.
class MaterialTextureMover : public engine::Behaviour {
public:
    engine::Vector2 offset{0.2f, -1.0f};  // added per loop
    float speed = 0.03f;                  // offset units per second

    static void Describe(engine::TypeInfo<MaterialTextureMover>& t);

    void MoveOffset();
    engine::Material* material() const { return _material.get(); }

protected:
    void Start() override;

private:
    // The renderer's own instance; the tween dies with this component.
    engine::Ref<engine::Material> _material;
};
