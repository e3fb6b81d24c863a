/*
 * Sorts an object into an Owner by dynamic cast, component before game object; anything else, null
 * included, leaves it empty.
 */
#include "engine/core/RunningOwner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

RunningOwnerScope::Owner RunningOwnerScope::OwnerOf(const Object* object) {
    Owner owner;
    if (auto* c = dynamic_cast<const Component*>(object)) owner._component = c;
    else if (auto* go = dynamic_cast<const GameObject*>(object)) owner._object = go;
    return owner;
}

const Component* RunningOwnerScope::TransformOf(const GameObject* object) {
    // Null passes through, which makes the scope do nothing.
    return object ? &object->transform() : nullptr;
}

}  // namespace engine
