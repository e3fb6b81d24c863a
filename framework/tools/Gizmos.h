#pragma once
#include "framework/tools/GizmoBase.h"

// The four marker shapes, each centred on its object's origin in the
// object's own space.
namespace Brackwell::Utilities::Debuggers {

class GizmoCube : public Base::GizmoBase {
public:
    static void Describe(engine::TypeInfo<GizmoCube>& type);
    void OnDrawGizmos() override;
};

class GizmoSphere : public Base::GizmoBase {
public:
    static void Describe(engine::TypeInfo<GizmoSphere>& type);
    void OnDrawGizmos() override;
};

class GizmoWireCube : public Base::GizmoBase {
public:
    static void Describe(engine::TypeInfo<GizmoWireCube>& type);
    void OnDrawGizmos() override;
};

class GizmoWireSphere : public Base::GizmoBase {
public:
    float radiusMultiplier = 1.0f;

    static void Describe(engine::TypeInfo<GizmoWireSphere>& type);
    void OnDrawGizmos() override;
};

}  // namespace Brackwell::Utilities::Debuggers
