#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

#include <vector>

// Gives its object's material a base colour picked at random from `colors`,
// so a row of the same prop does not look stamped out.
class MaterialColorRandomizer : public engine::Behaviour {
public:
    std::vector<engine::Color> colors;

    static void Describe(engine::TypeInfo<MaterialColorRandomizer>& t);
    // Id of the shader property "_BaseColor".
    static int BaseColor();

    void SetColor();

protected:
    void Start() override;
};
