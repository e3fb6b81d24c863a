#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class GameObject;
class NavMeshAgent;
class NavMeshSurface;

// Moves every agent once a frame, after the behaviours' every-frame
// callbacks: outside moves are taken in, the crowds step, and the agents'
// transforms are written.
class NavigationSystem : public WorldSystem {
public:
    void OnUpdate() override;

    void AddSurface(NavMeshSurface* surface);
    void RemoveSurface(NavMeshSurface* surface);
    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);

    // The enabled, baked surface of the object's own scene; none while that
    // scene has none. Another scene's floor may overlap this one's (a level
    // loaded over the shop), so an agent never borrows it.
    NavMeshSurface* SurfaceFor(const GameObject& go) const;

private:
    std::vector<Ref<NavMeshSurface>> _surfaces;
    std::vector<Ref<NavMeshAgent>> _agents;
};

}  // namespace engine
