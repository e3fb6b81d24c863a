#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

// A bench magnet for trying forces out: W switches it, and it pulls bodies on
// every layer, strongest at its centre and nothing at the edge of its range.
class MagnetA : public engine::Behaviour {
public:
    float magnetForce = 1000.0f;
    float magnetRange = 10.0f;
    bool isMagnetOn = true;

    static void Describe(engine::TypeInfo<MagnetA>& t);

protected:
    void Update() override;
    void FixedUpdate() override;
};
