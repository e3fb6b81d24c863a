#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

// Cargo that floats: under the water level it is pushed up by its depth and
// drifts towards the bowl's middle, under heavier drag.
class CargoBuoyancy : public engine::Behaviour {
public:
    float underwaterDrag = 3.0f;
    float underwaterAngularDrag = 1.0f;
    float airDrag = 0.0f;
    float airAngularDrag = 0.05f;
    float floatingPower = 1200.0f;
    engine::Vector3 bowlPosition{0.0f};
    bool isUnderwater = false;
    engine::Vector3 floatDirection{0.0f};

    static void Describe(engine::TypeInfo<CargoBuoyancy>& t);

    bool IsUnderwater() const { return isUnderwater; }
    void SetUnderwater(bool underwater, engine::Vector3 bowl);
    void SwitchState(bool underwater);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
};
