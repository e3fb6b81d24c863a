#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace Brackwell::Utilities::UI {

// Turns a world-space label to face the way the main camera faces, following
// it smoothly every physics step.
class Billboard : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<Billboard>& type);

    engine::Transform* cameraTransform() const { return _cam.get(); }
    const engine::Vector3& target() const { return _target; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Transform> _cam;
    float _smoothing = 40.0f;
    engine::Vector3 _camPosition{0.0f};
    engine::Vector3 _target{0.0f};
};

}  // namespace Brackwell::Utilities::UI
