/*
 * Stores the enabled flag here and forwards routines and delayed calls to the current World,
 * passing this behaviour as their owner. A routine handle carries just an id, where 0 means no
 * routine, so its state is looked up in the World on demand.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before awakening on an inactive object, only the flag changes.
    if (hasAwoken() || gameObject().activeInHierarchy()) World::Current().SyncComponent(*this);
}

bool Behaviour::isActiveAndEnabled() const { return _enabled && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return World::Current().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    if (handle.id) World::Current().StopRoutine(handle.id);
    // Clearing the handle makes a second stop a no-op; the const overload leaves the id in place.
    handle = {};
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (handle.id) World::Current().StopRoutine(handle.id);
}

void Behaviour::StopAllRoutines() { World::Current().StopRoutinesOf(*this); }

void Behaviour::ScheduleInvoke(std::string key, std::function<void()> fn, float seconds, float repeat) {
    World::Current().ScheduleInvoke(*this, std::move(key), std::move(fn), seconds, repeat);
}

void Behaviour::CancelInvokeKey(const std::string& key) { World::Current().CancelInvoke(*this, key); }

bool Behaviour::IsInvokingKey(const std::string& key) const { return World::Current().IsInvoking(*this, key); }

bool RoutineHandle::IsRunning() const { return id && World::Current().IsRoutineRunning(id); }

WaitSpec RoutineHandle::ToSpec() const {
    // The condition captures a copy of the id, so it can outlive this handle.
    uint64_t watched = id;
    return {WaitSpec::Kind::Condition, 0.0, [watched] { return !World::Current().IsRoutineRunning(watched); }};
}

}  // namespace engine
