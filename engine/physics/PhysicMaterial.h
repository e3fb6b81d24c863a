/*
 * Declares the surface asset and registers its fields by name. OnLoaded corrects the numbers in
 * place, while data() returns a separate copy, so a field changed later does not reach copies
 * already taken.
 */
#pragma once
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeRegistry.h"

#include <array>

namespace engine {

template <>
struct EnumNames<PhysicMaterialCombine> {
    static constexpr std::array<const char*, 4> names{"Average", "Minimum", "Multiply", "Maximum"};
};

// Friction and bounce of a surface, shared by every collider that names it.
class PhysicMaterial : public Asset {
public:
    // The defaults lie inside the ranges OnLoaded accepts, so untouched fields raise no warning.
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // Does no range check of its own; values set from code after loading pass through as they are.
    PhysicsMaterialData data() const;
    void OnLoaded() override;

    static void Describe(TypeInfo<PhysicMaterial>& t) {
        t.Field("dynamicFriction", &PhysicMaterial::dynamicFriction)
            .Field("staticFriction", &PhysicMaterial::staticFriction)
            .Field("bounciness", &PhysicMaterial::bounciness)
            .Field("frictionCombine", &PhysicMaterial::frictionCombine)
            .Field("bounceCombine", &PhysicMaterial::bounceCombine);
    }
};

}  // namespace engine
