#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace Brackwell::Utilities::Debuggers::Base {

// A marker drawn at its object's place, in the object's own space, while
// debug drawing is on (development builds, or switched on): the stand-in for
// the editor's scene-view gizmos. Each kind draws its shape after this base
// has set the colour and the object's matrix.
class GizmoBase : public engine::Behaviour {
public:
    engine::Color color{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    static void Describe(engine::TypeInfo<GizmoBase>& type);

    // Sets the colour and matrix the shape is drawn with; kinds call it first.
    virtual void OnDrawGizmos();

protected:
    void LateUpdate() override;

    engine::Color _gizmoColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Matrix4x4 _gizmoMatrix{1.0f};
};

}  // namespace Brackwell::Utilities::Debuggers::Base
