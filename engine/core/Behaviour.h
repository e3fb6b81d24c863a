#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <cstring>
#include <functional>
#include <string>

namespace engine {

class Collider;
struct Collision;

// A component with an enabled flag, per-frame callbacks, routines and delayed
// calls.
class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool enabledFlag() const override { return _enabled; }
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return _started; }

    // Starts a routine; its first step runs before this returns. Refused with
    // a warning when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls of an operation of this behaviour, in game time. They keep
    // running while the behaviour is disabled or its object inactive, and die
    // with the object.
    template <class T>
    void Invoke(void (T::*op)(), float seconds) {
        ScheduleInvoke(KeyOf(op), [this, op] { (static_cast<T*>(this)->*op)(); }, seconds, -1.0f);
    }
    template <class T>
    void InvokeRepeating(void (T::*op)(), float seconds, float repeatRate) {
        ScheduleInvoke(KeyOf(op), [this, op] { (static_cast<T*>(this)->*op)(); }, seconds, repeatRate);
    }
    template <class T>
    void CancelInvoke(void (T::*op)()) { CancelInvokeKey(KeyOf(op)); }
    void CancelInvoke() { CancelInvokeKey({}); }
    template <class T>
    bool IsInvoking(void (T::*op)()) const { return IsInvokingKey(KeyOf(op)); }
    bool IsInvoking() const { return IsInvokingKey({}); }

    int executionOrder() const { return _executionOrder; }

protected:
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnParticleSystemStopped() {}
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class Callbacks;

    template <class Op>
    static std::string KeyOf(Op op) {
        std::string key(sizeof op, '\0');
        std::memcpy(key.data(), &op, sizeof op);
        return key;
    }
    void ScheduleInvoke(std::string key, std::function<void()> fn, float seconds, float repeat);
    void CancelInvokeKey(const std::string& key);
    bool IsInvokingKey(const std::string& key) const;

    bool _enabled = true;
    bool _started = false;
    bool _inStartQueue = false;
    int _queuedFrame = 0;
    int _executionOrder = 0;
    uint64_t _creationIndex = 0;
    size_t _slots[3] = {0, 0, 0};  // index in each of the World's pass buckets
    size_t _allSlot = 0;
    uint8_t _passes = 0;            // bit per pass this type overrides
};

}  // namespace engine
