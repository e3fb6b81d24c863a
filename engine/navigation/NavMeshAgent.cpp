/*
 * Keeps an object's transform and its agent in the crowd of the scene's surface in step. SyncIn
 * passes parameters and outside moves to the crowd, and SyncOut writes the walked position and
 * facing back, so the crowd's step belongs between them. The pose version noted after our own
 * writes is what tells them from moves by others. Joining is tried again on every SyncIn, so an
 * agent enabled before its surface joins later, and a destination given meanwhile waits in
 * _pending.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {

void NavMeshAgent::OnEnable() {
    World::Current().GetSystem<NavigationSystem>().AddAgent(this);
    Join();
}

// A waiting destination is dropped, but _stopped survives and is applied again by the next Join.
// The world or the system may already be gone here, hence the checks.
void NavMeshAgent::OnDisable() {
    _pending = false;
    Leave();
    if (World::HasCurrent())
        if (auto* system = World::Current().FindSystem<NavigationSystem>()) system->RemoveAgent(this);
}

NavAgentParams NavMeshAgent::Params() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    p.speed = speed;
    p.acceleration = acceleration;
    p.angularSpeed = angularSpeed;
    p.stoppingDistance = stoppingDistance;
    p.avoidancePriority = avoidancePriority;
    return p;
}

// Every use of the handle goes through here: null means not on a mesh, be it for a missing
// surface, a missing crowd or a handle the crowd no longer knows.
NavCrowd* NavMeshAgent::Crowd() const {
    if (!_handle.valid() || !_surface) return nullptr;
    NavCrowd* crowd = _surface->crowd();
    return crowd && crowd->Contains(_handle) ? crowd : nullptr;
}

// Does nothing when already joined; otherwise it clears any stale handle and surface before
// trying, so a failed attempt leaves the agent plainly outside.
bool NavMeshAgent::Join() {
    if (Crowd()) return true;
    _handle = {};
    _surface.Reset();
    if (!isActiveAndEnabled()) return false;
    NavMeshSurface* surface = World::Current().GetSystem<NavigationSystem>().SurfaceFor(gameObject());
    NavCrowd* crowd = surface ? surface->crowd() : nullptr;
    if (!crowd) return false;
    Transform& t = transform();
    NavAgentHandle handle = crowd->Add(t.position(), Params());
    if (!handle.valid()) {
        // SyncIn retries the join, so without this flag an agent off the mesh would fill the log.
        // A successful join rearms it.
        if (!_warnedOffMesh)
            Log::Warning("NavMeshAgent on '" + gameObject().name + "': no navigation mesh near " +
                         FormatFloat(t.position().x) + ", " + FormatFloat(t.position().y) + ", " +
                         FormatFloat(t.position().z));
        _warnedOffMesh = true;
        return false;
    }
    _warnedOffMesh = false;
    _surface = surface;
    _handle = handle;
    // Add takes neither facing nor stopped state, so both are handed over separately.
    crowd->SetForward(handle, t.forward());
    if (_stopped) crowd->SetStopped(handle, true);
    // Add may have snapped the agent to the mesh, yet the transform is not moved. With the object
    // at y 0.1 and the mesh at y 0, SyncOut finds y 0 already noted and leaves the object alone
    // until the crowd moves the agent.
    _writtenPosition = crowd->Position(handle);
    _seenPose = t.poseVersion();
    // Comes last because it needs _handle, and so that a stopped agent gets its path but stands
    // still.
    if (_pending) StartPendingWalk(*crowd);
    return true;
}

// The flag is cleared first, so a target off the mesh is tried once only. SetDestination has
// already returned true for it, which leaves a warning as the only report.
void NavMeshAgent::StartPendingWalk(NavCrowd& crowd) {
    _pending = false;
    if (crowd.SetDestination(_handle, _pendingTarget)) return;
    Log::Warning("NavMeshAgent on '" + gameObject().name + "': the destination " + FormatFloat(_pendingTarget.x) +
                 ", " + FormatFloat(_pendingTarget.y) + ", " + FormatFloat(_pendingTarget.z) +
                 " given before the navigation mesh was ready is off the mesh");
}

void NavMeshAgent::Leave() {
    if (NavCrowd* crowd = Crowd()) crowd->Remove(_handle);
    _handle = {};
    _surface.Reset();
}

// Unlike Leave, this forgets the agent without removing it from the crowd. A call about another
// surface changes nothing.
void NavMeshAgent::DetachFrom(const NavMeshSurface* surface) {
    if (_surface.get() == surface) {
        _handle = {};
        _surface.Reset();
    }
}

void NavMeshAgent::SyncIn() {
    if (!Join()) return;
    NavCrowd* crowd = Crowd();
    crowd->SetParams(_handle, Params());
    Transform& t = transform();
    if (t.poseVersion() != _seenPose) {
        // Someone else moved or turned us: walk on from there.
        crowd->Place(_handle, t.position());
        crowd->SetForward(_handle, t.forward());
        _seenPose = t.poseVersion();
    }
}

void NavMeshAgent::SyncOut() {
    NavCrowd* crowd = Crowd();
    if (!crowd) return;
    Transform& t = transform();
    Vector3 p = crowd->Position(_handle);
    // Compares with the last position taken from the crowd, not with the transform, so an agent at
    // rest causes no writes.
    if (updatePosition && p != _writtenPosition) {
        t.SetPosition(p);
        _writtenPosition = p;
    }
    Vector3 v = crowd->Velocity(_handle);
    // Velocity is exactly zero at rest, so a standing agent's rotation is left to others.
    if (updateRotation && (v.x != 0.0f || v.z != 0.0f)) t.SetRotation(LookRotation(crowd->Forward(_handle), kUp));
    _seenPose = t.poseVersion();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    // Joins if possible and takes in any move since the last sync, so the path starts where the
    // transform is now.
    if (isActiveAndEnabled()) SyncIn();
    if (NavCrowd* crowd = Crowd()) {
        _pending = false;
        return crowd->SetDestination(_handle, target);
    }
    // Only a missing surface is worth waiting for; an agent that has one but could not join falls
    // through to the warning.
    if (isActiveAndEnabled() && !World::Current().GetSystem<NavigationSystem>().SurfaceFor(gameObject())) {
        // Its scene's surface is not ready: it may be enabled later in the
        // same activation, or its scene is still waking.
        _pending = true;
        _pendingTarget = target;
        return true;
    }
    Log::Warning("NavMeshAgent on '" + gameObject().name +
                 "': SetDestination needs an active agent placed on a navigation mesh");
    return false;
}

void NavMeshAgent::ResetPath() {
    _pending = false;
    if (NavCrowd* crowd = Crowd()) crowd->ResetPath(_handle);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    _pending = false;
    if (!Join()) {
        // Not on a mesh yet: moving the transform is all a warp can do.
        transform().SetPosition(position);
        // The second attempt searches around the new position. The transform stays there even if
        // this returns false.
        return Join();
    }
    NavCrowd* crowd = Crowd();
    if (!crowd->Warp(_handle, position)) return false;
    Vector3 p = crowd->Position(_handle);
    // Written even when updatePosition is off, and from the crowd's position, which is the point
    // on the mesh rather than the one asked for.
    transform().SetPosition(p);
    _writtenPosition = p;
    _seenPose = transform().poseVersion();
    return true;
}

bool NavMeshAgent::hasPath() const {
    NavCrowd* crowd = Crowd();
    return crowd && crowd->HasPath(_handle);
}

float NavMeshAgent::remainingDistance() const {
    NavCrowd* crowd = Crowd();
    return crowd ? crowd->RemainingDistance(_handle) : 0.0f;
}

Vector3 NavMeshAgent::destination() const {
    if (_pending) return _pendingTarget;
    NavCrowd* crowd = Crowd();
    return crowd ? crowd->Destination(_handle) : transform().position();
}

Vector3 NavMeshAgent::velocity() const {
    NavCrowd* crowd = Crowd();
    return crowd ? crowd->Velocity(_handle) : Vector3(0.0f);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    // Remembered even off the mesh, for Join to apply.
    _stopped = stopped;
    if (NavCrowd* crowd = Crowd()) crowd->SetStopped(_handle, stopped);
}

bool NavMeshAgent::isOnNavMesh() const { return Crowd() != nullptr; }

}  // namespace engine

ENGINE_COMPONENT(engine::NavMeshAgent)
