/*
 * Gathers modifier geometry, bakes it into a mesh, and owns that mesh together with the crowd that
 * walks on it. Enabling registers the surface and bakes if there is no mesh yet; disabling drops
 * the crowd but keeps the mesh, so enabling again costs no bake. A failed bake is remembered, and
 * after that only Rebuild tries again.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// Scene loading builds every object before any wakes, so activation is read
// from the objects' own flags rather than from the hierarchy state.
bool ActiveChain(const GameObject& go) {
    // Walks up to the root: one switched-off ancestor is enough to exclude the object.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

void Collect(const GameObject& root, NavMeshSource& source) {
    for (NavMeshModifier* m : root.GetComponentsInChildren<NavMeshModifier>(true))
        if (ActiveChain(m->gameObject())) m->AppendTo(source);
}

}  // namespace

void NavMeshSurface::OnEnable() {
    World::Current().GetSystem<NavigationSystem>().AddSurface(this);
    if (!_mesh && !_bakeFailed) Bake();
}

void NavMeshSurface::OnDisable() {
    // RemoveSurface makes the agents detach from this surface, so it runs while the crowd still
    // exists.
    if (World::HasCurrent())
        if (auto* system = World::Current().FindSystem<NavigationSystem>()) system->RemoveSurface(this);
    _crowd.reset();
}

void NavMeshSurface::Rebuild() {
    _bakeFailed = false;
    Bake();
}

NavCrowd* NavMeshSurface::crowd() {
    if (!_mesh) return nullptr;
    if (!_crowd) _crowd = std::make_unique<NavCrowd>(_mesh);
    return _crowd.get();
}

bool NavMeshSurface::Bake() {
    NavMeshSource source;
    if (collectObjects == NavMeshCollect::Children) {
        Collect(gameObject(), source);
    } else if (Scene* scene = gameObject().scene()) {
        for (GameObject* root : scene->roots()) Collect(*root, source);
    }
    NavMeshBuildSettings settings;
    settings.agentRadius = agentRadius;
    settings.agentHeight = agentHeight;
    settings.stepHeight = stepHeight;
    settings.maxSlope = maxSlope;
    settings.cellSize = cellSize;
    std::string error;
    // empty() looks at triangles alone, so a source with nothing but obstacles does not reach the
    // builder.
    std::shared_ptr<NavMesh> baked =
        source.empty() ? nullptr : NavMeshBuilder::Build(source, settings, &error);
    if (!baked) {
        if (source.empty()) error = "no object is marked walkable";
        Log::Error("NavMeshSurface on '" + gameObject().name + "': " + error +
                   (_mesh ? "; keeping the previous mesh" : ""));
        _bakeFailed = true;
        return false;
    }
    _mesh = std::move(baked);
    // An existing crowd is given the new mesh rather than replaced, so pointers handed out by
    // crowd() stay valid.
    if (_crowd) _crowd->SetMesh(_mesh);
    return true;
}

}  // namespace engine

ENGINE_COMPONENT(engine::NavMeshSurface)
