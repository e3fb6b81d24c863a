/*
 * Keeps the registered surfaces and agents and runs each frame in three passes: SyncIn for the
 * active agents, then the crowd update of each surface, then SyncOut. The lists hold Refs that can
 * turn null, so their users test them and OnUpdate prunes the dead ones first. Registering the
 * same object twice keeps one entry.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"

namespace engine {

namespace {
template <class T>
void Prune(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}
}  // namespace

void NavigationSystem::AddSurface(NavMeshSurface* surface) {
    if (std::find(_surfaces.begin(), _surfaces.end(), Ref<NavMeshSurface>(surface)) == _surfaces.end())
        _surfaces.emplace_back(surface);
}

void NavigationSystem::RemoveSurface(NavMeshSurface* surface) {
    _surfaces.erase(std::remove(_surfaces.begin(), _surfaces.end(), Ref<NavMeshSurface>(surface)), _surfaces.end());
    // The agents are told after the surface has left the list, so a SurfaceFor lookup made while
    // detaching cannot return it.
    for (auto& agent : _agents)
        if (agent) agent->DetachFrom(surface);
}

void NavigationSystem::AddAgent(NavMeshAgent* agent) {
    if (std::find(_agents.begin(), _agents.end(), Ref<NavMeshAgent>(agent)) == _agents.end())
        _agents.emplace_back(agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent* agent) {
    _agents.erase(std::remove(_agents.begin(), _agents.end(), Ref<NavMeshAgent>(agent)), _agents.end());
}

NavMeshSurface* NavigationSystem::SurfaceFor(const GameObject& go) const {
    // The first registered match wins when a scene has several baked surfaces.
    for (const auto& s : _surfaces)
        if (s && s->mesh() && s->gameObject().scene() == go.scene()) return s.get();
    return nullptr;
}

void NavigationSystem::OnUpdate() {
    Prune(_agents);
    Prune(_surfaces);
    const float dt = Time::deltaTime();
    // Copies: nothing below runs game code, but agents may join crowds.
    std::vector<Ref<NavMeshAgent>> agents = _agents;
    for (auto& agent : agents)
        if (agent && agent->isActiveAndEnabled()) agent->SyncIn();
    // crowd() is null until the surface has a mesh, and creates the crowd on the first request
    // after that.
    for (auto& surface : _surfaces)
        if (surface)
            if (NavCrowd* crowd = surface->crowd()) crowd->Update(dt);
    for (auto& agent : agents)
        if (agent && agent->isActiveAndEnabled()) agent->SyncOut();
}

}  // namespace engine
