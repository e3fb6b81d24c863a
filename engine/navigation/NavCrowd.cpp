#include "engine/navigation/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Detour slows an agent down near its goal and approaches it only slowly;
// closer than this counts as there (and the agent is set exactly on it).
constexpr float kArriveEpsilon = 0.05f;
constexpr int kMaxStraight = 64;
constexpr float kSeparationWeight = 2.0f;
// Without headway for this long, a walker insists on its way.
constexpr float kStuckSeconds = 0.75f;

// Detour slows an agent down over the last two radii of its path.
float ApproachDistance(const NavAgentParams& p) {
    return std::max(p.radius, 0.01f) * 2.0f + std::max(p.stoppingDistance, 0.0f);
}

Vector3 ToVec(const float* p) { return Vector3(p[0], p[1], p[2]); }

void ZeroMotion(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
}

}  // namespace

// One agent in the overlap pass (below). Complete before the constructor,
// which clang needs to build the scratch list's destructor.
struct NavCrowd::OverlapEntry {
    Slot* slot;
    dtCrowdAgent* ag;
    float x, z;
    float pushX = 0.0f, pushZ = 0.0f;
    bool touched = false;
};

NavCrowd::NavCrowd(std::shared_ptr<NavMesh> mesh, int maxAgents) : _maxAgents(std::max(1, maxAgents)) {
    SetMesh(std::move(mesh));
}

NavCrowd::~NavCrowd() { dtFreeCrowd(_crowd); }

void NavCrowd::SetMesh(std::shared_ptr<NavMesh> mesh) {
    std::vector<Vector3> where(_slots.size());
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].used) where[i] = Position(NavAgentHandle{static_cast<int>(i), _slots[i].generation});

    dtFreeCrowd(_crowd);
    _mesh = std::move(mesh);
    _crowd = dtAllocCrowd();
    _crowd->init(_maxAgents, std::max(_mesh->agentRadius() * 2.0f, 0.5f), _mesh->detourMesh());
    SetUpDetourCrowd(*_crowd);
    _slotOfIndex.assign(static_cast<size_t>(_maxAgents), -1);
    _entryOfIndex.assign(static_cast<size_t>(_maxAgents), -1);

    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        if (!slot.used) continue;
        slot.index = -1;
        if (!AddToCrowd(slot, where[i])) continue;
        if (slot.hasPath && !slot.stopped && !Plan(slot, slot.destination)) slot.hasPath = false;
    }
}

void NavCrowd::SetUpDetourCrowd(dtCrowd& crowd) {
    crowd.getEditableFilter(0)->setIncludeFlags(kNavWalkableFlag);
    dtObstacleAvoidanceParams avoidance = *crowd.getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    // Looking 1.5 s ahead rather than Detour's 2.5 lets a walker thread
    // between customers standing 1.5 apart instead of stalling before them.
    avoidance.horizTime = 1.5f;
    crowd.setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::Slot* NavCrowd::Find(NavAgentHandle h) {
    if (h.slot < 0 || h.slot >= static_cast<int>(_slots.size())) return nullptr;
    Slot& s = _slots[static_cast<size_t>(h.slot)];
    return s.used && s.generation == h.generation ? &s : nullptr;
}

const NavCrowd::Slot* NavCrowd::Find(NavAgentHandle h) const { return const_cast<NavCrowd*>(this)->Find(h); }

dtCrowdAgent* NavCrowd::Agent(const Slot& slot) const {
    return slot.index >= 0 ? _crowd->getEditableAgent(slot.index) : nullptr;
}

void NavCrowd::ApplyParams(Slot& slot) {
    if (slot.index < 0) return;
    const NavAgentParams& a = slot.params;
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.01f);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    p.collisionQueryRange = p.radius * 8.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    // Never more than half the walking speed: far from the goal the pull is
    // the full speed, so neighbours can slow a walker but not hold it.
    p.separationWeight = std::min(kSeparationWeight, 0.5f * p.maxSpeed);
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // An agent at rest must not drift because of the avoidance sampling, and
    // one that everyone near it yields to keeps its course. Near its goal
    // Detour's pull fades while a push from the side would not, and walls
    // count as obstacles: an agent there walks straight in.
    const bool approaching = slot.remaining <= ApproachDistance(a);
    if (slot.walking() && !approaching && !slot.insists && !slot.yieldsToNobody)
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    _crowd->updateAgentParameters(slot.index, &p);
}

bool NavCrowd::AddToCrowd(Slot& slot, const Vector3& position) {
    Vector3 nearest;
    if (!_mesh->FindNearest(position, _mesh->searchExtents(), nearest)) return false;
    dtCrowdAgentParams p{};
    p.radius = std::max(slot.params.radius, 0.01f);
    p.height = std::max(slot.params.height, 0.01f);
    p.collisionQueryRange = p.radius * 8.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    int index = _crowd->addAgent(&nearest.x, &p);
    if (index < 0) return false;
    slot.index = index;
    _slotOfIndex[static_cast<size_t>(index)] = static_cast<int>(&slot - _slots.data());
    ApplyParams(slot);
    return true;
}

NavAgentHandle NavCrowd::Add(const Vector3& position, const NavAgentParams& params) {
    if (_count >= _maxAgents) {
        Log::Warning("Navigation: the crowd is full (" + std::to_string(_maxAgents) + " agents)");
        return {};
    }
    size_t i = 0;
    while (i < _slots.size() && _slots[i].used) ++i;
    if (i == _slots.size()) _slots.emplace_back();
    Slot& slot = _slots[i];
    slot.params = params;
    slot.hasPath = slot.stopped = slot.hasDestination = false;
    slot.remaining = 0.0f;
    slot.forward = Vector3(0.0f, 0.0f, 1.0f);
    if (!AddToCrowd(slot, position)) return {};
    slot.used = true;
    ++_count;
    return NavAgentHandle{static_cast<int>(i), slot.generation};
}

void NavCrowd::Remove(NavAgentHandle h) {
    Slot* slot = Find(h);
    if (!slot) return;
    if (slot->index >= 0) {
        _crowd->removeAgent(slot->index);
        _slotOfIndex[static_cast<size_t>(slot->index)] = -1;
    }
    slot->index = -1;
    slot->used = false;
    ++slot->generation;
    --_count;
}

bool NavCrowd::Contains(NavAgentHandle h) const { return Find(h) != nullptr; }

void NavCrowd::SetParams(NavAgentHandle h, const NavAgentParams& params) {
    if (Slot* slot = Find(h)) {
        slot->params = params;
        ApplyParams(*slot);
    }
}

NavAgentParams NavCrowd::Params(NavAgentHandle h) const {
    const Slot* slot = Find(h);
    return slot ? slot->params : NavAgentParams{};
}

bool NavCrowd::Plan(Slot& slot, const Vector3& target) {
    dtCrowdAgent* ag = Agent(slot);
    if (!ag) return false;
    dtNavMeshQuery* query = _mesh->query();
    const dtQueryFilter* filter = &_mesh->filter();
    Vector3 end;
    dtPolyRef endRef = 0;
    if (!_mesh->FindNearest(target, _mesh->searchExtents(), end, &endRef)) return false;
    dtPolyRef startRef = ag->corridor.getFirstPoly();
    if (!startRef || !query->isValidPolyRef(startRef, filter)) {
        Vector3 here;
        if (!_mesh->FindNearest(ToVec(ag->npos), _mesh->searchExtents(), here, &startRef)) return false;
        ag->corridor.reset(startRef, &here.x);
        dtVcopy(ag->npos, &here.x);
    }
    dtPolyRef polys[NavMesh::kMaxPathPolys];
    int count = 0;
    dtStatus status = query->findPath(startRef, endRef, ag->npos, &end.x, filter, polys, &count, NavMesh::kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    ag->partial = polys[count - 1] != endRef;
    if (ag->partial) {
        // Walk to the reachable point nearest the target.
        float closest[3];
        if (dtStatusFailed(query->closestPointOnPoly(polys[count - 1], &end.x, closest, nullptr))) return false;
        end = ToVec(closest);
    }
    // Hand the path to the crowd as if its own planner had found it: the
    // crowd's queue would leave the path pending for a frame or more.
    ag->corridor.setCorridor(&end.x, polys, count);
    ag->boundary.reset();
    ag->targetRef = polys[count - 1];
    dtVcopy(ag->targetPos, &end.x);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0f;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->ncorners = 0;
    slot.destination = end;
    slot.hasDestination = true;
    slot.hasPath = true;
    slot.remaining = PathLength(*ag, false);
    slot.bestRemaining = slot.remaining;
    slot.stuckTime = 0.0f;
    slot.insists = false;
    ApplyParams(slot);
    return true;
}

bool NavCrowd::SetDestination(NavAgentHandle h, const Vector3& target) {
    Slot* slot = Find(h);
    if (!slot || !Agent(*slot)) return false;
    if (!Plan(*slot, target)) return false;
    if (slot->stopped) Halt(*slot);
    return true;
}

void NavCrowd::Halt(Slot& slot) {
    dtCrowdAgent* ag = Agent(slot);
    if (!ag) return;
    const float zero[3] = {0, 0, 0};
    _crowd->requestMoveVelocity(slot.index, zero);
    ZeroMotion(*ag);
    ApplyParams(slot);
}

void NavCrowd::ResetPath(NavAgentHandle h) {
    Slot* slot = Find(h);
    if (!slot) return;
    slot->hasPath = false;
    if (dtCrowdAgent* ag = Agent(*slot)) {
        _crowd->resetMoveTarget(slot->index);
        ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
        ZeroMotion(*ag);
        slot->remaining = slot->hasDestination ? glm::distance(ToVec(ag->npos), slot->destination) : 0.0f;
        ApplyParams(*slot);
    }
}

void NavCrowd::SetStopped(NavAgentHandle h, bool stopped) {
    Slot* slot = Find(h);
    if (!slot || slot->stopped == stopped) return;
    slot->stopped = stopped;
    if (stopped) {
        Halt(*slot);
    } else if (slot->hasPath && !Plan(*slot, slot->destination)) {
        slot->hasPath = false;
        ApplyParams(*slot);
    }
}

bool NavCrowd::IsStopped(NavAgentHandle h) const {
    const Slot* slot = Find(h);
    return slot && slot->stopped;
}

bool NavCrowd::HasPath(NavAgentHandle h) const {
    const Slot* slot = Find(h);
    return slot && slot->hasPath;
}

float NavCrowd::RemainingDistance(NavAgentHandle h) const {
    const Slot* slot = Find(h);
    return slot ? slot->remaining : 0.0f;
}

Vector3 NavCrowd::Destination(NavAgentHandle h) const {
    const Slot* slot = Find(h);
    return slot && slot->hasDestination ? slot->destination : Position(h);
}

Vector3 NavCrowd::Position(NavAgentHandle h) const {
    const Slot* slot = Find(h);
    const dtCrowdAgent* ag = slot ? Agent(*slot) : nullptr;
    return ag ? ToVec(ag->npos) : Vector3(0.0f);
}

Vector3 NavCrowd::Velocity(NavAgentHandle h) const {
    const Slot* slot = Find(h);
    const dtCrowdAgent* ag = slot ? Agent(*slot) : nullptr;
    return ag ? ToVec(ag->vel) : Vector3(0.0f);
}

Vector3 NavCrowd::Forward(NavAgentHandle h) const {
    const Slot* slot = Find(h);
    return slot ? slot->forward : Vector3(0.0f, 0.0f, 1.0f);
}

void NavCrowd::SetForward(NavAgentHandle h, const Vector3& forward) {
    Slot* slot = Find(h);
    Vector3 flat(forward.x, 0.0f, forward.z);
    if (slot && glm::dot(flat, flat) > 1e-8f) slot->forward = glm::normalize(flat);
}

bool NavCrowd::Warp(NavAgentHandle h, const Vector3& position) {
    Slot* slot = Find(h);
    if (!slot) return false;
    Vector3 nearest;
    if (!_mesh->FindNearest(position, _mesh->searchExtents(), nearest)) return false;
    if (slot->index >= 0) {
        _crowd->removeAgent(slot->index);
        _slotOfIndex[static_cast<size_t>(slot->index)] = -1;
        slot->index = -1;
    }
    slot->hasPath = false;
    slot->hasDestination = false;
    slot->remaining = 0.0f;
    return AddToCrowd(*slot, nearest);
}

bool NavCrowd::Place(NavAgentHandle h, const Vector3& position) {
    Slot* slot = Find(h);
    if (!slot) return false;
    Vector3 nearest;
    if (!_mesh->FindNearest(position, _mesh->searchExtents(), nearest)) return false;
    const float shortMove = std::max(1.0f, slot->params.radius * 4.0f);
    if (dtCrowdAgent* ag = Agent(*slot);
        ag && ag->state == DT_CROWDAGENT_STATE_WALKING && dtVdist2DSqr(ag->npos, &nearest.x) <= shortMove * shortMove) {
        // A short move along the surface keeps the corridor, so the agent
        // walks on without planning again.
        ag->corridor.movePosition(&nearest.x, _mesh->query(), &_mesh->filter());
        const float* got = ag->corridor.getPos();
        const float tolerance = std::max(slot->params.radius * 0.1f, 0.02f);
        if (dtVdist2DSqr(got, &nearest.x) <= tolerance * tolerance) {
            dtVcopy(ag->npos, got);
            ag->boundary.reset();
            if (slot->hasPath) slot->remaining = PathLength(*ag, false);
            return true;
        }
    }
    // Too far or behind a wall: put it down afresh and plan again.
    const bool walking = slot->hasPath;
    if (slot->index >= 0) {
        _crowd->removeAgent(slot->index);
        _slotOfIndex[static_cast<size_t>(slot->index)] = -1;
        slot->index = -1;
    }
    if (!AddToCrowd(*slot, nearest)) return false;
    if (walking) {
        if (!Plan(*slot, slot->destination)) slot->hasPath = false;
        else if (slot->stopped) Halt(*slot);
    } else if (slot->stopped) {
        Halt(*slot);
    }
    return true;
}

float NavCrowd::PathLength(const dtCrowdAgent& ag, bool useCorners) const {
    if (useCorners && ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        float length = 0.0f;
        const float* prev = ag.npos;
        for (int i = 0; i < ag.ncorners; ++i) {
            length += dtVdist(prev, &ag.cornerVerts[i * 3]);
            prev = &ag.cornerVerts[i * 3];
        }
        return length;
    }
    const dtPathCorridor& c = ag.corridor;
    float pts[kMaxStraight * 3];
    int n = 0;
    _mesh->query()->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), pts, nullptr,
                                     nullptr, &n, kMaxStraight);
    if (n == 0) return dtVdist(c.getPos(), c.getTarget());
    float length = 0.0f;
    for (int i = 1; i < n; ++i) length += dtVdist(&pts[(i - 1) * 3], &pts[i * 3]);
    length += dtVdist(&pts[(n - 1) * 3], c.getTarget());
    return length;
}

void NavCrowd::Arrive(Slot& slot) {
    dtCrowdAgent* ag = Agent(slot);
    if (!ag) return;
    const bool snap = slot.params.stoppingDistance < kArriveEpsilon;
    if (snap) {
        ag->corridor.movePosition(&slot.destination.x, _mesh->query(), &_mesh->filter());
        dtVcopy(ag->npos, ag->corridor.getPos());
        // Where it stands now is the destination, to the last bit.
        slot.destination = ToVec(ag->npos);
    }
    _crowd->resetMoveTarget(slot.index);
    ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
    ZeroMotion(*ag);
    slot.hasPath = false;
    slot.remaining = glm::distance(ToVec(ag->npos), slot.destination);
    ApplyParams(slot);
}

// Lower is more important: -1 when `a` goes first, 1 when `b` does, 0 when
// they share. The avoidance priority decides first. Then one at rest goes
// before one that insists, which goes before one that walks: walkers go round
// those already at their spots rather than shove them off, and make way for
// one held up too long. Of two that insist, the one earlier in the crowd goes
// first, so that they never hold each other up.
int NavCrowd::Compare(const Slot& a, const Slot& b) const {
    if (a.params.avoidancePriority != b.params.avoidancePriority)
        return a.params.avoidancePriority < b.params.avoidancePriority ? -1 : 1;
    auto rank = [](const Slot& s) { return !s.walking() ? 0 : (s.insists ? 1 : 2); };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra != 1) return 0;
    return &a < &b ? -1 : 1;
}

// An agent that insists walks through those that stand at their spots (and
// they through it): the path may lead along a row of them, or they may hem
// in its goal, and shoving them would move them off their own spots.
bool NavCrowd::PassesThrough(const Slot& a, const Slot& b) {
    return (a.insists && !b.walking()) || (b.insists && !a.walking());
}

// True when every agent near gives way to this one; one that stands gives
// way to nobody and is walked round. With nobody near there is nothing to
// avoid, walls included: the corridor keeps the agent off them anyway.
bool NavCrowd::YieldsToNobody(const Slot& slot, const dtCrowdAgent& ag) const {
    for (int k = 0; k < ag.nneis; ++k) {
        int other = _slotOfIndex[static_cast<size_t>(ag.neis[k].idx)];
        if (other < 0) return false;
        const Slot& o = _slots[static_cast<size_t>(other)];
        if (!o.walking() || Compare(slot, o) >= 0) return false;
    }
    return true;
}

// Detour pushes touching agents apart evenly, which lets two that walk into
// each other stand for ever and shoves those at rest. Its push is undone and
// ours made instead: of two agents that touch, the less important one is
// moved out of the way of the other entirely; equals share.
void NavCrowd::ResolveOverlaps(float dt) {
    using Entry = OverlapEntry;
    std::vector<Entry>& list = _scratch;
    list.clear();
    std::fill(_entryOfIndex.begin(), _entryOfIndex.end(), -1);
    for (Slot& slot : _slots) {
        if (!slot.used) continue;
        dtCrowdAgent* ag = Agent(slot);
        if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
        _entryOfIndex[static_cast<size_t>(slot.index)] = static_cast<int>(list.size());
        // Where Detour's own step put it before its even push.
        list.push_back({&slot, ag, slot.before.x + ag->vel[0] * dt, slot.before.z + ag->vel[2] * dt});
    }
    for (Entry& e : list)
        for (int k = 0; k < e.ag->nneis && !e.touched; ++k) {
            int j = _entryOfIndex[static_cast<size_t>(e.ag->neis[k].idx)];
            if (j < 0) continue;
            const Entry& o = list[static_cast<size_t>(j)];
            float dx = e.x - o.x, dz = e.z - o.z, reach = e.ag->params.radius + o.ag->params.radius;
            e.touched = dx * dx + dz * dz < reach * reach;
        }
    for (Entry& e : list)
        if (e.touched)
            for (int k = 0; k < e.ag->nneis; ++k) {
                int j = _entryOfIndex[static_cast<size_t>(e.ag->neis[k].idx)];
                if (j >= 0) list[static_cast<size_t>(j)].touched = true;
            }

    for (int iteration = 0; iteration < 4; ++iteration) {
        bool any = false;
        for (Entry& e : list) {
            if (!e.touched) continue;
            e.pushX = e.pushZ = 0.0f;
            int contacts = 0;
            for (int k = 0; k < e.ag->nneis; ++k) {
                int j = _entryOfIndex[static_cast<size_t>(e.ag->neis[k].idx)];
                if (j < 0) continue;
                const Entry& o = list[static_cast<size_t>(j)];
                float dx = e.x - o.x, dz = e.z - o.z;
                const float reach = e.ag->params.radius + o.ag->params.radius;
                const float d2 = dx * dx + dz * dz;
                if (d2 >= reach * reach) continue;
                if (std::fabs(e.ag->npos[1] - o.ag->npos[1]) > std::max(e.ag->params.height, o.ag->params.height))
                    continue;
                if (PassesThrough(*e.slot, *o.slot)) continue;
                const int order = Compare(*e.slot, *o.slot);
                const float share = order == 0 ? 0.5f : (order > 0 ? 1.0f : 0.0f);
                ++contacts;
                if (share == 0.0f) continue;
                float d = std::sqrt(d2);
                if (d < 1e-4f) {
                    // On top of each other: part sideways, each its own way.
                    dx = e.slot < o.slot ? 1.0f : -1.0f;
                    dz = 0.0f;
                    d = 1.0f;
                }
                const float pen = (reach - std::sqrt(d2)) * share;
                e.pushX += dx / d * pen;
                e.pushZ += dz / d * pen;
            }
            if (contacts > 1) {
                e.pushX /= static_cast<float>(contacts);
                e.pushZ /= static_cast<float>(contacts);
            }
            any = any || e.pushX != 0.0f || e.pushZ != 0.0f;
        }
        if (!any) break;
        for (Entry& e : list) {
            e.x += e.pushX;
            e.z += e.pushZ;
        }
    }
    for (Entry& e : list) {
        if (!e.touched) continue;
        float target[3] = {e.x, e.ag->npos[1], e.z};
        e.ag->corridor.movePosition(target, _mesh->query(), &_mesh->filter());
        dtVcopy(e.ag->npos, e.ag->corridor.getPos());
    }
}

// An agent that has come no closer for a while insists until its walk ends.
void NavCrowd::TrackHeadway(Slot& slot, float dt) {
    if (!slot.walking()) {
        slot.stuckTime = 0.0f;
        slot.insists = false;
        return;
    }
    const float headway = std::min(0.25f * slot.params.radius, 0.25f * slot.params.speed * kStuckSeconds);
    if (slot.remaining < slot.bestRemaining - headway) {
        slot.bestRemaining = slot.remaining;
        slot.stuckTime = 0.0f;
    } else if ((slot.stuckTime += dt) >= kStuckSeconds) {
        slot.insists = true;
    }
}

void NavCrowd::Update(float dt) {
    if (dt <= 0.0f || _count == 0) return;
    for (Slot& slot : _slots) {
        if (!slot.used) continue;
        const dtCrowdAgent* ag = Agent(slot);
        if (!ag) continue;
        slot.yieldsToNobody = YieldsToNobody(slot, *ag);
        slot.before = ToVec(ag->npos);
        ApplyParams(slot);
    }
    _crowd->update(dt, nullptr);
    ResolveOverlaps(dt);

    for (Slot& slot : _slots) {
        if (!slot.used) continue;
        dtCrowdAgent* ag = Agent(slot);
        if (!ag) continue;
        if (slot.hasPath) {
            slot.remaining = PathLength(*ag, !slot.stopped);
            TrackHeadway(slot, dt);
            if (!slot.stopped && slot.remaining <= std::max(slot.params.stoppingDistance, kArriveEpsilon))
                Arrive(slot);
        } else if (slot.hasDestination) {
            slot.remaining = glm::distance(ToVec(ag->npos), slot.destination);
        }
        // Turn toward the way it moves, at its angular speed.
        const float vx = ag->vel[0], vz = ag->vel[2];
        if (vx * vx + vz * vz > 1e-6f) {
            float current = std::atan2(slot.forward.x, slot.forward.z) * Mathf::Rad2Deg;
            float wanted = std::atan2(vx, vz) * Mathf::Rad2Deg;
            float step = std::max(slot.params.angularSpeed, 0.0f) * dt;
            float turned = current + Mathf::Clamp(Mathf::DeltaAngle(current, wanted), -step, step);
            slot.forward = Vector3(std::sin(turned * Mathf::Deg2Rad), 0.0f, std::cos(turned * Mathf::Deg2Rad));
        }
    }
}

}  // namespace engine
