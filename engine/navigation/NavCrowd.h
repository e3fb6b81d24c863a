#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMesh.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

// What one agent is like; may change at any time, also mid-walk.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;     // degrees per second, for facing the way it walks
    float stoppingDistance = 0.0f;
    int avoidancePriority = 50;      // lower is more important: others yield to it
};

// A handle to an agent of a crowd; stale once the agent is removed.
struct NavAgentHandle {
    int slot = -1;
    uint32_t generation = 0;
    bool valid() const { return slot >= 0; }
};

// The agents walking on one navigation mesh, over Detour's crowd. Paths are
// found synchronously when a destination is set, so there is never a pending
// path; arrival, stopping, facing, the avoidance priorities and who gives way
// when agents touch are ours.
//
// Every walk to a reachable point that stays clear of the others' points
// ends: close to its goal an agent walks straight in (neighbours neither push
// nor deflect it), a lone agent does not avoid walls, agents at rest are
// walked round rather than shoved off their spots, and an agent that has made
// no headway for a while insists: it follows its path without avoiding,
// walkers give way to it and it passes through those at rest (of two that
// insist, the one earlier in the crowd goes first, so that two of them in a
// doorway cannot hold each other up).
class NavCrowd {
public:
    explicit NavCrowd(std::shared_ptr<NavMesh> mesh, int maxAgents = 256);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Places a new agent at the mesh point nearest `position`. An invalid
    // handle when nothing of the mesh is near or the crowd is full.
    NavAgentHandle Add(const Vector3& position, const NavAgentParams& params);
    void Remove(NavAgentHandle agent);
    bool Contains(NavAgentHandle agent) const;

    void SetParams(NavAgentHandle agent, const NavAgentParams& params);
    NavAgentParams Params(NavAgentHandle agent) const;

    // Plans a path at once to the mesh point nearest `target`. False (and the
    // current walk left as it was) when the target is off the mesh.
    bool SetDestination(NavAgentHandle agent, const Vector3& target);
    void ResetPath(NavAgentHandle agent);
    // A stopped agent keeps its path and stands still; un-stopping resumes it.
    void SetStopped(NavAgentHandle agent, bool stopped);
    bool IsStopped(NavAgentHandle agent) const;
    bool HasPath(NavAgentHandle agent) const;
    // Along the path while there is one; otherwise the straight distance to
    // the last destination (0 when none was ever set).
    float RemainingDistance(NavAgentHandle agent) const;
    Vector3 Destination(NavAgentHandle agent) const;
    Vector3 Position(NavAgentHandle agent) const;
    // Exactly zero while the agent rests.
    Vector3 Velocity(NavAgentHandle agent) const;
    // The horizontal direction the agent faces; it turns toward its motion at
    // its angular speed.
    Vector3 Forward(NavAgentHandle agent) const;
    void SetForward(NavAgentHandle agent, const Vector3& forward);

    // Teleports: the path is dropped. False when `position` is off the mesh.
    bool Warp(NavAgentHandle agent, const Vector3& position);
    // Follows a move made by someone else (a tween on a parent, a set
    // position) and keeps walking the same path. False when off the mesh.
    bool Place(NavAgentHandle agent, const Vector3& position);

    void Update(float dt);

    // Moves every agent onto a rebuilt mesh where it stands and plans its
    // walk again.
    void SetMesh(std::shared_ptr<NavMesh> mesh);
    const std::shared_ptr<NavMesh>& mesh() const { return _mesh; }
    int AgentCount() const { return _count; }

    // The filter and avoidance settings of Detour's crowd under every one of
    // ours (and under the benchmark's plain crowd, to compare like with like).
    static void SetUpDetourCrowd(dtCrowd& crowd);

private:
    struct Slot {
        uint32_t generation = 1;
        bool used = false;
        int index = -1;  // in Detour's crowd
        NavAgentParams params;
        bool hasPath = false;
        bool stopped = false;
        bool hasDestination = false;
        Vector3 destination{0.0f};
        float remaining = 0.0f;
        Vector3 forward{0.0f, 0.0f, 1.0f};
        bool yieldsToNobody = false;  // every neighbour gives way to it
        float bestRemaining = 0.0f;   // the closest it has come on this walk
        float stuckTime = 0.0f;       // seconds without headway
        bool insists = false;         // until the walk ends
        Vector3 before{0.0f};         // where the step began

        bool walking() const { return hasPath && !stopped; }
    };

    Slot* Find(NavAgentHandle agent);
    const Slot* Find(NavAgentHandle agent) const;
    dtCrowdAgent* Agent(const Slot& slot) const;
    bool AddToCrowd(Slot& slot, const Vector3& position);
    bool Plan(Slot& slot, const Vector3& target);
    void Halt(Slot& slot);
    void ApplyParams(Slot& slot);
    float PathLength(const dtCrowdAgent& agent, bool useCorners) const;
    int Compare(const Slot& a, const Slot& b) const;
    static bool PassesThrough(const Slot& a, const Slot& b);
    bool YieldsToNobody(const Slot& slot, const dtCrowdAgent& ag) const;
    void ResolveOverlaps(float dt);
    void TrackHeadway(Slot& slot, float dt);
    void Arrive(Slot& slot);

    std::shared_ptr<NavMesh> _mesh;
    dtCrowd* _crowd = nullptr;
    int _maxAgents;
    int _count = 0;
    std::vector<Slot> _slots;
    std::vector<int> _slotOfIndex;  // Detour index -> slot
    std::vector<int> _entryOfIndex;  // Detour index -> overlap entry, per update
    struct OverlapEntry;
    std::vector<OverlapEntry> _scratch;
};

}  // namespace engine
