#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

struct NavMeshSource;

enum class NavMeshArea { Walkable, Obstacle };
template <>
struct EnumNames<NavMeshArea> {
    static constexpr std::array<const char*, 2> names{"Walkable", "Obstacle"};
};

// Marks an object as navigation geometry: a box in the object's own space
// whose top face agents walk on, or that they keep out of.
class NavMeshModifier : public Component {
public:
    NavMeshArea area = NavMeshArea::Walkable;
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    static void Describe(TypeInfo<NavMeshModifier>& t) {
        t.Base<Component>().Field("area", &NavMeshModifier::area).Field("center", &NavMeshModifier::center)
            .Field("size", &NavMeshModifier::size);
    }

    // Adds this object's geometry, in world space.
    void AppendTo(NavMeshSource& source) const;
};

}  // namespace engine
