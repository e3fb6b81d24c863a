#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRecord.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

// One call wired in scene data: an operation of a component on an object,
// with an optional constant argument.
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;  // registered type name
    std::string operation;
    OpArg argument;          // monostate: none
};

// A designer-wired event list: the calls from scene data run first, then the
// listeners added at run time (with the rules of Event).
class PersistentEvent {
public:
    std::vector<PersistentCall> calls;

    Event<>::ListenerId AddListener(std::function<void()> fn) { return _runtime.AddListener(std::move(fn)); }
    void RemoveListener(Event<>::ListenerId id) { _runtime.RemoveListener(id); }
    void RemoveAllListeners() { _runtime.Clear(); }
    template <class T, class R>
    void Add(T* object, R (T::*op)()) { _runtime.Add(object, op); }
    template <class T, class R>
    void Remove(T* object, R (T::*op)()) { _runtime.Remove(object, op); }

    void Invoke() const;
    int persistentCount() const { return static_cast<int>(calls.size()); }
    int listenerCount() const { return static_cast<int>(_runtime.Count()); }

private:
    Event<> _runtime;
};

// Runs one wired call; warns (naming the call) when the target, component or
// operation is missing.
void InvokePersistentCall(const PersistentCall& call);

class DataValue;
class LoadContext;
class CloneContext;
template <class T, class E> struct FieldTraitsImpl;

}  // namespace engine
