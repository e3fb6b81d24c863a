#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

// The tutorial's arrow to the funnel: gone once the grabber gets there, and
// never shown outside the tutorial level.
class FunnelArrow : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<FunnelArrow>& t);

    void HideArrow();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
