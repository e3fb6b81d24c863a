#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace Duruzo {

// Scales its interface rect so that it covers its parent rect, after all
// every-frame updates and whenever its own size changes.
class ParentFitter : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<ParentFitter>& type);

    void Fit();

protected:
    void LateUpdate() override { Fit(); }
    void OnRectTransformDimensionsChange() override { Fit(); }
};

}  // namespace Duruzo
