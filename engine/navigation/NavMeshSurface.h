#pragma once
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

enum class NavMeshCollect { Scene, Children };
template <>
struct EnumNames<NavMeshCollect> {
    static constexpr std::array<const char*, 2> names{"Scene", "Children"};
};

// The navigation mesh of a scene: baked when it is enabled from the objects
// marked with NavMeshModifier (in its whole scene, or below it), and again on
// request. Agents of its scene walk on it.
class NavMeshSurface : public Behaviour {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float stepHeight = 0.4f;
    float maxSlope = 45.0f;
    float cellSize = 0.0f;  // 0: derived from the radius
    NavMeshCollect collectObjects = NavMeshCollect::Scene;

    static void Describe(TypeInfo<NavMeshSurface>& t) {
        t.Base<Behaviour>()
            .Field("agentRadius", &NavMeshSurface::agentRadius)
            .Field("agentHeight", &NavMeshSurface::agentHeight)
            .Field("stepHeight", &NavMeshSurface::stepHeight)
            .Field("maxSlope", &NavMeshSurface::maxSlope)
            .Field("cellSize", &NavMeshSurface::cellSize)
            .Field("collectObjects", &NavMeshSurface::collectObjects)
            .Operation("Rebuild", &NavMeshSurface::Rebuild);
    }

    // Bakes again from the current geometry; agents stay where they are and
    // plan their walks again. A failed bake keeps the previous mesh.
    void Rebuild();
    // The mesh and its crowd; null until a bake has succeeded.
    NavMesh* mesh() const { return _mesh.get(); }
    NavCrowd* crowd();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Bake();

    std::shared_ptr<NavMesh> _mesh;
    std::unique_ptr<NavCrowd> _crowd;
    bool _bakeFailed = false;
};

}  // namespace engine
