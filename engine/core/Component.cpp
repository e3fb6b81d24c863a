/*
 * Reads everything from the owning object, so these calls need the _gameObject pointer that
 * AttachComponent sets.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name; }
bool Component::CompareTag(const std::string& tag) const { return _gameObject->tag == tag; }

}  // namespace engine
