#include "engine/core/PersistentEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunningOwner.h"

#include <fmt/format.h>

namespace engine {

void InvokePersistentCall(const PersistentCall& call) {
    GameObject* go = call.target.get();
    if (!go) {
        Log::Warning(fmt::format("A wired call to {}.{} has no target object", call.component, call.operation));
        return;
    }
    for (auto& c : go->components()) {
        const TypeRecord* r = TypeRegistry::Of(*c);
        if (!r || !r->IsA(call.component)) continue;
        for (const TypeRecord* t = r; t; t = t->base())
            for (auto& op : t->operations)
                if (op.name == call.operation) {
                    void* self = t->cast ? t->cast(c.get()) : nullptr;
                    // A wired call runs as the component it calls (a button of
                    // one scene calling into another makes its objects there).
                    RunningOwnerScope as(c.get());
                    if (self) op.call(self, call.argument);
                    return;
                }
    }
    Log::Warning(fmt::format("'{}' has no {} with an operation \"{}\"", go->name, call.component, call.operation));
}

void PersistentEvent::Invoke() const {
    // Copy first: a call may rewire this very list.
    std::vector<PersistentCall> snapshot = calls;
    for (auto& c : snapshot) InvokePersistentCall(c);
    _runtime.Raise();
}

}  // namespace engine
