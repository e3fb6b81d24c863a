#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/scene/FieldTraits.h"

#include <vector>

// The first magnet, before heads shared a base: pulls every body in range
// (held ones too) while the grab button has it on, and lights its lamps.
class Magnet : public engine::Behaviour {
public:
    float magneticForce = 10.0f;
    float magneticRange = 5.0f;
    engine::LayerMask layerMask;
    float forceMultiplier = 2.0f;
    engine::Ref<engine::GameObject> distanceObject;
    float distanceThreshold = 10.0f;
    engine::Ref<engine::Material> onMaterial;
    engine::Ref<engine::Material> offMaterial;
    std::vector<engine::Ref<engine::GameObject>> magnetLights;
    float currentForce = 0.0f;

    static void Describe(engine::TypeInfo<Magnet>& t);

    bool isActive() const { return _isActive; }
    void ActivateMagnet(bool isActive);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SetLightMaterials();

    bool _isActive = false;
};
