#include "framework/tools/GizmoBase.h"

#include "engine/core/GameObject.h"
#include "engine/render/DebugDraw.h"

namespace Brackwell::Utilities::Debuggers::Base {

void GizmoBase::Describe(engine::TypeInfo<GizmoBase>& type) {
    type.Base<engine::Behaviour>().Field("color", &GizmoBase::color);
}

void GizmoBase::OnDrawGizmos() {
    _gizmoColor = color;
    _gizmoMatrix = transform().localToWorldMatrix();
}

// After every update, so the marker stands where the object ended the frame.
void GizmoBase::LateUpdate() {
    if (engine::DebugDraw::enabled()) OnDrawGizmos();
}

}  // namespace Brackwell::Utilities::Debuggers::Base

ENGINE_COMPONENT(Brackwell::Utilities::Debuggers::Base::GizmoBase)
