/*
 * Draws four debug shapes that differ only in the draw call. Each first lets the base take the
 * object's current colour and matrix, then draws around the local origin, so the object's
 * position, turn and scale all come from the matrix.
 */
#include "framework/tools/Gizmos.h"

#include "engine/render/DebugDraw.h"

namespace Brackwell::Utilities::Debuggers {

using engine::DebugDraw;
using engine::Vector3;

void GizmoCube::Describe(engine::TypeInfo<GizmoCube>& type) { type.Base<Base::GizmoBase>(); }
void GizmoSphere::Describe(engine::TypeInfo<GizmoSphere>& type) { type.Base<Base::GizmoBase>(); }
void GizmoWireCube::Describe(engine::TypeInfo<GizmoWireCube>& type) { type.Base<Base::GizmoBase>(); }
void GizmoWireSphere::Describe(engine::TypeInfo<GizmoWireSphere>& type) {
    type.Base<Base::GizmoBase>().Field("radiusMultiplier", &GizmoWireSphere::radiusMultiplier);
}

void GizmoCube::OnDrawGizmos() {
    // Has to come before the draw: it fills _gizmoColor and _gizmoMatrix, which would otherwise
    // still hold the last frame's values.
    GizmoBase::OnDrawGizmos();
    DebugDraw::DrawCube(Vector3(0.0f), Vector3(1.0f), _gizmoColor, 0.0f, _gizmoMatrix);
}

void GizmoSphere::OnDrawGizmos() {
    GizmoBase::OnDrawGizmos();
    // The radius is in local units: an object scaled by 2 shows a sphere of radius 2.
    DebugDraw::DrawSphere(Vector3(0.0f), 1.0f, _gizmoColor, 0.0f, _gizmoMatrix);
}

void GizmoWireCube::OnDrawGizmos() {
    GizmoBase::OnDrawGizmos();
    DebugDraw::DrawWireCube(Vector3(0.0f), Vector3(1.0f), _gizmoColor, 0.0f, _gizmoMatrix);
}

void GizmoWireSphere::OnDrawGizmos() {
    GizmoBase::OnDrawGizmos();
    // The multiplier acts before the matrix, so 1.5 on an object scaled by 2 gives a radius of 3.
    DebugDraw::DrawWireSphere(Vector3(0.0f), radiusMultiplier, _gizmoColor, 0.0f, _gizmoMatrix);
}

}  // namespace Brackwell::Utilities::Debuggers

ENGINE_COMPONENT(Brackwell::Utilities::Debuggers::GizmoCube)
ENGINE_COMPONENT(Brackwell::Utilities::Debuggers::GizmoSphere)
ENGINE_COMPONENT(Brackwell::Utilities::Debuggers::GizmoWireCube)
ENGINE_COMPONENT(Brackwell::Utilities::Debuggers::GizmoWireSphere)
