#pragma once
#include "engine/core/Behaviour.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class NavMeshSurface;

// Walks its object over the navigation mesh of its own scene. Paths are
// planned at once; `pathPending` is true only while a walk waits for that
// scene's surface to be baked and enabled (it joins and walks then). The agent
// follows moves of its transform made by others (a set position, a parent
// moved by a tween) without losing its path, leaves the crowd when disabled
// or deactivated and joins it again where its transform is when re-enabled.
class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float angularSpeed = 120.0f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    int avoidancePriority = 50;
    bool updatePosition = true;
    bool updateRotation = true;

    static void Describe(TypeInfo<NavMeshAgent>& t) {
        t.Base<Behaviour>()
            .Field("speed", &NavMeshAgent::speed)
            .Field("angularSpeed", &NavMeshAgent::angularSpeed)
            .Field("acceleration", &NavMeshAgent::acceleration)
            .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
            .Field("radius", &NavMeshAgent::radius)
            .Field("height", &NavMeshAgent::height)
            .Field("avoidancePriority", &NavMeshAgent::avoidancePriority)
            .Field("updatePosition", &NavMeshAgent::updatePosition)
            .Field("updateRotation", &NavMeshAgent::updateRotation)
            .Operation("ResetPath", &NavMeshAgent::ResetPath);
    }

    // Plans a path to the mesh point nearest `target`; false when the target
    // is off the mesh. An active agent whose scene has no surface yet keeps
    // the walk for when it has (true, and the path pending). False, with a
    // warning, when the agent is inactive or stands where no mesh is.
    bool SetDestination(const Vector3& target);
    void ResetPath();
    // Teleports onto the mesh, dropping the path. False when off the mesh.
    bool Warp(const Vector3& position);

    bool pathPending() const { return _pending; }
    bool hasPath() const;
    float remainingDistance() const;
    Vector3 destination() const;
    // Exactly zero while the agent rests.
    Vector3 velocity() const;
    bool isStopped() const { return _stopped; }
    void SetIsStopped(bool stopped);
    bool isOnNavMesh() const;

    // Used by the navigation system each frame.
    void SyncIn();
    void SyncOut();
    void DetachFrom(const NavMeshSurface* surface);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    NavCrowd* Crowd() const;
    bool Join();
    void Leave();
    NavAgentParams Params() const;
    void StartPendingWalk(NavCrowd& crowd);

    Ref<NavMeshSurface> _surface;
    NavAgentHandle _handle;
    uint32_t _seenPose = 0;
    Vector3 _writtenPosition{0.0f};
    bool _stopped = false;
    bool _warnedOffMesh = false;
    bool _pending = false;
    Vector3 _pendingTarget{0.0f};
};

}  // namespace engine
