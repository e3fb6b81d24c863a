#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/FieldTraits.h"

#include <vector>

namespace engine {
class Collider;
}

// What a closed head carries: pulls cargo bodies within its radius towards
// its centre, holds them as its children a second after closing, and drops
// them just after opening.
class GravityField : public engine::Behaviour {
public:
    float pullStrength = 0.0f;
    float radius = 0.0f;
    engine::LayerMask cargo;

    static void Describe(engine::TypeInfo<GravityField>& t);

    const std::vector<engine::Ref<engine::GameObject>>& ObjectList() const { return _objectList; }
    const std::vector<engine::Collider*>& Colliders() const { return _colliders; }
    bool isPulling() const { return !_disableGravity; }

    void OnButtonPress(bool isOpen);
    void OnAutoButtonUp() { OnButtonPress(true); }
    void StabilizeCargo();
    void DestabilizeCargo();
    void OverrideRadius(float newRadius) { radius = newRadius; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    std::vector<engine::Collider*> _colliders;  // valid during the step that found them
    std::vector<engine::Ref<engine::GameObject>> _objectList;
    bool _disableGravity = true;
    engine::Vector3 _direction{0.0f};
};
