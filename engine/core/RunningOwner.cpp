#include "engine/core/RunningOwner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

RunningOwnerScope::Owner RunningOwnerScope::OwnerOf(const Object* object) {
    Owner owner;
    if (auto* c = dynamic_cast<const Component*>(object)) owner._component = c;
    else if (auto* go = dynamic_cast<const GameObject*>(object)) owner._object = go;
    return owner;
}

RunningOwnerScope::RunningOwnerScope(const Component* owner) {
    if (!owner || !World::HasCurrent()) return;
    _world = &World::Current();
    _previous = _world->SwapRunningOwner(owner);
}

RunningOwnerScope::RunningOwnerScope(Owner owner)
    : RunningOwnerScope(owner._component ? owner._component
                                         : owner._object ? &owner._object->transform() : nullptr) {}

RunningOwnerScope::~RunningOwnerScope() {
    if (_world) _world->SwapRunningOwner(_previous);
}

}  // namespace engine
